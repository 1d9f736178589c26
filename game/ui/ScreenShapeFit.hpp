#pragma once
// Fitting the UI canvas and the game camera to the screen's shape (width over height). The
// game is laid out for 9:16 portrait (0.5625).
//
// CanvasScalerMatchToAspectRation (on a canvas with a CanvasScaler): sets the scaler to keep
// the reference height (match 1) on a screen wider than 9:16 and the reference width (match
// 0) on 9:16 and narrower ones; with `inverseScale` the other way round. Worked out at
// creation and again whenever the screen changes size (a window being resized).
//   Template settings: "inverseScale".
//
// FitCameraWidth (on an orthographic camera): sets the camera's half-height so that exactly
// 2 × CameraWidth world units show across the screen, whatever its shape. CameraWidth comes
// with the level's size (Small 5.4, Medium 6.75, Large 8.1) or from the template. With
// minimumOrthographicSize above 0 the half-height never falls below it: on a screen wider than
// the one the width was chosen for, the height is kept instead (the game room shows the whole
// 20 x 35.56 of a level on a tall phone and on a tablet alike). Fitted at creation and again
// when the screen changes shape.
//   Template settings: "CameraWidth", "minimumOrthographicSize".
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace game {

class CanvasScalerMatchToAspectRation final : public engine::Component {
 public:
  static constexpr float kPortraitShape = 0.5625f;  // 9:16

  // --- settings ---
  bool inverseScale = false;

  void Awake() override { CalculateAndSetAspectRatio(); }
  void Update() override;
  // Sets the scaler's match from the screen's shape now.
  void CalculateAndSetAspectRatio();
  // The match for a screen whose width over height is `ratio`.
  static float Scale(float perfectAspect, float ratio) { return perfectAspect < ratio ? 1.0f : 0.0f; }
  static float InverseScale(float perfectAspect, float ratio) { return perfectAspect < ratio ? 0.0f : 1.0f; }

 private:
  engine::Vec2 fittedTo_{0, 0};
};

enum class LevelSize { Small = 0, Medium = 1, Large = 2 };

class FitCameraWidth final : public engine::Component {
 public:
  static constexpr float smallSizeWidth = 5.4f;
  static constexpr float mediumSizeWidth = 6.75f;
  static constexpr float largeSizeWidth = 8.1f;

  // --- settings ---
  float CameraWidth = smallSizeWidth;  // half the visible width, world units
  float minimumOrthographicSize = 0;   // 0: the width alone decides

  void Awake() override { CalculateCameraSize(); }
  void Update() override;
  // Sets the camera's orthographic size from CameraWidth and the screen's shape now.
  void CalculateCameraSize();
  // Takes the width for a level of this size (another value keeps CameraWidth), then fits.
  void CalculateCameraSize(LevelSize size);

 private:
  float fittedShape_ = 0;
};

void RegisterScreenShapeFitComponents();

}  // namespace game
