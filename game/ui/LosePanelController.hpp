#pragma once
// The lose panel: it fades in, fills a bar to the share of robbers that got home, slides its
// content in and springs in two buttons: restart, and skip the level. Skipping is for a level
// never completed, and only while a rewarded video is ready (looked at every frame): a press
// asks for one video, and once the player has watched it the panel fades away and the game
// room counts the level as skipped, showing the one-star win panel.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ui/BouncyButtonController.hpp"

namespace engine {
class CanvasGroup;
}

namespace game {

class GameManager;

// The bar of robbers home, drawn as a filled image.
class LosePanelStarCounter : public engine::Component {
 public:
  static constexpr float kFillTime = 0.3f;
  engine::Ref<engine::Image> fillUpBar;

  void Awake() override;
  void AnimateFillingUpBar(float fillUpValue);
  float fillAmount() const { return fillUpBar ? fillUpBar->fillAmount : 0.0f; }
};

// The skip button: it springs like a bouncy button and shows its disabled look when it cannot
// be pressed (its icon and label fade with it).
class LosePanelSkipLevelButton : public BouncyButtonController {
 public:
  static constexpr float kDisabledContentAlpha = 0.6f;
  void SetButtonInteraction(bool interactable);
  bool interactable() const;
};

class LosePanelController : public engine::Component {
 public:
  // The appearing sequence's steps, in seconds.
  static constexpr float kFadeInTime = 0.3f;
  static constexpr float kAfterFill = 0.2f;
  static constexpr float kSlideInTime = 0.3f;
  static constexpr float kAfterRestart = 0.2f;
  static constexpr float kFadeOutTime = 0.2f;
  // The content rises this far into place as it slides in.
  static constexpr float kSlideDistance = 260;

  engine::CanvasGroup* panelCanvasGroup = nullptr;
  float starCounterFillUpValue = 0;
  engine::Ref<LosePanelStarCounter> starCounterController;
  engine::Ref<BouncyButtonController> restartButton;
  engine::Ref<LosePanelSkipLevelButton> skipLevelButton;
  engine::Ref<engine::RectTransform> slidingContent;  // what slides in

  GameManager* gameManager = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  void SetUpPanel(float starCounterFillUpValue);
  void AppearPanel();
  void OnRestartButtonPressed();
  void OnSkipLevelButtonPressed();
  void FadeOutPanel();
  void FadeInPanel();
  void FadingInPanelTween(float alpha);

  // Whether the skip button can be pressed now.
  bool skipOffered() const;

 private:
  engine::Routine AppearingSequence();
  void OnSkipAdWatched();
  void SlideIn();
  // A lost run of a level that has never been completed may be skipped.
  bool mayOfferSkip_ = false;
  // A video was asked for: one request per panel, whatever comes of it.
  bool skipRequested_ = false;
  engine::Vec2 contentPlace_{0, 0};
};

}  // namespace game
