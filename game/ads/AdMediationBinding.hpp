#pragma once
// The ad-mediation service's foothold in the game: the component that owns the service and
// gives it the game's frame. Each frame it hands the service the real time since the last
// one (so adverts run their course while the game is paused); the service delivers its
// callbacks from there, on the main thread, never from inside a call.
//
// MediationAdsController finds one among the loaded scenes or adds one to its own object.
// Destroying the binding ends the service.
#include <memory>

#include "engine/core/Component.hpp"
#include "game/ads/AdMediation.hpp"

namespace game {

class AdMediationBinding : public engine::Component {
 public:
  // The service, or null before one was given.
  IAdMediation* mediation() const { return mediation_.get(); }
  // Gives the binding its service; a binding that already has one keeps it (false).
  bool SetMediation(std::unique_ptr<IAdMediation> mediation);
  // Ends the service: no further callback reaches anyone.
  void Shutdown() { mediation_.reset(); }

  void Update() override;
  void OnDestroy() override { Shutdown(); }

 private:
  std::unique_ptr<IAdMediation> mediation_;
};

}  // namespace game
