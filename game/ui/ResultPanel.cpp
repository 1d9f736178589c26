#include "game/ui/ResultPanel.hpp"

#include "engine/core/FieldTraits.hpp"
#include "engine/core/Registry.hpp"
#include "game/level/GameManager.hpp"

namespace game {

void ResultPanel::Awake() {
  if (auto* b = replayButton.get()) b->onClick.Add(this, [this] { Replay(); });
  if (auto* b = nextButton.get()) b->onClick.Add(this, [this] { Next(); });
}

void ResultPanel::OnDestroy() {
  if (auto* b = replayButton.get()) b->onClick.Remove(this);
  if (auto* b = nextButton.get()) b->onClick.Remove(this);
}

void ResultPanel::SetUpPanel(bool won, int starCount, bool crownCollected, int robbersHome, int robbersTotal,
                             bool hasNextLevel) {
  won_ = won;
  stars_ = starCount;
  if (auto* t = headline.get()) t->text = won ? wonText : lostText;
  if (auto* t = robbersText.get()) t->text = std::to_string(robbersHome) + " / " + std::to_string(robbersTotal);
  for (size_t i = 0; i < stars.size(); ++i)
    if (auto* img = stars[i].get()) img->sprite = static_cast<int>(i) < starCount ? starFull : starEmpty;
  if (auto* c = crown.get()) c->gameObject().SetActive(crownCollected);
  // Going on needs a won run; after the last level "next" leads back to the menu.
  if (auto* b = nextButton.get()) b->gameObject().SetActive(won);
  (void)hasNextLevel;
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
      .Field("starFull", &ResultPanel::starFull)
      .Field("starEmpty", &ResultPanel::starEmpty)
      .Field("wonText", &ResultPanel::wonText)
      .Field("lostText", &ResultPanel::lostText);
}

}  // namespace game
