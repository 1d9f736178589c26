#include "game/ui/ResultPanel.hpp"

#include "engine/core/FieldTraits.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Tween.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/ads/AdsController.hpp"
#include "game/level/GameManager.hpp"
#include "game/localisation/GetTranslatedText.hpp"
#include "game/progress/Catalogues.hpp"
#include "game/util/EngineExtensions.hpp"

#include <algorithm>

namespace game {

void ResultPanel::Awake() {
  if (auto* b = replayButton.get()) b->onClick.Add(this, [this] { Replay(); });
  if (auto* b = nextButton.get()) b->onClick.Add(this, [this] { Next(); });
  if (auto* b = skipButton.get()) b->onClick.Add(this, [this] { OnSkipLevelButtonPressed(); });
  SetSkipInteractable(false);
}

void ResultPanel::Update() {
  // A video may become ready (or stop being ready) while the panel is up.
  if (!mayOfferSkip_ || skipRequested_) return;
  AdsController* ads = AdsController::instance();
  SetSkipInteractable(ads && ads->RewardedAdLoaded());
}

// A reward that arrives once the panel has left the screen grants nothing.
void ResultPanel::OnDisable() { AdsController::OnRewardedAdWatched.Remove(this); }

void ResultPanel::OnDestroy() {
  AdsController::OnRewardedAdWatched.Remove(this);
  if (auto* b = replayButton.get()) b->onClick.Remove(this);
  if (auto* b = nextButton.get()) b->onClick.Remove(this);
  if (auto* b = skipButton.get()) b->onClick.Remove(this);
}

void ResultPanel::SetUpPanel(bool won, int starCount, bool crownCollected, int robbersHome, int robbersTotal,
                             bool hasNextLevel) {
  won_ = won;
  stars_ = starCount;
  // The headline names its key and looks it up (again when the language changes).
  if (auto* t = headline.get()) {
    auto* translated = EngineExtensions::GetOrAddComponent<GetTranslatedText>(t->gameObject());
    translated->sectionName = HeadlineKey(won, starCount);
    translated->SetPanelText();
  }
  if (auto* t = robbersText.get()) t->text = std::to_string(robbersHome) + " / " + std::to_string(robbersTotal);
  for (size_t i = 0; i < stars.size(); ++i)
    if (auto* img = stars[i].get()) img->sprite = static_cast<int>(i) < starCount ? starFull : starEmpty;
  if (auto* c = crown.get()) c->gameObject().SetActive(crownCollected);
  // Going on needs a won run; after the last level "next" leads back to the menu.
  if (auto* b = nextButton.get()) b->gameObject().SetActive(won);
  (void)hasNextLevel;
  // Skipping is for a level never completed; a level with stars shows the button disabled.
  const LevelData* level = Catalogues::CurrentLevel().levelData;
  mayOfferSkip_ = !won && level && level->progress.score <= 0;
  if (auto* b = skipButton.get()) b->gameObject().SetActive(!won);
  SetSkipInteractable(false);
  Update();
}

bool ResultPanel::skipOffered() const {
  const engine::Button* b = skipButton.get();
  return b && b->gameObject().activeInHierarchy() && b->interactable;
}

void ResultPanel::SetSkipInteractable(bool interactable) {
  engine::Button* b = skipButton.get();
  if (!b || b->interactable == interactable) return;
  b->interactable = interactable;
  // The icon and the label fade with the button's disabled face.
  for (engine::Graphic* g : b->gameObject().GetComponentsInChildren<engine::Graphic>(true))
    if (&g->gameObject() != &b->gameObject()) g->color.a = interactable ? 1.0f : kDisabledContentAlpha;
}

void ResultPanel::OnSkipLevelButtonPressed() {
  if (!mayOfferSkip_ || skipRequested_) return;
  AdsController* ads = AdsController::instance();
  if (!ads || !ads->RewardedAdLoaded()) return;
  skipRequested_ = true;
  SetSkipInteractable(false);
  AdsController::OnRewardedAdWatched.Add(this, [this] { OnSkipAdWatched(); });
  ads->ShowRewardedAd();
}

void ResultPanel::OnSkipAdWatched() {
  AdsController::OnRewardedAdWatched.Remove(this);
  // The panel fades away and is gone; the game room shows the skipped level's result.
  engine::GameObject& root = gameObject();
  if (auto* group = root.GetComponent<engine::CanvasGroup>()) {
    engine::World* w = &world();
    engine::Tween::Value(root, group->alpha, 0.0f, kSkipFadeTime, [group](float a) {
      group->alpha = a;
    }).OnComplete([w, &root] { w->Destroy(&root); });
  } else {
    world().Destroy(&root);
  }
  if (gameManager) gameManager->SetCurrentLevelAsSkipped();
}

std::string ResultPanel::HeadlineKey(bool won, int stars) {
  if (!won) return kLostHeadline;
  return kWonHeadlinePrefix + std::to_string(std::clamp(stars, 1, 3)) + kWonHeadlineSuffix;
}

void ResultPanel::Replay() {
  if (gameManager) gameManager->RestartLevel();
}

void ResultPanel::Next() {
  if (gameManager) gameManager->LoadNextLevel();
}

void RegisterResultPanel() {
  engine::Registry::Register<ResultPanel>("ResultPanel")
      .Field("headline", &ResultPanel::headline)
      .Field("robbersText", &ResultPanel::robbersText)
      .Field("stars", &ResultPanel::stars)
      .Field("crown", &ResultPanel::crown)
      .Field("replayButton", &ResultPanel::replayButton)
      .Field("nextButton", &ResultPanel::nextButton)
      .Field("skipButton", &ResultPanel::skipButton)
      .Field("starFull", &ResultPanel::starFull)
      .Field("starEmpty", &ResultPanel::starEmpty);
}

}  // namespace game
