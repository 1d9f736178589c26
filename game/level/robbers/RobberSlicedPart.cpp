/*
 * Plays a piece's blood particles on impacts faster than collisionSpeedThreshold; a hit exactly at
 * the threshold plays nothing.
 */
#include "game/level/robbers/RobberSlicedPart.hpp"

#include "engine/physics/PhysicsTypes.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace game {

void RobberSlicedPart::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.relativeVelocity.Magnitude() <= collisionSpeedThreshold) return;
  if (engine::ParticleSystem* blood = bloodParticles.get()) blood->Play();
}

}  // namespace game
