#pragma once
// A frozen robber: a block of ice held together from shards (FrozenShard children on fixed
// joints). Freezer jets push it along; touching a freezer (tag FREEZE) pushes it too, and so
// does anything on layer 16 (other frozen bodies), but anything else it hits shatters it: the
// shatter effect plays, the shards fly apart and its whole picture goes. It is removed once no
// shard is left.
//
// Template settings: "FreezeExplosionParticles" (template of the shatter effect),
// "wholePicture" (the child drawing the whole frozen robber, removed when it shatters).
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Resources.hpp"

namespace engine {
class GameObject;
class Rigidbody2D;
struct Collision2D;
}  // namespace engine

namespace game {

class FrozenDude : public engine::Component {
 public:
  static constexpr int kUnshatteringLayer = 16;

  engine::TemplateRef FreezeExplosionParticles;
  engine::Ref<engine::GameObject> wholePicture;
  engine::Rigidbody2D* rig = nullptr;  // taken at creation

  void Awake() override;
  void Update() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  // Lets every shard go and switches the body's own collider off.
  void Shatter();
  void disableCollisions();
  bool shattered() const { return shattered_; }

 private:
  bool shattered_ = false;
};

}  // namespace game
