#pragma once
// The end-of-run overlay: the stars won, the crown, how many robbers got home, and
// buttons to play again or go on. After a lost run of a level that was never completed it
// also offers to skip the level for a rewarded video: the skip button can be pressed only
// while a video is ready (looked at every frame), a press asks for one video, and when the
// player has watched it the panel fades away and the game room counts the level as skipped.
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
  engine::Ref<engine::Button> skipButton;  // shown after a lost run only
  engine::SpriteRef starFull;
  engine::SpriteRef starEmpty;
  // The headline's string keys: a won run's by its stars, and the lost run's.
  static constexpr const char* kWonHeadlinePrefix = "UI_WinPanel_Headline_";
  static constexpr const char* kWonHeadlineSuffix = "_Star";
  static constexpr const char* kLostHeadline = "UI_LosePanel_Headline";
  static std::string HeadlineKey(bool won, int stars);
  // Seconds the panel takes to fade away once a skip has been paid for.
  static constexpr float kSkipFadeTime = 0.2f;
  // How much of its icon and label a disabled button still shows.
  static constexpr float kDisabledContentAlpha = 0.6f;

  GameManager* gameManager = nullptr;

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void SetUpPanel(bool won, int stars, bool crownCollected, int robbersHome, int robbersTotal, bool hasNextLevel);

  // What the panel shows, for tests and the headless runner.
  bool shownWon() const { return won_; }
  int shownStars() const { return stars_; }
  // Whether the skip button can be pressed now.
  bool skipOffered() const;

 private:
  void Replay();
  void Next();
  void OnSkipLevelButtonPressed();
  void OnSkipAdWatched();
  void SetSkipInteractable(bool interactable);
  // A lost run of a level that has never been completed may be skipped.
  bool mayOfferSkip_ = false;
  // A video was asked for: one request per panel, whatever comes of it.
  bool skipRequested_ = false;
  bool won_ = false;
  int stars_ = 0;
};

// Makes the panel and its buttons known to templates.
void RegisterResultPanel();

}  // namespace game
