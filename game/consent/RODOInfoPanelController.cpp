/*
 * Asks the consent question and acts on the first answer only. Awake fills in the text and
 * connects the buttons, and a coroutine then shows the panel after a delay. Agreeing goes through
 * the player record, the adverts and the fade-out in turn, while disagreeing quits without storing
 * anything.
 */
#include "game/consent/RODOInfoPanelController.hpp"

#include "game/consent/RODO.hpp"
#include "game/localisation/LanguageController.hpp"
#include "game/progress/UserPreferences.hpp"
#include "game/util/GetComponentFromChild.hpp"

namespace game {

void RODOInfoPanelController::Awake() {
  SetUpPanel();
  // If the child or the language controller is absent, the text stays as the template has it.
  if (auto* text = GetComponentFromChild::GetComponentFromNamedChild<engine::Text>(gameObject(), "MainTextField"))
    if (LanguageController* language = LanguageController::instance())
      text->text = language->GetRichString(kMainTextKey);
  if (auto* b = agreeButton.get()) b->onClick.Add(this, [this] { OnAgreeButtonPressed(); });
  if (auto* b = disagreeButton.get()) b->onClick.Add(this, [this] { OnDisagreeButtonPressed(); });
  StartCoroutine(AppearAfterDelay());
}

void RODOInfoPanelController::OnDestroy() {
  ReleasePanel();
  if (auto* b = agreeButton.get()) b->onClick.Remove(this);
  if (auto* b = disagreeButton.get()) b->onClick.Remove(this);
}

engine::Routine RODOInfoPanelController::AppearAfterDelay() {
  co_await engine::WaitForSeconds(kAppearDelay);
  Show();  // "Appear"
}

void RODOInfoPanelController::OnAgreeButtonPressed() {
  if (answered_) return;  // a second press while it fades out
  answered_ = true;
  if (UserPreferences* prefs = UserPreferences::instance()) {
    prefs->PlayerData.RODOAccepted = true;
    prefs->Save();
  }
  RODO::OnRodoAccepted();
  Hide();  // "Disappear"
}

void RODOInfoPanelController::OnDisagreeButtonPressed() {
  // The flag is shared with agreeing, so a press here while the agreed panel fades out does not
  // quit the game.
  if (answered_) return;
  answered_ = true;
  world().Quit();
}

void RODOInfoPanelController::ChangeAgreementCounter() {
  if (auto* counter = GetComponentFromChild::GetComponentFromNamedChild<engine::Text>(gameObject(), "Counter"))
    counter->text = "2 / 2";
}

}  // namespace game
