#pragma once
// Which advertising service the game uses, from the setting "ads.network":
//   "test"  the desktop's test network behind MediationAdsController (the default);
//   "none"  no adverts at all (NullAdsController).
// AdsController makes its service with MakeAdsImplementation when it is created.
#include <memory>
#include <string_view>

#include "engine/platform/Result.hpp"
#include "game/ads/IAdsController.hpp"

namespace engine {
class GameObject;
}

namespace game {

enum class AdsNetwork { Test, None };

inline constexpr const char* kAdsNetworkSetting = "ads.network";

// Registers "ads.network".
void DefineAdsSettings();
// "test" or "none", exactly; anything else is an error in plain words.
engine::Result<AdsNetwork> ParseAdsNetwork(std::string_view text);
// The network of the settings; a bad value is logged (once per value) and the test network used.
AdsNetwork ChosenAdsNetwork();

// AdsController's factory: the service of the settings, put on `holder` (MediationAdsController
// with the test network, and the fake-reward key beside it), or null for NullAdsController:
// "none", or the test network is not available (logged).
IAdsController* MakeAdsImplementation(engine::GameObject& holder, std::unique_ptr<IAdsController>& owned);

}  // namespace game
