#pragma once
// The game room's hint button, in three looks: offered for a rewarded advert (BASIC), no
// advert ready (DISABLED: greyed, not pressable as a button), and unlocked (AQUIRED). A press
// in the first or last look asks the controller for the hint and hides the button for the rest
// of the level run; a tap on the greyed button slides in a small notice saying that no advert
// is ready, which stays as long as the button is grey and slides away when a video is ready.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/hints/HintButtonState.hpp"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class PathHintController;

class HintButton : public engine::Component, public engine::IPointerClickHandler {
 public:
  // Seconds the no-advert notice takes to slide in.
  static constexpr float NO_ADS_SLIDE_TIME = 0.4f;

  // --- settings (the game room scene) ---
  engine::Ref<PathHintController> hintController;
  engine::SpriteRef BasicSprite;
  engine::SpriteRef PressedSprite;
  engine::SpriteRef AquiredSprite;
  engine::SpriteRef AquiredPressedSprite;
  engine::SpriteRef DisabledSprite;
  engine::Ref<engine::Text> HintButtonText;
  engine::Ref<engine::Image> targetImage;
  engine::Ref<engine::RectTransform> NoAdsPanel;

  // --- state ---
  HintButtonState currentState = HintButtonState::BASIC;
  engine::SpriteState buttonSpriteState;  // the button's sprites; the pressed one follows the look
  float NoAdsFinishingPosition = 0;       // the notice's anchored y as laid out: where it is shown

  void Awake() override;

  void changeButtonState(HintButtonState buttonState);
  // The button's click (interactable looks only).
  void HintButtonPressed();
  // Hides the button's object for the rest of the level run.
  void DisableButton();
  void noAdsAnimation();
  // Slides the notice to its shown place (goesIn) or back to its hidden one over `time` seconds.
  void MoveNoAdsPanel(float time, bool goesIn);
  // The notice's anchored y.
  void MoveTween(float value);

  // A tap on the greyed button, which as a button takes no clicks.
  void OnPointerClick(engine::PointerEventData& data) override;

 private:
  engine::Button* button() const;
  engine::TweenHandle noAdsTween_;
  bool noticeIn_ = false;  // the notice is shown or on its way in
};

}  // namespace game
