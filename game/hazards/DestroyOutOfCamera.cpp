/*
 * Destroys its object once it passes a limit of one and a half times the view's size, using the
 * camera that was main at Awake.
 */
#include "game/hazards/DestroyOutOfCamera.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"

namespace game {

namespace {
constexpr float kMargin = 1.5f;
}

void DestroyOutOfCamera::Awake() { camera = engine::Camera::main(); }

bool DestroyOutOfCamera::IsOutside(const engine::Camera& camera, engine::Vec2 point) {
  // With orthographicSize 10 and aspect 0.5 the limits are 15 for y and 7.5 for x.
  const float a = camera.orthographicSize * kMargin;
  return std::fabs(point.x) > a * camera.aspect() || std::fabs(point.y) > a;
}

void DestroyOutOfCamera::Update() {
  const engine::Camera* view = camera.get();
  if (!view) return;
  if (IsOutside(*view, transform().position().xy())) engine::Destroy(&gameObject());
}

}  // namespace game
