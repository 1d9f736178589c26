/*
 * Moves a ball that looks ahead each fixed step and reflects off what it would hit, while trigger
 * contacts kill robbers without touching its velocity. Initialize must supply the speed and radius
 * first; until then FixedUpdate does nothing.
 */
#include "game/hazards/cannons/BouncyProjectile.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics2D.hpp"
#include "game/level/robbers/RobberStateManager.hpp"

namespace game {

void BouncyProjectile::Initialize(float speed) {
  CannonProjectile::Initialize(speed);
  speed_ = speed;
  if (auto* circle = dynamic_cast<engine::CircleCollider2D*>(collider)) {
    const engine::Vec3 scale = transform().lossyScale();
    // The larger scale axis sets the radius: 0.5 at scale (2, 1) gives 1.
    colliderRadius_ = circle->radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
  }
}

void BouncyProjectile::FixedUpdate() {
  if (!rigidbody || speed_ <= 0) return;
  const engine::Vec2 velocity = rigidbody->velocity();
  if (velocity.x == 0 && velocity.y == 0) return;
  const engine::Vec2 from = rigidbody->position();
  // Looks only as far as the ball travels in one step: speed 5 and a step of 0.02 give 0.1.
  const float reach = speed_ * engine::Time::fixedDeltaTime();
  const engine::RaycastHit2D hit = engine::Physics2D::CircleCast(from, colliderRadius_, velocity, reach, collisionMask);
  if (!hit) return;
  // Off the wall like light off a mirror, at the speed it was fired with.
  const engine::Vec2 n = hit.normal;
  // Turns round only the part of the velocity along the normal: (3, -4) against (0, 1) becomes (3,
  // 4).
  const engine::Vec2 reflected = velocity - n * (2 * engine::Vec2::Dot(velocity, n));
  rigidbody->SetPosition(hit.centroid);
  rigidbody->SetVelocity(reflected.Normalized() * speed_);
}

void BouncyProjectile::OnTriggerEnter2D(engine::Collider2D& other) {
  auto* robber = other.gameObject().GetComponent<RobberStateManager>();
  if (!robber || robber->gameObject().DestroyRequested()) return;  // not a robber, or one already dying
  robber->onDead(DeathCause::CRUSH, engine::Vec2{0, 0}, true);
  if (engine::AudioSource* sound = hitAudioSource.get()) sound->Play();
}

}  // namespace game
