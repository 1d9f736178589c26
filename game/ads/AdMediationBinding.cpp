/*
 * Accepts one advert service and ticks it each frame in unscaled time, doing nothing while none is
 * set.
 */
#include "game/ads/AdMediationBinding.hpp"

#include "engine/core/World.hpp"

namespace game {

bool AdMediationBinding::SetMediation(std::unique_ptr<IAdMediation> mediation) {
  // A refused service is destroyed with the parameter, so the caller does not get it back.
  if (mediation_ || !mediation) return false;
  mediation_ = std::move(mediation);
  return true;
}

void AdMediationBinding::Update() {
  if (mediation_) mediation_->Tick(engine::Time::unscaledDeltaTime());
}

}  // namespace game
