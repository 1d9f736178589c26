/*
 * Turns the advertising setting into a service for AdsController. The setting's text goes through
 * ParseAdsNetwork, ChosenAdsNetwork settles on a usable value whatever the text was, and
 * MakeAdsImplementation builds the matching objects on the holder. Both ways of ending without a
 * service are logged and return null rather than stopping the game.
 */
#include "game/ads/AdsNetwork.hpp"

#include <set>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Settings.hpp"
#include "game/ads/MediationAdsController.hpp"
#include "game/ads/TestRewardedAdEventRaiser.hpp"
#include "game/ads/testnetwork/TestAdNetwork.hpp"

namespace game {

void DefineAdsSettings() {
  engine::Settings::Define(kAdsNetworkSetting, "test",
                           "the advertising service: test (the desktop's test network, whose adverts say they are "
                           "test adverts) or none (no adverts)");
}

engine::Result<AdsNetwork> ParseAdsNetwork(std::string_view text) {
  if (text == "test") return AdsNetwork::Test;
  if (text == "none") return AdsNetwork::None;
  return engine::Fail("\"" + std::string(text) + "\" is not an advertising service of the game (test or none)");
}

AdsNetwork ChosenAdsNetwork() {
  const std::string chosen = engine::Settings::Get(kAdsNetworkSetting, "test");
  engine::Result<AdsNetwork> network = ParseAdsNetwork(chosen);
  if (network) return *network;
  static std::set<std::string> reported;
  // insert reports true only for a value not yet in the set, and the set lasts as long as the
  // program, so asking again with the same bad text stays quiet.
  if (reported.insert(chosen).second)
    engine::Log::Warning("Setting \"" + std::string(kAdsNetworkSetting) + "\": " + network.error() +
                         "; the test network is used.");
  return AdsNetwork::Test;
}

// The second parameter is left untouched: the service made here is a component on the holder, not
// a plain object to own. The key component is added only once the network exists, so a null return
// leaves the holder unchanged.
IAdsController* MakeAdsImplementation(engine::GameObject& holder, std::unique_ptr<IAdsController>&) {
  if (ChosenAdsNetwork() == AdsNetwork::None) {
    engine::Log::Info("Adverts are switched off (setting \"" + std::string(kAdsNetworkSetting) + "\" is none)");
    return nullptr;
  }
  std::unique_ptr<IAdMediation> network = MakeTestAdNetwork();
  if (!network) {
    engine::Log::Warning("The test ad network is not available in this build; the game runs without adverts");
    return nullptr;
  }
  // Test adverts cost nothing to watch, so a key that fakes one gives nothing away.
  holder.AddComponent<TestRewardedAdEventRaiser>();
  return MediationAdsController::AddTo(holder, std::move(network));
}

}  // namespace game
