#pragma once
// The win panel's backdrop: a coloured sheet that fades in, a mask that slides up to reveal a
// fan of rays, and the rays, which grow from nothing and keep turning while the panel is up.
// Each ray (WinPanelAnimatedRay) is a child of the spawn point and is painted in the result's
// colour.
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

class WinPanelAnimatedRay : public engine::Component {
 public:
  engine::Image* rayImage = nullptr;  // the first image on the ray or its children

  void Awake() override;
  void SetRayColor(engine::Color color);
};

class WinPanelAnimatedRaysController : public engine::Component {
 public:
  static constexpr float kFadeInTime = 0.3f;
  static constexpr float kMaskHiddenY = -1400;
  static constexpr float kMaskSlideTime = 0.4f;
  static constexpr float kRaysScaleTime = 0.6f;

  engine::Ref<engine::Image> backgroundImage;
  engine::Ref<engine::Transform> raysSpawnPoint;
  engine::Ref<engine::RectTransform> raysMaskTransform;
  float rotationSpeed = 20;  // degrees per second
  std::vector<WinPanelAnimatedRay*> rays;
  std::function<void()> OnNewspaperAnimationStartAction;

  void Awake() override;
  void Update() override;

  void SetRaysColor(engine::Color color);
  // The backdrop's colour; its alpha is left as it is.
  void SetRaysBackgroundColor(engine::Color color);
  void FadeInBackground();
  void SlideInRaysMask();
  void ScaleUpRays();
  void AppearRays();
  void SetNewspaperAnimationAction(std::function<void()> action);
  void StartNewspaperAnimation();

 private:
  void SetRaysScale(float scale);
};

}  // namespace game
