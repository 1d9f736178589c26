/*
 * Runs a frozen block from its first push to its removal. A collision pushes the block, leaves it
 * alone or leads to Shatter, which frees the shards, stops the block's own physics and drops the
 * picture. Update then removes the block when its last child has gone.
 */
#include "game/hazards/freezer/FrozenDude.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics2D.hpp"
#include "game/hazards/OneOffEffect.hpp"
#include "game/hazards/freezer/Freezer.hpp"
#include "game/hazards/freezer/FrozenShard.hpp"

namespace game {

void FrozenDude::Awake() { rig = GetComponent<engine::Rigidbody2D>(); }

// Counts every child, not just shards, so any other child left under the block delays its removal.
void FrozenDude::Update() {
  if (transform().childCount() == 0) engine::Destroy(&gameObject());
}

void FrozenDude::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!collision.gameObject || shattered_) return;
  engine::GameObject& other = *collision.gameObject;
  if (other.tag() == "FREEZE") {
    if (auto* freezer = other.GetComponentInParent<Freezer>())
      if (rig) rig->AddForce(freezer->getDirection());
    return;
  }
  if (other.layer() == kUnshatteringLayer) return;
  Shatter();
}

void FrozenDude::Shatter() {
  if (shattered_) return;
  shattered_ = true;
  SpawnOneOffEffect(FreezeExplosionParticles, transform().position(), transform().rotation());
  for (FrozenShard* shard : GetComponentsInChildren<FrozenShard>()) shard->DisconnectShard();
  disableCollisions();
  // The loose shards fly on their own; the empty block stays where it broke.
  if (rig) rig->SetSimulated(false);
  if (engine::GameObject* picture = wholePicture.get()) engine::Destroy(picture);
}

// Touches only this object's own colliders: the shards' capsules, just switched on by
// DisconnectShard, must stay on.
void FrozenDude::disableCollisions() {
  for (auto& c : gameObject().Components())
    if (auto* own = c->As<engine::Collider2D>()) own->SetEnabled(false);
}

}  // namespace game
