/*
 * Turns the test ad network's settings into a range-checked TestAdSettings.
 * DefineTestAdNetworkSettings registers each key with a default text; ReadTestAdSettings then
 * fetches every key on each call, and a value out of range is logged and replaced by the member
 * initialiser of a fresh TestAdSettings. The defaults therefore stand in two places, as text here
 * and as initialisers in the struct, and a change to one has to be made to the other.
 */
#include "game/ads/testnetwork/TestAdSettings.hpp"

#include <cmath>
#include <string_view>

#include "engine/platform/Log.hpp"
#include "engine/platform/Settings.hpp"
#include "engine/platform/Text.hpp"
#include "game/ads/testnetwork/TestAdNetwork.hpp"

namespace game {

namespace {

// Shortens the six decimals of std::to_string for a message: 10 arrives as "10.000000", loses its
// zeros down to "10." and then the point, while 0.5 ends as "0.5". The point stops the loop, so
// the zero of 10 itself survives.
std::string Number(float value) {
  std::string text = std::to_string(value);
  while (text.size() > 1 && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

void Refuse(const char* key, const std::string& value, const std::string& expected, const std::string& fallback) {
  engine::Log::Warning("Setting \"" + std::string(key) + "\" = " + engine::Text::Quoted(value) + " is not " + expected +
                       "; the test ad network uses the default " + fallback + ".");
}

// A number of seconds, zero or more. Text that is no number at all is reported by the settings
// themselves (which then give the default).
float Seconds(const char* key, float fallback) {
  const float value = engine::Settings::GetFloat(key, fallback);
  // Zero passes, which makes a step take no time; negative numbers, NaN and infinity fall through
  // to the warning.
  if (std::isfinite(value) && value >= 0) return value;
  // Fetches the setting again as text, so that the warning quotes the text and not the parsed
  // number.
  Refuse(key, engine::Settings::Get(key), "a number of seconds (0 or more)", Number(fallback) + " s");
  return fallback;
}

// Compares whole words exactly, capitals included; any other text is refused with a warning.
TestAdFailure Failure(TestAdFailure fallback) {
  const std::string text = engine::Settings::Get(kTestAdFailure, "none");
  if (text == "none") return TestAdFailure::None;
  if (text == "no-fill") return TestAdFailure::NoFill;
  if (text == "load-error") return TestAdFailure::LoadError;
  if (text == "show-error") return TestAdFailure::ShowError;
  // The warning names "none" as fixed text, so it is true only while the struct's default failure
  // is None.
  Refuse(kTestAdFailure, text, "one of none, no-fill, load-error, show-error", "\"none\"");
  return fallback;
}

}  // namespace

TestAdSettings ReadTestAdSettings() {
  const TestAdSettings defaults;
  TestAdSettings s;
  s.startSeconds = Seconds(kTestAdStartSeconds, defaults.startSeconds);
  s.loadSeconds = Seconds(kTestAdLoadSeconds, defaults.loadSeconds);
  s.retrySeconds = Seconds(kTestAdRetrySeconds, defaults.retrySeconds);
  s.fillRate = engine::Settings::GetFloat(kTestAdFillRate, defaults.fillRate);
  // The range test is negated as a whole so that NaN, which fails both comparisons, is refused
  // too; "below 0 or above 1" would let it through. The ends 0 and 1 are allowed.
  if (!(s.fillRate >= 0 && s.fillRate <= 1)) {
    Refuse(kTestAdFillRate, engine::Settings::Get(kTestAdFillRate), "a chance between 0 and 1",
           Number(defaults.fillRate));
    s.fillRate = defaults.fillRate;
  }
  s.failure = Failure(defaults.failure);
  s.closeDelaySeconds = Seconds(kTestAdCloseDelaySeconds, defaults.closeDelaySeconds);
  s.rewardedSeconds = Seconds(kTestAdRewardedSeconds, defaults.rewardedSeconds);
  s.rewardedCloseDelaySeconds = Seconds(kTestAdRewardedCloseDelaySeconds, defaults.rewardedCloseDelaySeconds);
  const int seed = engine::Settings::GetInt(kTestAdSeed, static_cast<int>(defaults.seed));
  // A negative seed wraps to the top of the unsigned range, -1 becoming 2^64 - 1, so no two int
  // seeds end up the same.
  s.seed = static_cast<std::uint64_t>(static_cast<std::int64_t>(seed));
  return s;
}

void DefineTestAdNetworkSettings() {
  using engine::Settings::Define;
  Define(kTestAdStartSeconds, "1", "test ad network: seconds from its start to its first loads");
  Define(kTestAdLoadSeconds, "2", "test ad network: seconds to load one test advert");
  Define(kTestAdRetrySeconds, "10", "test ad network: seconds before it tries again after a failed load");
  Define(kTestAdFillRate, "1", "test ad network: the chance (0 to 1) that a load brings a test advert");
  Define(kTestAdFailure, "none",
         "test ad network: a failure made up on purpose: none, no-fill (never an advert), load-error (every load "
         "fails), show-error (adverts load but fail to show)");
  Define(kTestAdCloseDelaySeconds, "2", "test ad network: seconds before the interstitial's close button shows");
  Define(kTestAdRewardedSeconds, "5", "test ad network: the rewarded video's length in seconds");
  Define(kTestAdRewardedCloseDelaySeconds, "1",
         "test ad network: seconds before the rewarded video can be closed early (without the reward)");
  Define(kTestAdSeed, "1", "test ad network: the seed of its own fill rolls (the level's random numbers stay apart)");
}

}  // namespace game
