#pragma once
// Keeping world pictures and world-anchored UI right at any window size. The camera always
// shows the same height of the world; a window wider or narrower than the 9:16 reference
// shows more or less of it across.
//
// CameraCover: scales its object's sprite so it covers the whole view of the camera (the
// smaller picture side fits, the other runs over) and keeps it centred on the view. The
// level's background uses it, so no strip of the clear colour shows beside it.
//   Template settings: "camera" (path; null: the main camera).
//
// WorldAnchor: keeps a UI element of a root canvas over a point of the world, the way a
// world object would sit there: "target" (path to the object whose position is followed)
// moved by "offset" (world units). With "canvasUnitsPerWorldUnit" above 0 the element is
// also scaled so that this many canvas units of it stay one world unit long (its text keeps
// its size against the platform it labels); 0 leaves its scale alone.
//   Template settings: "target", "offset", "canvasUnitsPerWorldUnit", "camera" (path; null:
//   the main camera).
//
// KeepInsideCanvas: scales a UI element down (never up) so that its rect, with `margin` canvas
// units around it, fits inside its root canvas: a panel laid out for a 9:16 screen stays
// whole on a very wide or very tall window.
//   Template settings: "margin" (canvas units).
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

class CameraCover : public engine::Component {
 public:
  // --- settings ---
  engine::Ref<engine::Camera> camera;

  void Start() override { Fit(); }
  void LateUpdate() override { Fit(); }
  // Scales and moves the object now (when a camera and a sprite with a size are there).
  void Fit();
};

class WorldAnchor : public engine::Component {
 public:
  // --- settings ---
  engine::Ref<engine::Transform> target;
  engine::Vec2 offset;
  float canvasUnitsPerWorldUnit = 0;
  engine::Ref<engine::Camera> camera;

  void Start() override { Place(); }
  void LateUpdate() override { Place(); }
  // Moves (and scales) the element now (when a camera, a target and a root canvas are there).
  void Place();
};

class KeepInsideCanvas : public engine::Component {
 public:
  // --- settings ---
  float margin = 24;

  void Start() override { Fit(); }
  void LateUpdate() override { Fit(); }
  // Scales the element now (when it has a rect on a root canvas).
  void Fit();
};

}  // namespace game
