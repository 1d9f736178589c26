/*
 * Awake puts the backdrop in its hidden state, Update turns the spawn point, and value tweens do
 * the reveal. The sheet's fade and the mask's slide run side by side, and the end of the slide
 * starts the growth of the rays. The stored newspaper callback is called as the fade begins, not
 * when it ends, so it has to be set before FadeInBackground.
 */
#include "game/ui/WinPanelAnimatedRaysController.hpp"

#include "engine/core/Transform.hpp"
#include "engine/core/Tween.hpp"
#include "engine/core/World.hpp"

namespace game {

void WinPanelAnimatedRay::Awake() { rayImage = gameObject().GetComponentInChildren<engine::Image>(true); }

void WinPanelAnimatedRay::SetRayColor(engine::Color color) {
  if (rayImage) rayImage->color = color;
}

// Gathers rays from the spawn point's direct children, clearing the list first so that a second
// run adds no duplicates. SetRaysColor walks this list, so it paints nothing until this has run.
void WinPanelAnimatedRaysController::Awake() {
  rays.clear();
  if (auto* spawn = raysSpawnPoint.get())
    for (engine::Transform* child : spawn->children())
      if (auto* ray = child->gameObject().GetComponent<WinPanelAnimatedRay>()) rays.push_back(ray);
  if (auto* image = backgroundImage.get()) image->color.a = 0;
  if (auto* mask = raysMaskTransform.get()) mask->SetAnchoredPosition({mask->anchoredPosition().x, kMaskHiddenY});
  SetRaysScale(0);
}

void WinPanelAnimatedRaysController::Update() {
  if (auto* spawn = raysSpawnPoint.get()) {
    engine::Vec3 angles = spawn->localEulerAngles();
    // Scaling by deltaTime keeps the speed independent of the frame rate: at 20 degrees per second
    // a full turn takes 18 seconds.
    angles.z += rotationSpeed * world().time().deltaTime;
    spawn->SetLocalEulerAngles(angles);
  }
}

void WinPanelAnimatedRaysController::SetRaysScale(float scale) {
  if (auto* spawn = raysSpawnPoint.get()) spawn->SetLocalScale({scale, scale, 1});
}

void WinPanelAnimatedRaysController::SetRaysColor(engine::Color color) {
  for (WinPanelAnimatedRay* ray : rays) ray->SetRayColor(color);
}

void WinPanelAnimatedRaysController::SetRaysBackgroundColor(engine::Color color) {
  // Keeping the present alpha lets the sheet be coloured while hidden without showing it before
  // its fade.
  if (auto* image = backgroundImage.get()) image->color = color.WithAlpha(image->color.a);
}

void WinPanelAnimatedRaysController::FadeInBackground() {
  engine::Tween::Value(gameObject(), 0.0f, 1.0f, kFadeInTime, [this](float a) {
    if (auto* image = backgroundImage.get()) image->color.a = a;
  });
  StartNewspaperAnimation();
}

void WinPanelAnimatedRaysController::SlideInRaysMask() {
  engine::Tween::Value(gameObject(), kMaskHiddenY, 0.0f, kMaskSlideTime,
                       [this](float y) {
                         if (auto* mask = raysMaskTransform.get())
                           mask->SetAnchoredPosition({mask->anchoredPosition().x, y});
                       })
      .SetEase(engine::Ease::OutQuint)
      .OnComplete([this] { ScaleUpRays(); });
}

void WinPanelAnimatedRaysController::ScaleUpRays() {
  // OutBack overshoots, so the rays briefly grow past full size before they settle at 1.
  engine::Tween::Value(gameObject(), 0.0f, 1.0f, kRaysScaleTime, [this](float s) {
    SetRaysScale(s);
  }).SetEase(engine::Ease::OutBack);
}

void WinPanelAnimatedRaysController::AppearRays() {
  FadeInBackground();
  SlideInRaysMask();
}

void WinPanelAnimatedRaysController::SetNewspaperAnimationAction(std::function<void()> action) {
  OnNewspaperAnimationStartAction = std::move(action);
}

void WinPanelAnimatedRaysController::StartNewspaperAnimation() {
  if (OnNewspaperAnimationStartAction) OnNewspaperAnimationStartAction();
}

}  // namespace game
