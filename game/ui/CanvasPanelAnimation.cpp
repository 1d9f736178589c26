/*
 * Drives a panel's look from a single progress value. SetAnimationProgress is the one place that
 * turns it into alpha, position, scale, canvas state and input; Awake calls it once and the fades
 * call it from their tweens. Reaching 1 raises OnPanelShow there, while OnPanelHide comes from the
 * end of FadeOut.
 */
#include "game/ui/CanvasPanelAnimation.hpp"

#include <algorithm>

#include "engine/core/Tween.hpp"
#include "engine/core/World.hpp"

namespace game {

void CanvasPanelAnimation::Awake() {
  canvasGroup = GetComponent<engine::CanvasGroup>();
  if (!canvasGroup) canvasGroup = gameObject().AddComponent<engine::CanvasGroup>();
  // The search can return the panel's own group too; it is left out because SetAnimationProgress
  // sets it separately.
  for (engine::CanvasGroup* group : gameObject().GetComponentsInChildren<engine::CanvasGroup>(true))
    if (group != canvasGroup.get()) childsGroups.emplace_back(group);
  canvas = GetComponent<engine::Canvas>();
  SetAnimationProgress(visibleOnStart ? 1.0f : 0.0f);
}

void CanvasPanelAnimation::SetAnimationProgress(float progress) {
  animationProgress_ = progress;
  // The scale lets the fade finish before the movement: with alphaAnimationScale 2, alpha is
  // already 1 at progress 0.5.
  const float alpha = std::clamp(alphaAnimationScale * progress, 0.0f, 1.0f);
  if (engine::CanvasGroup* group = canvasGroup.get()) {
    group->alpha = alpha;
    // The comparison is exact, so input stays off through the whole fade. This also overwrites
    // what SetInteractable set before.
    group->interactable = progress == 1.0f;
  }
  if (engine::RectTransform* moved = content.get()) {
    // Progress is not clamped here, so an easing that overshoots carries the content past its
    // place. With the default sizes, progress 0.5 gives scale 0.7 + 0.3 * 0.5 = 0.85.
    moved->SetAnchoredPosition(hidedAnchoredPosition + (visibleAnchoredPosition - hidedAnchoredPosition) * progress);
    const float scale = minimalAnimationScale + (maximalAnimationScale - minimalAnimationScale) * progress;
    moved->transform().SetLocalScale({scale, scale, scale});
  }
  // With destroyOnHide the canvas stays enabled even at 0, as the object is destroyed at the end
  // of the fade instead.
  if (engine::Canvas* c = canvas.get()) c->SetEnabled(destroyOnHide || progress > 0);
  for (auto& group : childsGroups)
    if (engine::CanvasGroup* g = group.get()) g->alpha = alpha;
  // Raised on every call with exactly 1, including the one in Awake when visibleOnStart is set.
  if (progress == 1.0f) OnPanelShow.Rise();
}

void CanvasPanelAnimation::FadeIn() {
  // An opposite fade still running would fight over the same progress. The new one starts from the
  // current value but still takes the full animationTime.
  engine::Tween::Stop(gameObject());
  engine::Tween::Value(gameObject(), animationProgress_, 1.0f, animationTime,
                       [this](float p) { SetAnimationProgress(p); })
      .SetDelay(delay)
      .SetEase(fadeInEaseType)
      .SetRealtime(ignoreTimeScale);
}

void CanvasPanelAnimation::FadeOut() {
  engine::Tween::Stop(gameObject());
  engine::Tween::Value(gameObject(), animationProgress_, 0.0f, animationTime,
                       [this](float p) { SetAnimationProgress(p); })
      .SetDelay(delay)
      .SetEase(fadeOutEaseType)
      .SetRealtime(ignoreTimeScale)
      .OnComplete([this] { OnPanelHided(); });
}

void CanvasPanelAnimation::OnPanelHided() {
  // Subscribers are told before destruction is requested.
  OnPanelHide.Rise();
  if (destroyOnHide) world().Destroy(&gameObject());
}

bool CanvasPanelAnimation::Interactable() const {
  const engine::CanvasGroup* group = canvasGroup.get();
  return group && group->interactable;
}

void CanvasPanelAnimation::SetInteractable(bool on) {
  if (engine::CanvasGroup* group = canvasGroup.get()) group->interactable = on;
}

}  // namespace game
