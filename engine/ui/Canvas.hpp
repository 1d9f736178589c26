#pragma once
// Canvases (the roots of UI trees drawn over the game), their scaling to the screen, and
// canvas groups (fading and switching off input for a whole branch).
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/UiTypes.hpp"

namespace engine {

class World;

// The screen the UI lays out on: its size in pixels and its safe area (the part not covered
// by a notch or rounded corners). On the desktop the safe area is the whole screen. The
// EventSystem of the current world keeps them; without one the size is 540 x 960.
namespace UiScreen {
Vec2 Size();
// In screen pixels, origin bottom-left.
UiRect SafeArea();
// The safe area as anchors of the canvas (0..1), for fitting a panel into it.
UiRect SafeAreaAnchors();
}  // namespace UiScreen

enum class RenderMode : std::uint8_t { ScreenSpaceOverlay };

// A UI root drawn over the world. Root canvases cover the whole screen; a canvas inside
// another is laid out like any element and draws with its parent unless overrideSorting.
// Canvases draw in sortingOrder (higher on top), equal orders in creation order.
class Canvas final : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  bool overrideSorting = false;  // a nested canvas with its own sortingOrder
  // The scale used when the object has no CanvasScaler.
  float scaleFactorSetting = 1.0f;

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // No enabled Canvas above it.
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // The order it draws and is hit in: its own when root or overriding, else its parent's.
  int effectiveSortingOrder() const;
  // The canvas size in canvas units (screen size / scale) for a root canvas.
  Vec2 canvasSize() const;
};

// Scales a canvas with the screen. With ScaleWithScreenSize:
//   scale = 2 ^ lerp(log2(screenW / refW), log2(screenH / refH), matchWidthOrHeight)
// so match 0 keeps the reference width across the screen, 1 the reference height.
class CanvasScaler final : public Component {
 public:
  enum class ScaleMode : std::uint8_t { ConstantPixelSize, ScaleWithScreenSize };
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;  // 0 width .. 1 height
  float scaleFactor = 1;         // ConstantPixelSize

  float CurrentScale(Vec2 screenSize) const;
  static float ScaleFor(Vec2 screenSize, Vec2 referenceResolution, float match);
};

// Fades and gates a branch of the UI. Effective values multiply (alpha) or AND (the flags)
// down the hierarchy, stopping at a group with ignoreParentGroups. Disabled groups count
// as absent.
class CanvasGroup final : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
// The combined canvas-group state at an object (its own groups and those above it).
GroupState EffectiveGroupState(const GameObject& object);

// Fits its RectTransform to the screen's safe area (anchors follow the safe area, offsets
// zero). Put it on a full-screen panel under a root canvas.
class SafeAreaFitter final : public Component {
 public:
  void Apply();
  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }
};

}  // namespace engine
