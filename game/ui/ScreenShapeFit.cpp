/*
 * Reads the screen's size and the camera's aspect every frame and recomputes the scaler's match or
 * the camera's half-height when the value differs from the one last handled. Both components store
 * that value before testing that it is positive, so an unusable one is not tried again until it
 * changes. A new CameraWidth or minimumOrthographicSize alone does not trigger a refit;
 * CalculateCameraSize has to be called.
 */
#include "game/ui/ScreenShapeFit.hpp"

#include <algorithm>

#include "engine/core/FieldTraits.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"

namespace game {

void CanvasScalerMatchToAspectRation::Update() {
  if (engine::UiScreen::Size() != fittedTo_) CalculateAndSetAspectRatio();
}

void CanvasScalerMatchToAspectRation::CalculateAndSetAspectRatio() {
  const engine::Vec2 screen = engine::UiScreen::Size();
  fittedTo_ = screen;
  auto* scaler = GetComponent<engine::CanvasScaler>();
  if (!scaler || screen.x <= 0 || screen.y <= 0) return;
  const float ratio = screen.x / screen.y;
  scaler->matchWidthOrHeight = inverseScale ? InverseScale(kPortraitShape, ratio) : Scale(kPortraitShape, ratio);
}

void FitCameraWidth::Update() {
  auto* camera = GetComponent<engine::Camera>();
  if (camera && camera->aspect() != fittedShape_) CalculateCameraSize();
}

void FitCameraWidth::CalculateCameraSize() {
  auto* camera = GetComponent<engine::Camera>();
  if (!camera) return;
  const float aspect = camera->aspect();
  fittedShape_ = aspect;
  // Aspect is width over height, so half the width divided by it gives half the height: 5.4 /
  // 0.5625 = 9.6, while at 0.75 it is 7.2 and a minimum of 9.6 would win.
  if (aspect > 0) camera->orthographicSize = std::max(CameraWidth / aspect, minimumOrthographicSize);
}

void FitCameraWidth::CalculateCameraSize(LevelSize size) {
  switch (size) {
    case LevelSize::Small:
      CameraWidth = smallSizeWidth;
      break;
    case LevelSize::Medium:
      CameraWidth = mediumSizeWidth;
      break;
    case LevelSize::Large:
      CameraWidth = largeSizeWidth;
      break;
  }
  CalculateCameraSize();
}

void RegisterScreenShapeFitComponents() {
  using engine::Registry::Register;
  Register<CanvasScalerMatchToAspectRation>("CanvasScalerMatchToAspectRation")
      .Field("inverseScale", &CanvasScalerMatchToAspectRation::inverseScale);
  Register<FitCameraWidth>("FitCameraWidth")
      .Field("CameraWidth", &FitCameraWidth::CameraWidth)
      .Field("minimumOrthographicSize", &FitCameraWidth::minimumOrthographicSize);
}

}  // namespace game
