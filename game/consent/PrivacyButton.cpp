/*
 * Connects the button's click to RODO::PrivacyButtonPressed, with this component as the key by
 * which OnDestroy removes the handler again.
 */
#include "game/consent/PrivacyButton.hpp"

#include "engine/ui/Ui.hpp"
#include "game/consent/RODO.hpp"

namespace game {

void PrivacyButton::Awake() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.Add(this, [] { RODO::PrivacyButtonPressed(); });
}

void PrivacyButton::OnDestroy() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.Remove(this);
}

}  // namespace game
