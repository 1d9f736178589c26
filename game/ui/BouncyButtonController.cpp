/*
 * Scales a button's object between 0 and 1 with tweens and ties click actions to the component's
 * lifetime. Awake finds the button and hides it at scale 0, so it must run before
 * SetOnButtonAction, which drops the action when no button is known.
 */
#include "game/ui/BouncyButtonController.hpp"

#include "engine/core/Tween.hpp"
#include "engine/core/World.hpp"

namespace game {

void BouncyButtonController::Awake() {
  buttonComponent = gameObject().GetComponent<engine::Button>();
  SetScale(0);
}

void BouncyButtonController::OnDestroy() {
  if (buttonComponent) buttonComponent->onClick.Remove(this);
}

void BouncyButtonController::SetOnButtonAction(std::function<void()> action) {
  // `this` is the key under which OnDestroy removes the action again.
  if (buttonComponent) buttonComponent->onClick.Add(this, std::move(action));
}

void BouncyButtonController::SetScale(float scale) { transform().SetLocalScale({scale, scale, 1}); }

void BouncyButtonController::AppearButton() {
  engine::Tween::Value(gameObject(), 0.0f, 1.0f, kAppearTime, [this](float s) {
    SetScale(s);
  }).SetEase(engine::Ease::OutBack);
}

void BouncyButtonController::DisappearButton(bool destroyAfterDisappear) {
  // Plain pointers are captured so that the completion step does not go through the component.
  engine::World* w = &world();
  engine::GameObject* self = &gameObject();
  // Shrinking starts from 1 whatever the current scale is, so a button still growing jumps to full
  // size first.
  engine::Tween::Value(gameObject(), 1.0f, 0.0f, kDisappearTime, [this](float s) { SetScale(s); })
      .SetEase(engine::Ease::InQuad)
      .OnComplete([w, self, destroyAfterDisappear] {
        if (destroyAfterDisappear) w->Destroy(self);
      });
}

}  // namespace game
