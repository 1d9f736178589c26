#pragma once
// The privacy menu ("RODO_Privacy_Menu"), opened by the privacy button where the consent rules
// apply: a link to the privacy policy, a button that withdraws the consent, and a close button.
// The back key closes it. Withdrawing tells the advert service, shows the confirmation
// ("RODO_CancelConsent_Sucessfully") and closes the menu.
//
// Its show and hide are the CanvasPanelAnimation on the panel (FadeOut is its "Hide"); when
// hidden it leaves the back key's list and is destroyed.
#include "engine/core/Object.hpp"
#include "engine/ui/Ui.hpp"
#include "game/consent/ConsentPanel.hpp"

namespace game {

class RODOPrivacyMenu : public ConsentPanel {
 public:
  // Settings of the template.
  engine::Ref<engine::Button> privacyButton;
  engine::Ref<engine::Button> cancelConsentButton;
  engine::Ref<engine::Button> closeButton;

  void Awake() override;
  void OnDestroy() override;

  void OnClickPrivacy();
  void OnClickCancelConsent();
  void OnBackAction() override;
};

}  // namespace game
