#pragma once
// The player record: counters and flags that outlive a level run and an application
// run. Its file text is compact JSON with the members in this order:
//   {"Money":0,"PlayTime":120.0,"SaveDate":"...","RODOAccepted":true,"gameRated":false,
//    "completedGamesNumber":14,"restartsGamesCount":3,"displayedInterstitialAds":0,
//    "displayedRewardedAds":0}
#include "engine/platform/Result.hpp"

#include <string>
#include <string_view>

namespace game {

struct PlayerData {
  int Money = 0;                     // kept and written back; nothing changes it
  float PlayTime = 0;                // seconds of play, in steps of the play-time interval
  std::string SaveDate;              // local date and time of the last save; nothing reads it
  bool RODOAccepted = false;         // the privacy consent was given
  bool gameRated = false;            // the player pressed the rate-us button
  int completedGamesNumber = 0;      // level runs that ended, won or lost
  int restartsGamesCount = 0;        // presses of the restart button
  int displayedInterstitialAds = 0;  // kept and written back; nothing changes it
  int displayedRewardedAds = 0;      // kept and written back; nothing changes it

  // Compact JSON, members in declaration order. PlayTime is written as the shortest
  // decimal that reads back as the same float, always with a fraction ("120.0").
  std::string ToJson() const;

  // Overlays a JSON text onto this record: a member present replaces its field, a
  // member absent leaves the field as it is, unknown members are ignored. PlayTime
  // may be written as a whole number or a fraction. All or nothing: when the text is
  // not a JSON object or a member has the wrong type (or does not fit an int), the
  // record is unchanged and the error says why.
  engine::Status Overlay(std::string_view json);

  bool operator==(const PlayerData&) const = default;
};

}  // namespace game
