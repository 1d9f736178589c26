/*
 * Runs the panel shown after a lost level: it fades in, fills the star bar, slides its content in
 * and then brings up the restart and skip buttons. SetUpPanel stores the bar's value and decides
 * whether a skip may be offered, so it belongs before AppearPanel, which starts the timed
 * sequence. Update keeps the skip button in step with the rewarded ad. Pressing it shows the ad,
 * and the reward callback fades the panel out and marks the level as skipped.
 */
#include "game/ui/LosePanelController.hpp"

#include <algorithm>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Tween.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/ads/AdsController.hpp"
#include "game/audio/AudioController.hpp"
#include "game/level/GameManager.hpp"
#include "game/progress/Catalogues.hpp"

namespace game {

void LosePanelStarCounter::Awake() {
  if (auto* bar = fillUpBar.get()) bar->fillAmount = 0;
}

void LosePanelStarCounter::AnimateFillingUpBar(float fillUpValue) {
  // Values outside 0 to 1 are cut off, so 1.3 fills the bar exactly. The fill always starts from
  // empty.
  const float target = std::clamp(fillUpValue, 0.0f, 1.0f);
  engine::Tween::Value(gameObject(), 0.0f, target, kFillTime, [this](float f) {
    if (auto* bar = fillUpBar.get()) bar->fillAmount = f;
  }).SetEase(engine::Ease::OutQuint);
}

void LosePanelSkipLevelButton::SetButtonInteraction(bool interactable) {
  engine::Button* b = buttonComponent;
  // Update calls this each frame while a skip may be offered; returning when nothing changed
  // avoids walking the children every time.
  if (!b || b->interactable == interactable) return;
  b->interactable = interactable;
  for (engine::Graphic* g : b->gameObject().GetComponentsInChildren<engine::Graphic>(true))
    if (&g->gameObject() != &b->gameObject()) g->color.a = interactable ? 1.0f : kDisabledContentAlpha;
}

bool LosePanelSkipLevelButton::interactable() const {
  return buttonComponent && buttonComponent->gameObject().activeInHierarchy() && buttonComponent->interactable;
}

void LosePanelController::Awake() {
  panelCanvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
  FadingInPanelTween(0);
  // The resting place is remembered before SlideIn moves the content away from it.
  if (auto* content = slidingContent.get()) contentPlace_ = content->anchoredPosition();
  if (auto* skip = skipLevelButton.get()) skip->SetButtonInteraction(false);
}

void LosePanelController::Start() {
  if (AudioController* audio = AudioController::instance()) audio->SetInGameSoundsActive(false);
  if (auto* b = restartButton.get()) b->SetOnButtonAction([this] { OnRestartButtonPressed(); });
  if (auto* b = skipLevelButton.get()) b->SetOnButtonAction([this] { OnSkipLevelButtonPressed(); });
}

void LosePanelController::Update() {
  // A video may become ready (or go stale) while the panel is up.
  if (!mayOfferSkip_ || skipRequested_) return;
  AdsController* ads = AdsController::instance();
  // Without an ads controller the button is simply disabled.
  if (auto* skip = skipLevelButton.get()) skip->SetButtonInteraction(ads && ads->RewardedAdLoaded());
}

// A reward that arrives once the panel has left the screen grants nothing.
void LosePanelController::OnDisable() { AdsController::OnRewardedAdWatched.Remove(this); }

void LosePanelController::OnDestroy() { AdsController::OnRewardedAdWatched.Remove(this); }

void LosePanelController::SetUpPanel(float value) {
  // A level with stars shows the button disabled; its bar still shows this run.
  starCounterFillUpValue = value;
  const LevelData* level = Catalogues::CurrentLevel().levelData;
  // Only a level with no score yet can be skipped; without a current level there is nothing to
  // skip.
  mayOfferSkip_ = level && level->progress.score <= 0;
  if (auto* skip = skipLevelButton.get()) skip->SetButtonInteraction(false);
  // Settles the button at once instead of leaving it disabled until the next frame.
  Update();
}

void LosePanelController::AppearPanel() {
  StartCoroutine(AppearingSequence());
  if (auto* sound = gameObject().GetComponent<engine::AudioSource>()) sound->Play();
}

// Each wait lasts as long as the tween started before it or adds a pause, so the steps follow one
// another. The parts are looked up when their turn comes, and a missing one is passed over while
// its wait remains.
engine::Routine LosePanelController::AppearingSequence() {
  FadeInPanel();
  co_await engine::WaitForSeconds(kFadeInTime);
  if (auto* bar = starCounterController.get()) bar->AnimateFillingUpBar(starCounterFillUpValue);
  co_await engine::WaitForSeconds(kAfterFill);
  SlideIn();
  co_await engine::WaitForSeconds(kSlideInTime);
  if (auto* b = restartButton.get()) b->AppearButton();
  co_await engine::WaitForSeconds(kAfterRestart);
  if (auto* b = skipLevelButton.get()) b->AppearButton();
}

void LosePanelController::SlideIn() {
  auto* content = slidingContent.get();
  if (!content) return;
  // The slide starts kSlideDistance away on the y axis and ends at the place saved in Awake, not
  // at wherever the content is now.
  const engine::Vec2 place = contentPlace_;
  engine::Tween::Value(content->gameObject(), place - engine::Vec2{0, kSlideDistance}, place, kSlideInTime,
                       [content](engine::Vec2 p) { content->SetAnchoredPosition(p); })
      .SetEase(engine::Ease::OutBack);
}

void LosePanelController::FadingInPanelTween(float alpha) {
  if (panelCanvasGroup) panelCanvasGroup->alpha = alpha;
}

void LosePanelController::FadeInPanel() {
  engine::Tween::Value(gameObject(), 0.0f, 1.0f, kFadeInTime, [this](float a) { FadingInPanelTween(a); });
}

void LosePanelController::FadeOutPanel() {
  engine::World* w = &world();
  engine::GameObject* root = &gameObject();
  // A fade-in still running would keep writing the same alpha.
  engine::Tween::Stop(gameObject());
  // Starting from the current alpha avoids a jump: a panel caught at 0.4 fades from 0.4. Without a
  // canvas group nothing visibly fades, but the tween still delays the destruction.
  engine::Tween::Value(gameObject(), panelCanvasGroup ? panelCanvasGroup->alpha : 1.0f, 0.0f, kFadeOutTime,
                       [this](float a) { FadingInPanelTween(a); })
      .OnComplete([w, root] { w->Destroy(root); });
}

bool LosePanelController::skipOffered() const {
  const LosePanelSkipLevelButton* skip = skipLevelButton.get();
  return skip && skip->interactable();
}

void LosePanelController::OnRestartButtonPressed() {
  if (gameManager) gameManager->RestartLevel();
}

void LosePanelController::OnSkipLevelButtonPressed() {
  if (!mayOfferSkip_ || skipRequested_) return;
  AdsController* ads = AdsController::instance();
  // The ad is checked again at the press, since it may have gone stale after Update last enabled
  // the button.
  if (!ads || !ads->RewardedAdLoaded()) return;
  // Set before the ad is shown, this blocks a second press and stops Update from enabling the
  // button again.
  skipRequested_ = true;
  if (auto* skip = skipLevelButton.get()) skip->SetButtonInteraction(false);
  // Listening starts before ShowRewardedAd, so a reward reported during that call is not missed.
  AdsController::OnRewardedAdWatched.Add(this, [this] { OnSkipAdWatched(); });
  ads->ShowRewardedAd();
}

void LosePanelController::OnSkipAdWatched() {
  AdsController::OnRewardedAdWatched.Remove(this);
  // The panel is destroyed only when the fade completes, so gameManager can still be used on the
  // next line.
  FadeOutPanel();
  if (gameManager) gameManager->SetCurrentLevelAsSkipped();
}

}  // namespace game
