#pragma once
// Game-wide counting constants for interstitial ads and the rate-app popup.
namespace game {

class GameData {
 public:
  GameData() = delete;

  // No interstitial at a level end before this many finished level runs.
  static inline int ShowAdsAfter = 4;
  // Spacing, in finished level runs, of interstitials at level ends.
  static inline int ShowAdsFrequency = 2;
  // Spacing, in restarts, of interstitials on the in-game restart.
  static inline int RestartAdsFrequency = 3;
  // The game's number in the house-ads library.
  static inline int ApplicationID = 34;

  // The rate-app popup is first offered after this many finished level runs...
  static constexpr int rateAppShowAfter = 10;
  // ...and then after every further this many.
  static constexpr int rateAppShowFrequency = 10;
};

}  // namespace game
