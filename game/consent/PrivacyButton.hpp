#pragma once
// A button that opens the privacy settings: the privacy menu where the consent rules apply,
// otherwise the privacy policy page (RODO::PrivacyButtonPressed). Put it on a Button.
#include "engine/core/Component.hpp"

namespace game {

class PrivacyButton : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
