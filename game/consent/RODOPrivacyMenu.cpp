/*
 * Connects the menu's three buttons and, when consent is withdrawn, passes that on to the adverts;
 * the stored consent is cleared by the confirmation panel it creates.
 */
#include "game/consent/RODOPrivacyMenu.hpp"

#include "game/consent/PrivacyPolicy.hpp"
#include "game/consent/RODO.hpp"

namespace game {

void RODOPrivacyMenu::Awake() {
  SetUpPanel();
  Show();
  if (auto* b = privacyButton.get()) b->onClick.Add(this, [this] { OnClickPrivacy(); });
  if (auto* b = cancelConsentButton.get()) b->onClick.Add(this, [this] { OnClickCancelConsent(); });
  if (auto* b = closeButton.get()) b->onClick.Add(this, [this] { Hide(); });
}

void RODOPrivacyMenu::OnDestroy() {
  ReleasePanel();
  for (auto* b : {privacyButton.get(), cancelConsentButton.get(), closeButton.get()})
    if (b) b->onClick.Remove(this);
}

void RODOPrivacyMenu::OnClickPrivacy() { PrivacyPolicy::Open(); }

void RODOPrivacyMenu::OnClickCancelConsent() {
  // Ignored once the menu is closing, or a second press would create a second confirmation.
  if (hiding() || !RODO::IsRODOLanguage()) return;
  RODO::OnRodoWithhold();
  RODO::CreatePanel(RODO::kCancelConsentPanel);
  Hide();
}

void RODOPrivacyMenu::OnBackAction() { Hide(); }  // "Hide"

}  // namespace game
