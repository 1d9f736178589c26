/*
 * Decides when the rating popup is due and runs it from slide-in to destruction. Start silences
 * the in-game sounds, wires the buttons and slides the body up; both buttons end in
 * DisappearPanel, whose tween leads to OnDisappearPanelEnd, where the sounds come back and the
 * object is destroyed. The closing_ flag keeps the way out from being started twice by presses.
 */
#include "game/ui/RateAppPanelController.hpp"

#include "engine/core/Transform.hpp"
#include "engine/core/Tween.hpp"
#include "engine/core/World.hpp"
#include "game/audio/AudioController.hpp"
#include "game/level/GameData.hpp"
#include "game/level/GameEvents.hpp"
#include "game/localisation/LanguageController.hpp"
#include "game/progress/UserPreferences.hpp"
#include "game/ui/StorePage.hpp"

namespace game {

namespace {
void ClickSound() {
  if (AudioController* audio = AudioController::instance()) audio->PlayButtonSound();
}
}  // namespace

bool RateAppPanelController::CanBeShown(const PlayerData& player) {
  if (player.gameRated) return false;
  const int past = player.completedGamesNumber - GameData::rateAppShowAfter;
  // The sign check is needed because a negative multiple also leaves remainder 0. If both settings
  // were 10, then 0 games give past = -10 and are turned down, 10 and 20 pass, and 15 leaves 5.
  return past >= 0 && past % GameData::rateAppShowFrequency == 0;
}

bool RateAppPanelController::CanBeShown() {
  const UserPreferences* prefs = UserPreferences::instance();
  return prefs && CanBeShown(prefs->PlayerData);
}

void RateAppPanelController::Start() {
  if (AudioController* audio = AudioController::instance()) audio->SetInGameSoundsActive(false);
  if (auto* text = mainText.get())
    if (LanguageController* language = LanguageController::instance())
      text->text = language->GetRichString("RateApp_Main");
  if (auto* b = rateButton.get()) b->onClick.Add(this, [this] { OnRateUsButtonPressed(); });
  if (auto* b = cancelButton.get()) b->onClick.Add(this, [this] { OnCancelButtonPressed(); });
  // Puts the body at its hidden place before the tween runs, so it is not seen at its final place
  // first.
  PanelScaleTween(0);
  AppearPanel();
  GameEvents::RateAppPanelCreated.Invoke();
}

void RateAppPanelController::OnDestroy() {
  if (auto* b = rateButton.get()) b->onClick.Remove(this);
  if (auto* b = cancelButton.get()) b->onClick.Remove(this);
}

void RateAppPanelController::PanelScaleTween(float scale) {
  // Despite the name this moves the body and does not resize it: 0 puts it 2600 below its place,
  // 0.5 puts it 1300 below, and 1 puts it in place.
  if (auto* body = scalableContent.get()) body->SetLocalPosition({0, -kHiddenDepth * (1 - scale), 0});
}

void RateAppPanelController::AppearPanel() {
  engine::Tween::Value(gameObject(), 0.0f, 1.0f, kAppearTime, [this](float s) {
    PanelScaleTween(s);
  }).SetEase(engine::Ease::OutCubic);
}

void RateAppPanelController::OnRateUsButtonPressed() {
  if (closing_) return;
  ClickSound();
  StorePage::Open();
  if (UserPreferences* prefs = UserPreferences::instance()) {
    // The press itself counts as the rating, and from then on CanBeShown returns false.
    prefs->PlayerData.gameRated = true;
    prefs->Save();
  }
  DisappearPanel();
}

void RateAppPanelController::OnCancelButtonPressed() {
  if (closing_) return;
  ClickSound();
  DisappearPanel();
}

void RateAppPanelController::DisappearPanel() {
  closing_ = true;
  // Ends a slide-in that may still be running; otherwise two tweens would set the body's position
  // at once.
  engine::Tween::Stop(gameObject());
  engine::Tween::Value(gameObject(), 1.0f, 0.0f, kDisappearTime, [this](float s) { PanelScaleTween(s); })
      .SetEase(engine::Ease::OutCubic)
      .OnComplete([this] { OnDisappearPanelEnd(); });
}

void RateAppPanelController::OnDisappearPanelEnd() {
  if (AudioController* audio = AudioController::instance()) audio->SetInGameSoundsActive(true);
  world().Destroy(&gameObject());
}

}  // namespace game
