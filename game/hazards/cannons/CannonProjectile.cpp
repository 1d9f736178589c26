/*
 * Looks up the body and collider in Awake, which must run before Initialize, since without a body
 * no velocity is set.
 */
#include "game/hazards/cannons/CannonProjectile.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace game {

void CannonProjectile::Awake() {
  rigidbody = GetComponent<engine::Rigidbody2D>();
  collider = GetComponent<engine::Collider2D>();
}

void CannonProjectile::Initialize(float speed) {
  if (!rigidbody) return;
  // On an object turned 90 degrees, speed 5 gives (0, 5).
  rigidbody->SetVelocity(transform().right().xy() * speed);
}

}  // namespace game
