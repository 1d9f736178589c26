#pragma once
// The progress of one level: the unit stored in a progress file, copied by value.

namespace game {

struct LevelProgress {
  int score = 0;                // best stars earned, 0 to 3; 0 = never completed
  bool crownCollected = false;  // the crown was carried home at least once
  bool isUnlocked = false;      // the level can be played
  bool levelVisible = false;    // the level has been entered at least once

  bool isCompleted() const { return score > 0; }
  bool operator==(const LevelProgress&) const = default;
};

}  // namespace game
