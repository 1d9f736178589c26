#pragma once
// Playing one level from the command line: choosing it ("standard:1-3"), a pointer
// script that plays its recorded solution, and the one-line report of how it went.
#include <optional>
#include <string>

#include "engine/platform/Result.hpp"
#include "game/progress/WorldType.hpp"

namespace game {
struct LevelData;
class PathHint;
}  // namespace game

namespace app {

struct LevelChoice {
  game::WorldType type = game::WorldType::Standard;
  int world = 1;     // from 1
  int level = 1;     // from 1
  std::string text;  // "standard:1-3"
};

// "standard:W-L" or "hard:W-L", both numbers from 1. Checks the form only.
engine::Result<LevelChoice> ParseLevelChoice(const std::string& text);
// The level in its catalogue, or the reason there is none (no such world or level).
engine::Result<game::LevelData*> FindLevel(const LevelChoice& choice);

// A pointer script in world coordinates that presses at the start of the level's hint
// path, drags along it, releases on its end (the finish), then presses again at the start
// and holds for `holdSeconds`.
std::string SolveScript(const game::LevelData& level, float holdSeconds);

struct RunReport {
  std::string level;
  std::string outcome = "unfinished";  // "completed", "lost", "unfinished" or "not loaded"
  std::string notLoaded;               // why the level could not be loaded; "" when it was
  int stars = 0;
  int robbers = 0;
  bool crown = false;
  long long frames = 0;
  double simSeconds = 0;
  double wallSeconds = 0;
  std::string ToJson() const;
};

}  // namespace app
