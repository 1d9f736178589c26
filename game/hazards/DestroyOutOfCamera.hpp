#pragma once
// Removes debris that has flown far off screen: each frame, an object more than 1.5 × the main
// camera's half-height away from the world origin vertically (or that × the aspect ratio
// horizontally) is destroyed. The camera is assumed centred on the origin.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Camera;
}

namespace game {

class DestroyOutOfCamera : public engine::Component {
 public:
  // The main camera, taken at creation.
  engine::Ref<engine::Camera> camera;

  void Awake() override;
  void Update() override;
  // Whether a world point lies beyond the limits of `camera`.
  static bool IsOutside(const engine::Camera& camera, engine::Vec2 point);
};

}  // namespace game
