#pragma once
// A cannonball that bounces off walls at the speed it was fired with, for as long as it is on
// screen, and crushes every robber it touches without slowing down.
//
// Template settings: "hitAudioSource" (played on each kill), "collisionMask" (the layers it
// bounces on). Its collider is a trigger CircleCollider2D; its body is kinematic.
#include "engine/core/Layers.hpp"
#include "engine/core/Object.hpp"
#include "game/hazards/cannons/CannonProjectile.hpp"

namespace engine {
class AudioSource;
}

namespace game {

class BouncyProjectile : public CannonProjectile {
 public:
  engine::Ref<engine::AudioSource> hitAudioSource;
  engine::LayerMask collisionMask;

  void Initialize(float speed) override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  float speed() const { return speed_; }

 private:
  float speed_ = 0;
  float colliderRadius_ = 0;
};

}  // namespace game
