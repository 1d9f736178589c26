#pragma once
// One flying piece of a dead robber: it bleeds when it hits something hard enough.
//
// Piece template settings: "bloodParticles" (path to a ParticleSystem of the piece),
// "collisionSpeedThreshold" (units per second).
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class ParticleSystem;
struct Collision2D;
}  // namespace engine

namespace game {

class RobberSlicedPart : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> bloodParticles;
  float collisionSpeedThreshold = 2.0f;

  // Plays the blood when the contact's relative speed is above the threshold.
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace game
