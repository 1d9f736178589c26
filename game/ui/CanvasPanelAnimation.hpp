#pragma once
// Shows and hides a whole canvas panel: its content fades, grows from a smaller size and
// slides from a hidden position as the progress goes from 0 (hidden) to 1 (shown). Buttons
// answer only when the panel is fully shown. A panel with destroyOnHide is destroyed when
// its hiding ends; without it, its canvas switches off at progress 0.
//
//   panel->GetComponent<CanvasPanelAnimation>()->FadeIn();   // after `delay`, over `animationTime`
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Easing.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Ui.hpp"
#include "game/services/Subject.hpp"

namespace game {

class CanvasPanelAnimation : public engine::Component {
 public:
  // Hiding has ended; showing has reached full visibility.
  Observable::Subject<> OnPanelHide;
  Observable::Subject<> OnPanelShow;

  // Settings of the panel.
  engine::Ref<engine::RectTransform> content;  // moves and scales; none: only the fade
  engine::Vec2 visibleAnchoredPosition{0, 0};
  engine::Vec2 hidedAnchoredPosition{0, 0};
  engine::Ease fadeInEaseType = engine::Ease::Linear;
  engine::Ease fadeOutEaseType = engine::Ease::Linear;
  bool visibleOnStart = false;
  bool destroyOnHide = false;
  float animationTime = 0.35f;
  float delay = 0.1f;
  float alphaAnimationScale = 1.0f;
  float minimalAnimationScale = 0.7f;
  float maximalAnimationScale = 1.0f;
  bool ignoreTimeScale = false;

  void Awake() override;

  void FadeIn();
  void FadeOut();
  void SetAnimationProgress(float progress);
  float animationProgress() const { return animationProgress_; }
  bool Visible() const { return animationProgress_ > 0; }
  bool Interactable() const;
  void SetInteractable(bool on);

 private:
  void OnPanelHided();

  float animationProgress_ = 0;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  std::vector<engine::Ref<engine::CanvasGroup>> childsGroups;
  engine::Ref<engine::Canvas> canvas;
};

}  // namespace game
