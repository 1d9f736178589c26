/*
 * Maps the hint's state to the button's sprites, text and clickability, and slides the notice in
 * and out. currentState decides what a press or tap does: the greyed look brings in the notice,
 * the others call the controller and hide the button. Awake has to run before any slide, as it
 * records where the notice is shown.
 */
#include "game/hints/HintButton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Tween.hpp"
#include "engine/platform/Log.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/hints/PathHintController.hpp"

namespace game {

namespace {
// Where the label ends across the button: short of the advert badge, or the whole width.
constexpr float kTextBesideBadge = 0.7f;
// These are shares of the parent's width, used as the label's right anchor.
constexpr float kTextFullWidth = 1.0f;
constexpr float kDisabledTextAlpha = 0.5f;
}  // namespace

engine::Button* HintButton::button() const { return gameObject().GetComponent<engine::Button>(); }

void HintButton::Awake() {
  if (engine::Button* b = button()) buttonSpriteState = b->spriteState;
  if (engine::RectTransform* notice = NoAdsPanel.get()) {
    // Read before the notice is parked, since MoveTween overwrites this y. The hidden place is y
    // 0, here and in MoveNoAdsPanel.
    NoAdsFinishingPosition = notice->anchoredPosition().y;
    MoveTween(0);  // parked out of sight until a tap on the greyed button
  }
}

void HintButton::changeButtonState(HintButtonState buttonState) {
  currentState = buttonState;
  engine::Button* b = button();
  engine::Image* image = targetImage.get();
  // Full opacity and the shorter label are the defaults; a look overrides only what differs.
  float textAlpha = 1;
  float textEnd = kTextBesideBadge;
  switch (buttonState) {
    case HintButtonState::BASIC:
      if (image) image->sprite = BasicSprite;
      buttonSpriteState.pressedSprite = PressedSprite;
      if (b) b->interactable = true;
      break;
    case HintButtonState::DISABLED:
      if (image) image->sprite = DisabledSprite;
      buttonSpriteState.pressedSprite = DisabledSprite;
      if (b) b->interactable = false;
      textAlpha = kDisabledTextAlpha;
      break;
    case HintButtonState::AQUIRED:
      if (image) image->sprite = AquiredSprite;
      buttonSpriteState.pressedSprite = AquiredPressedSprite;
      textEnd = kTextFullWidth;
      break;
  }
  // buttonSpriteState is a copy, so the new pressed sprite takes effect only once it is written
  // back to the button.
  if (b) b->spriteState = buttonSpriteState;
  // The notice says that no video is ready: once one is (or the hint is unlocked) it goes again.
  if (buttonState != HintButtonState::DISABLED && noticeIn_) MoveNoAdsPanel(NO_ADS_SLIDE_TIME, false);
  if (engine::Text* text = HintButtonText.get()) {
    text->color = text->color.WithAlpha(textAlpha);
    engine::RectTransform& box = text->rectTransform();
    // Only the right edge moves; the anchor's height is kept as laid out.
    box.SetAnchorMax({textEnd, box.anchorMax().y});
  }
}

void HintButton::HintButtonPressed() {
  if (currentState == HintButtonState::DISABLED) {
    MoveNoAdsPanel(NO_ADS_SLIDE_TIME, true);
    return;
  }
  if (PathHintController* controller = hintController.get()) {
    controller->OnClickShowHint();
  } else {
    engine::Log::Warning("HintButton on '" + gameObject().name() +
                         "': no hint controller is set; the press is ignored");
  }
  // The button is hidden even when no controller is set, so a press cannot be repeated.
  DisableButton();
}

void HintButton::DisableButton() { gameObject().SetActive(false); }

void HintButton::noAdsAnimation() { MoveNoAdsPanel(NO_ADS_SLIDE_TIME, true); }

void HintButton::MoveNoAdsPanel(float time, bool goesIn) {
  engine::RectTransform* notice = NoAdsPanel.get();
  if (!notice) return;
  noticeIn_ = goesIn;
  // Stopping the running slide keeps two tweens from writing the same y. The new one starts from
  // the present y, so a notice turned back halfway does not jump.
  noAdsTween_.Stop();
  noAdsTween_ = engine::Tween::Value(gameObject(), notice->anchoredPosition().y, goesIn ? NoAdsFinishingPosition : 0.0f,
                                     time, [this](float y) { MoveTween(y); });
  // OutBack runs slightly past the target before settling on it.
  noAdsTween_.SetEase(engine::Ease::OutBack);
}

void HintButton::MoveTween(float value) {
  if (engine::RectTransform* notice = NoAdsPanel.get())
    notice->SetAnchoredPosition({notice->anchoredPosition().x, value});
}

void HintButton::OnPointerClick(engine::PointerEventData&) {
  // The interactable looks take the click as a button (HintButtonPressed).
  if (currentState == HintButtonState::DISABLED) noAdsAnimation();
}

}  // namespace game
