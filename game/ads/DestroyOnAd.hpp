#pragma once
// Takes its panel off the screen as soon as an interstitial opens or closes, so that no panel
// is left half in use behind an advert.
#include "engine/core/Component.hpp"

namespace game {

class DestroyOnAd : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void DestroyPanelOnAd();
};

}  // namespace game
