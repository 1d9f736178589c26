#include "game/ads/AdsRegistration.hpp"

#include "engine/core/FieldTraits.hpp"
#include "game/ads/AdsController.hpp"
#include "game/ads/testnetwork/TestAdNetworkRegistration.hpp"

namespace game {

void RegisterAdsComponents() {
  using engine::Registry::Register;
  Register<AdsController>("AdsController")
      .Field("PreInterstitialAdTemplate", &AdsController::PreInterstitialAdTemplate);
  RegisterTestAdNetworkComponents();
}

}  // namespace game
