/*
 * Gathers frame times until they fill whole steps and carries the remainder over: 9.5 s pending
 * plus 0.7 s adds 10 and leaves about 0.2.
 */
#include "game/progress/PlayTimeCounter.hpp"

#include <cmath>

namespace game {

int PlayTimeCounter::Advance(PlayerData& record, double gameSeconds) {
  if (playTimeSaveInterval <= 0 || !std::isfinite(gameSeconds) || gameSeconds <= 0) return 0;
  pending_ += gameSeconds;
  const double steps = std::floor(pending_ / playTimeSaveInterval);
  if (steps < 1) return 0;
  pending_ -= steps * playTimeSaveInterval;
  const double added = steps * playTimeSaveInterval;
  record.PlayTime = static_cast<float>(record.PlayTime + added);
  // Converting a double beyond the int range is undefined, hence the cap.
  return added > 2147483647.0 ? 2147483647 : static_cast<int>(added);
}

}  // namespace game
