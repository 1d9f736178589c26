#pragma once
// Counts play time into the player record in whole steps of `playTimeSaveInterval`
// seconds of game time: after 35 s of play with the default 10 s step, PlayTime has
// grown by 30. The owner feeds it the game time that passed each frame (real time
// multiplied by the time scale), so a paused game (time scale 0) adds nothing. It never
// writes the file; the time reaches it with the record's next save.
#include "game/progress/PlayerData.hpp"

namespace game {

class PlayTimeCounter {
 public:
  explicit PlayTimeCounter(int playTimeSaveInterval = 10) : playTimeSaveInterval(playTimeSaveInterval) {}

  int playTimeSaveInterval;  // seconds per step; 0 or less counts nothing

  // Adds `gameSeconds` of game time; for each full step completed, PlayTime grows by
  // one step. Negative or non-finite times are ignored. Returns the seconds added.
  int Advance(PlayerData& record, double gameSeconds);

  // Game time counted toward the next step.
  double Pending() const { return pending_; }

 private:
  double pending_ = 0;
};

}  // namespace game
