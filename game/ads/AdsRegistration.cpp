/*
 * Makes the advertising components known to the engine's registry by name, along with the two
 * fields exposed for them, a template and a flag; the test network's components are registered
 * through a call of their own.
 */
#include "game/ads/AdsRegistration.hpp"

#include "engine/core/FieldTraits.hpp"
#include "game/ads/AdMediationBinding.hpp"
#include "game/ads/AdsController.hpp"
#include "game/ads/DestroyOnAd.hpp"
#include "game/ads/GameRoomBannerAds.hpp"
#include "game/ads/MediationAdsController.hpp"
#include "game/ads/TestRewardedAdEventRaiser.hpp"
#include "game/ads/testnetwork/TestAdNetworkRegistration.hpp"

namespace game {

void RegisterAdsComponents() {
  using engine::Registry::Register;
  Register<AdsController>("AdsController")
      .Field("PreInterstitialAdTemplate", &AdsController::PreInterstitialAdTemplate);
  RegisterTestAdNetworkComponents();
  Register<MediationAdsController>("MediationAdsController");
  Register<AdMediationBinding>("AdMediationBinding");
  Register<TestRewardedAdEventRaiser>("TestRewardedAdEventRaiser");
  // With this flag already true, the banner is dismissed on any disable, even without a scene
  // change.
  Register<GameRoomBannerAds>("GameRoomBannerAds").Field("hideOnDisable", &GameRoomBannerAds::hideOnDisable);
  Register<DestroyOnAd>("DestroyOnAd");
}

}  // namespace game
