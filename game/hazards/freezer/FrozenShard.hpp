#pragma once
// One shard of a frozen robber: a small body held to the block by a fixed joint, its capsule
// collider off while it is held. Let go, it gets its collider and an outward kick of 5 from the
// block's centre, and it melts away `lifetime` seconds later (0: it stays until it leaves the
// view).
//
// Template settings: "lifetime". The FixedJoint2D, CapsuleCollider2D and Rigidbody2D sit on the
// same object.
#include "engine/core/Component.hpp"

namespace engine {
class CapsuleCollider2D;
class FixedJoint2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

class FrozenShard : public engine::Component {
 public:
  float lifetime = 0;

  void Awake() override;

  void DisconnectShard();
  void AddExplosiveForce();
  bool disconnected() const { return disconnected_; }

 private:
  engine::FixedJoint2D* joint = nullptr;
  engine::CapsuleCollider2D* coll = nullptr;
  engine::Rigidbody2D* rig = nullptr;
  bool disconnected_ = false;
};

}  // namespace game
