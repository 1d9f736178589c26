#pragma once
// What the desktop's test ad network reads from the settings: how long it takes to start and
// to load an advert, how often it has one to show, which failure it makes up on purpose, and
// how long its adverts run. A value that is not valid is reported in plain words and its
// default is used.
#include <cstdint>
#include <string>

namespace game {

enum class TestAdFailure { None, NoFill, LoadError, ShowError };

struct TestAdSettings {
  float startSeconds = 1.0f;   // from Initialize to the network being ready
  float loadSeconds = 2.0f;    // to load one advert
  float retrySeconds = 10.0f;  // after an advert could not be loaded, before the next try
  float fillRate = 1.0f;       // the chance that a load brings an advert (0..1)
  TestAdFailure failure = TestAdFailure::None;
  float closeDelaySeconds = 2.0f;          // until the interstitial's close button shows
  float rewardedSeconds = 5.0f;            // the rewarded video's length
  float rewardedCloseDelaySeconds = 1.0f;  // until the video can be closed early (no reward)
  std::uint64_t seed = 1;                  // of the network's own generator of fill rolls
};

// The settings' keys.
inline constexpr const char* kTestAdStartSeconds = "ads.test.startSeconds";
inline constexpr const char* kTestAdLoadSeconds = "ads.test.loadSeconds";
inline constexpr const char* kTestAdRetrySeconds = "ads.test.retrySeconds";
inline constexpr const char* kTestAdFillRate = "ads.test.fillRate";
inline constexpr const char* kTestAdFailure = "ads.test.failure";
inline constexpr const char* kTestAdCloseDelaySeconds = "ads.test.closeDelaySeconds";
inline constexpr const char* kTestAdRewardedSeconds = "ads.test.rewardedSeconds";
inline constexpr const char* kTestAdRewardedCloseDelaySeconds = "ads.test.rewardedCloseDelaySeconds";
inline constexpr const char* kTestAdSeed = "ads.test.seed";

// The settings as they stand now; each bad value is logged as a warning and left at its default.
TestAdSettings ReadTestAdSettings();

}  // namespace game
