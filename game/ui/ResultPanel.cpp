#include "game/ui/ResultPanel.hpp"

#include "engine/core/FieldTraits.hpp"
#include "engine/core/Registry.hpp"
#include "game/level/GameManager.hpp"
#include "game/localisation/GetTranslatedText.hpp"
#include "game/util/EngineExtensions.hpp"

#include <algorithm>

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
      .Field("starFull", &ResultPanel::starFull)
      .Field("starEmpty", &ResultPanel::starEmpty);
}

}  // namespace game
