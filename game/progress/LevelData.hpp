#pragma once
// One level of a catalogue: its static data and its progress.
#include "game/progress/LevelProgress.hpp"
#include "game/progress/PathHint.hpp"

#include <string>
#include <vector>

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
  // The level designer's finger after the rope is fastened, for levels with timed machines:
  // hold `down` seconds, lift it for `up` seconds, in turn; after the last pair it stays down.
  // Empty: held down from the start. Only the recorded-solution player reads it.
  struct Hold {
    float down = 0;
    float up = 0;
  };
  std::vector<Hold> solutionHolds;

  bool WasVisible() const { return progress.levelVisible; }
};

}  // namespace game
