/*
 * Registers the consent components by the type and field names that templates use, so a renamed
 * string here no longer matches the templates written with the old one.
 */
#include "game/consent/ConsentRegistration.hpp"

#include "engine/core/FieldTraits.hpp"
#include "engine/core/Registry.hpp"
#include "game/consent/PrivacyButton.hpp"
#include "game/consent/RODOCancelConsentSucessfully.hpp"
#include "game/consent/RODOInfoPanelController.hpp"
#include "game/consent/RODOPrivacyMenu.hpp"

namespace game {

void RegisterConsentComponents() {
  using engine::Registry::Register;
  // The animation is not a field: SetUpPanel takes it from the panel's own object.
  Register<RODOInfoPanelController>("RODOInfoPanelController")
      .Field("currentAgreement", &RODOInfoPanelController::currentAgreement)
      .Field("agreeButton", &RODOInfoPanelController::agreeButton)
      .Field("disagreeButton", &RODOInfoPanelController::disagreeButton);
  Register<RODOPrivacyMenu>("RODOPrivacyMenu")
      .Field("privacyButton", &RODOPrivacyMenu::privacyButton)
      .Field("cancelConsentButton", &RODOPrivacyMenu::cancelConsentButton)
      .Field("closeButton", &RODOPrivacyMenu::closeButton);
  Register<RODOCancelConsentSucessfully>("RODOCancelConsentSucessfully")
      .Field("waitSeconds", &RODOCancelConsentSucessfully::waitSeconds);
  // Has no fields, as it finds the Button on its own object.
  Register<PrivacyButton>("PrivacyButton");
}

}  // namespace game
