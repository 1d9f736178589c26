/*
 * Clears the stored consent first and asks again afterwards, so by the time the new panel opens
 * the old answer no longer counts.
 */
#include "game/consent/RODOCancelConsentSucessfully.hpp"

#include "game/consent/RODO.hpp"
#include "game/progress/UserPreferences.hpp"

namespace game {

void RODOCancelConsentSucessfully::Awake() {
  userPreferences = UserPreferences::instance();
  SetUpPanel();
  Show();
}

void RODOCancelConsentSucessfully::Start() { StartCoroutine(WithdrawThenAskAgain()); }

void RODOCancelConsentSucessfully::OnDestroy() { ReleasePanel(); }

engine::Routine RODOCancelConsentSucessfully::WithdrawThenAskAgain() {
  if (UserPreferences* prefs = userPreferences.get()) {
    prefs->PlayerData.RODOAccepted = false;
    prefs->Save();
  }
  co_await engine::WaitForSeconds(waitSeconds);
  // That panel waits a second of its own, so with waitSeconds at 1 it appears after about two.
  RODO::CreatePanel(RODO::kInfoPanel);
  Hide();  // "Hide"
}

}  // namespace game
