#pragma once
// An orthographic camera: it shows 2 × orthographicSize world units from bottom to top,
// and as much across as the screen's aspect ratio gives, centred on its object's x and y.
//
// Screen coordinates are pixels with the origin at the BOTTOM-LEFT (as Input gives them);
// viewport coordinates run from (0, 0) bottom-left to (1, 1) top-right.
//
// Camera::main() is the first enabled camera on an active object tagged "MainCamera" (the
// tag must be declared in content/project.json's "tags"), or failing that the first enabled
// camera.
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Draw.hpp"

namespace engine {

class RenderTexture;
class World;

enum class CameraClearFlags { SolidColor, Nothing };

class Camera final : public Component {
 public:
  float orthographicSize = 5;  // half the visible height, world units
  Color backgroundColor{0.192f, 0.302f, 0.475f, 1.0f};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  float depth = 0;  // cameras draw in order of depth, lowest first
  LayerMask cullingMask = LayerMask::All();
  // Draw into this picture instead of the screen (a UI raw image can show it).
  std::shared_ptr<RenderTexture> targetTexture;

  // The picture this camera draws into, in pixels: the target texture or the screen.
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;  // width / height
  // Half the visible width in world units.
  float orthographicHalfWidth() const { return orthographicSize * aspect(); }

  // Screen pixel point (z: distance in front of the camera) to world; z of the result is
  // the camera's z + screen.z.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // World point to screen pixels; z of the result is world z − the camera's z.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  // The visible world rectangle (the camera unrotated).
  RectF WorldRect() const;
  // Screen pixels per world unit.
  float PixelsPerUnit() const;
  // World x-y to screen pixels as one affine map.
  Affine2D WorldToScreenMatrix() const;

  static Camera* main();
  // Every enabled camera of the current world on an active object, by depth.
  static std::vector<Camera*> allCameras();
  static std::vector<Camera*> allCameras(const World& world);
};

}  // namespace engine
