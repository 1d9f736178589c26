#pragma once
// What a cannon fires: a body that leaves the muzzle along its right direction. The plain
// kind kills by its template's tag (a solid collider tagged CRUSH) and is removed off screen
// by a DestroyOutOfCamera; BouncyProjectile and ExplosiveProjectile add their own rules.
// The body and collider are taken at creation.
#include "engine/core/Component.hpp"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

class CannonProjectile : public engine::Component {
 public:
  void Awake() override;
  // Called by the cannon right after making the projectile: velocity = right × speed.
  virtual void Initialize(float speed);

 protected:
  engine::Rigidbody2D* rigidbody = nullptr;
  engine::Collider2D* collider = nullptr;
};

}  // namespace game
