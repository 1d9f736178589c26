#pragma once
// A shell that goes off (its Bomb, once) as soon as its collider overlaps anything its
// contact filter accepts: a wall, a robber.
//
// Template setting: "contactFilter". The Bomb sits on the same object.
#include <array>

#include "engine/physics/PhysicsTypes.hpp"
#include "game/hazards/cannons/CannonProjectile.hpp"

namespace game {

class Bomb;

class ExplosiveProjectile : public CannonProjectile {
 public:
  engine::ContactFilter2D contactFilter;

  void Awake() override;
  void FixedUpdate() override;

 private:
  Bomb* bomb = nullptr;
  std::array<engine::Collider2D*, 1> results{};
};

}  // namespace game
