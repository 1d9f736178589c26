#pragma once
// The win panel: the result as a newspaper front page over turning rays. Its colours, page and
// headline follow the stars won (gray for one, blue for two, orange for three); the star
// badges pop in one after another, a counter counts up the robbers that got away, and a
// continue button and (below three stars) a restart button spring in. Set up with one star
// and no robber it confirms a level skipped for a rewarded video.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

class BouncyButtonController;
class GameManager;
class WinPanelAnimatedRaysController;
class WinPanelStarsController;

class WinPanelController : public engine::Component {
 public:
  // The show's timings, in seconds.
  static constexpr float kFirstDelay = 0.5f;
  static constexpr float kNewspaperTurnTime = 0.4f;
  static constexpr float kNewspaperScaleTime = 0.4f;
  static constexpr float kContinueDelay = 0.5f;
  static constexpr float kRestartDelay = 0.3f;
  static constexpr float kCounterDelay = 0.1f;
  static constexpr float kCounterScaleTime = 0.3f;
  static constexpr float kCountUpTime = 0.6f;

  engine::SpriteRef orangeCounterSprite, redCounterSprite;
  engine::SpriteRef newspaper1StarSprite, newspaper2StarSprite, newspaper3StarSprite;
  engine::Ref<WinPanelAnimatedRaysController> raysController;
  engine::Ref<WinPanelStarsController> starsController;
  engine::Ref<engine::RectTransform> newspaperTransform;
  engine::Ref<engine::Text> newspaperHeadlineText;
  engine::Ref<engine::RectTransform> counterTransform;
  engine::Ref<engine::Image> counterImage;
  engine::Ref<engine::Text> counterNumber;
  engine::Ref<BouncyButtonController> continueButton;
  engine::Ref<BouncyButtonController> restartButton;
  engine::Ref<BouncyButtonController> menuButton;  // back to the level picker

  engine::Color grayStripesColor, blueStripesColor, orangeStripesColor;
  engine::Color grayBackgroundColor, blueBackgroundColor, orangeBackgroundColor;
  engine::Color grayHeadlineColor, darkCounterTextColor;

  GameManager* gameManager = nullptr;

  // "UI_WinPanel_Headline_<stars>_Star".
  static std::string HeadlineKey(int stars);

  void Awake() override;
  void Start() override;
  void SetUpPanel(int stars, bool crownCollected, int robbersEscaped);
  engine::Routine AppearPanel();

  void OnContinueButtonPressed();
  void OnRestartButtonPressed();
  void OnMenuButtonPressed();

  void AnimateNewspaperAppear();
  void NewspaperRotate();
  void AppearButtonsAndCounter();
  void AppearRobbersCounter();
  void NewspaperRotatingTween(float angle);
  void AppearRobbersCounterTween(float scale);

  // What the panel shows, for tests and the headless runner.
  int shownStars() const { return stars_; }
  int shownRobbers() const { return robbers_; }

 private:
  void PrepareColors();
  engine::Routine ButtonsAndCounterSequence();
  int stars_ = 0;
  int robbers_ = 0;
};

}  // namespace game
