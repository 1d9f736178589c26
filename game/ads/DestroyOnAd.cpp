/*
 * Listens while enabled, with itself as the owner key by which OnDisable removes its handlers;
 * either signal destroys the whole game object, not just this component.
 */
#include "game/ads/DestroyOnAd.hpp"

#include "engine/core/World.hpp"
#include "game/ads/AdsController.hpp"

namespace game {

void DestroyOnAd::OnEnable() {
  AdsController::OnInterstitialAdOpen.Add(this, [this] { DestroyPanelOnAd(); });
  AdsController::OnInterstitialAdClosed.Add(this, [this] { DestroyPanelOnAd(); });
}

void DestroyOnAd::OnDisable() {
  AdsController::OnInterstitialAdOpen.Remove(this);
  AdsController::OnInterstitialAdClosed.Remove(this);
}

void DestroyOnAd::DestroyPanelOnAd() { world().Destroy(&gameObject()); }

}  // namespace game
