/*
 * Keeps a shard passive until DisconnectShard releases it, once: joint off, collider on, kick
 * outward, then timed removal. The joint goes first so that the kick moves the shard alone and
 * does not pull on the block.
 */
#include "game/hazards/freezer/FrozenShard.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics2D.hpp"

namespace game {

void FrozenShard::Awake() {
  joint = GetComponent<engine::FixedJoint2D>();
  coll = GetComponent<engine::CapsuleCollider2D>();
  rig = GetComponent<engine::Rigidbody2D>();
  if (coll) coll->SetEnabled(false);
}

void FrozenShard::DisconnectShard() {
  if (disconnected_) return;
  disconnected_ = true;
  if (joint) joint->SetEnabled(false);
  if (coll) coll->SetEnabled(true);
  AddExplosiveForce();
  if (lifetime > 0) engine::Destroy(&gameObject(), lifetime);
}

void FrozenShard::AddExplosiveForce() {
  if (!rig) return;
  // Outward from the block's centre as the world sees it (the block may lie at any angle).
  const engine::Transform* block = transform().parent();
  const engine::Vec2 from = block ? block->position().xy() : engine::Vec2{0, 0};
  const engine::Vec2 out = (transform().position().xy() - from).Normalized();
  // With the block at (2, 1) and the shard at (2, 3), out is (0, 1) and the impulse (0, 5); a
  // shard further out gets no stronger kick.
  rig->AddForce(out * 5.0f, engine::ForceMode2D::Impulse);
}

}  // namespace game
