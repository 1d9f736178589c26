#pragma once
// One level of a catalogue: its static data and its progress.
#include "game/progress/LevelProgress.hpp"
#include "game/progress/PathHint.hpp"

#include <string>

namespace game {

struct LevelData {
  int worldId = 0;  // the owning world's worldId (set by the catalogue loader)
  // Resource name of the level's content template ("Levels/Standard/1-1"); it
  // identifies the level and is its name in analytics.
  std::string levelTemplate;
  int robbersCount = 0;     // robbers that leave the start platform
  int scoreForOneStar = 0;  // robbers that must arrive for one star
  int scoreForTwoStars = 0;
  int scoreForThreeStars = 0;
  LevelProgress progress;
  PathHint pathHint;

  bool WasVisible() const { return progress.levelVisible; }
};

}  // namespace game
