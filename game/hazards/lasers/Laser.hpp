#pragma once
// A fixed laser that burns: its beam runs from laserOrigin along the origin's up direction to
// the first collider of raycastMask (100 units with none), and every physics step it burns up
// to five robbers touching the beam (RobberStateManager.onDead with FIRE).
//
// Template settings:
//   "laserWidth":  the beam's width in world units
//   "laserOrigin": path to the beam's start (the beam runs along its up direction)
//   "raycastMask": layer names: what stops the beam and what it burns
//   "beamSprite":  path to the beam's sprite renderer (Sliced or Tiled, centre pivot): placed
//                  halfway along the beam and sized (laserWidth, length) every step
#include <array>

#include "engine/core/Component.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/PhysicsTypes.hpp"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class Laser : public engine::Component {
 public:
  static constexpr float kNoHitLength = 100;
  static constexpr int kMaxBurnt = 5;

  // --- settings ---
  float laserWidth = 0.3f;
  engine::Ref<engine::Transform> laserOrigin;
  engine::LayerMask raycastMask = engine::LayerMask::All();
  engine::Ref<engine::SpriteRenderer> beamSprite;

  // --- state ---
  std::array<engine::RaycastHit2D, kMaxBurnt> hits{};
  float distance = 0;  // the beam's length at the last step

  void FixedUpdate() override;
};

}  // namespace game
