#pragma once
// One energy bolt of a blaster. Its position is its tail; it grows along its up direction at
// `speed` until it is as long as asked, then flies. Rays across its width find what its head
// meets (mask): a robber or crate with a LaserEffector is burnt, and an obstacle cuts the bolt
// short, so the bolt sinks into it and is gone when its tail gets there.
//
// Template settings: "raysCount" (2 or more), "mask", "startParticles" (muzzle flash),
// "endParticles" (sparks at the head), both ParticleSystemDetacher. A SpriteRenderer (Sliced,
// pivot at the bottom middle: the tail) and a kinematic Rigidbody2D on the same object.
#include "engine/core/Component.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ParticleSystemDetacher;

class BlasterProjectile : public engine::Component {
 public:
  int raysCount = 3;
  engine::LayerMask mask;
  engine::Ref<ParticleSystemDetacher> startParticles;
  engine::Ref<ParticleSystemDetacher> endParticles;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  // Called by the blaster right after making the bolt.
  void Initialize(float length, float speed);

  float length() const { return rayLength; }
  float targetLength() const { return targetLength_; }

 private:
  void Finish(engine::Collider2D* obstacle);
  engine::SpriteRenderer* spriteRenderer = nullptr;
  engine::Rigidbody2D* rigidbody = nullptr;
  float targetLength_ = 0;
  float rayLength = 0;
  float speed_ = 0;
  bool finished_ = false;
};

}  // namespace game
