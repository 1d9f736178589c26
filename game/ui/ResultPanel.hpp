#pragma once
// The end-of-run overlay: the stars won, the crown, how many robbers got home, and
// buttons to play again or go on.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Resources.hpp"
#include "engine/ui/Ui.hpp"

namespace game {

class GameManager;

class ResultPanel : public engine::Component {
 public:
  // Settings of the panel template.
  engine::Ref<engine::Text> headline;
  engine::Ref<engine::Text> robbersText;
  std::vector<engine::Ref<engine::Image>> stars;
  engine::Ref<engine::Image> crown;
  engine::Ref<engine::Button> replayButton;
  engine::Ref<engine::Button> nextButton;
  engine::SpriteRef starFull;
  engine::SpriteRef starEmpty;
  // The headline's string keys: a won run's by its stars, and the lost run's.
  static constexpr const char* kWonHeadlinePrefix = "UI_WinPanel_Headline_";
  static constexpr const char* kWonHeadlineSuffix = "_Star";
  static constexpr const char* kLostHeadline = "UI_LosePanel_Headline";
  static std::string HeadlineKey(bool won, int stars);

  GameManager* gameManager = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void SetUpPanel(bool won, int stars, bool crownCollected, int robbersHome, int robbersTotal, bool hasNextLevel);

  // What the panel shows, for tests and the headless runner.
  bool shownWon() const { return won_; }
  int shownStars() const { return stars_; }

 private:
  void Replay();
  void Next();
  bool won_ = false;
  int stars_ = 0;
};

// Makes the panel and its buttons known to templates.
void RegisterResultPanel();

}  // namespace game
