/*
 * Carries the crown from pickup through its carrier's death to its replacement. A touch goes from
 * OnTriggerEnter2D to the robber's CollectableManager, which calls back OnCollected if its slot is
 * free. Detach then starts the tween that drives RunAway, whose last step schedules RespawnCrown,
 * and the new copy grows in through Respawned. Detach leaves collected set, so a crown flying off
 * cannot be picked up again.
 */
#include "game/level/finish/CrownController.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/Tween.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/level/finish/CollectableManager.hpp"

namespace game::Collectable {

using engine::Vec3;

void CrownController::Awake() {
  spawnPosition = transform().position();
  if (!crownSpriteRenderer) crownSpriteRenderer = GetComponentInChildren<engine::SpriteRenderer>(true);
}

void CrownController::OnTriggerEnter2D(engine::Collider2D& other) {
  if (Collected()) return;
  CollectableManager* manager = other.gameObject().GetComponent<CollectableManager>();
  // The touched collider may sit on another object than the manager, so the object holding its
  // rigidbody is tried next.
  if (!manager && other.attachedRigidbody()) manager = other.attachedRigidbody()->GetComponent<CollectableManager>();
  if (manager) manager->Collect(*this);
}

void CrownController::OnCollected(CollectableManager& manager) {
  if (engine::AudioSource* sound = collectSound.get()) sound->Play();
  transform().SetParent(manager.Slot(), true);
  // Must follow SetParent: the local position is relative to the new parent, so zero puts the
  // crown exactly on the slot.
  transform().SetLocalPosition(Vec3::Zero());
  collected = true;
}

void CrownController::Detach() {
  // Leaves the robber's tree first, so the flight no longer depends on what becomes of the robber.
  transform().SetParent(nullptr, true);
  deathPosition = transform().position();
  engine::Tween::Value(gameObject(), 0.0f, 1.0f, RunAwayTime, [this](float v) { RunAway(v); });
}

void CrownController::RunAway(float value) {
  // With the default settings, value 0.5 gives an offset of (1.5, 4, 0), scale 2.5 and alpha 0.5;
  // value 1 gives (3, 8, 0), scale 4 and alpha 0.
  transform().SetPosition(Vec3::Lerp(deathPosition, deathPosition + deathOffset, value));
  transform().SetLocalScale(Vec3::One() + deathScale * value);
  SetAlpha(1.0f - value);
  // The respawn hangs on the tween passing exactly 1 as its final value; a tween that stopped
  // short would leave the crown invisible and never replaced.
  if (value == 1.0f) Invoke([this] { RespawnCrown(); }, RespawnDelay, "RespawnCrown");
}

void CrownController::RespawnCrown() {
  engine::GameObject* fresh = engine::Instantiate(gameObject(), spawnPosition, engine::Quat::Identity());
  if (fresh) {
    if (auto* crown = fresh->GetComponent<CrownController>()) crown->Respawned();
  }
  engine::Destroy(&gameObject());
}

void CrownController::Respawned() {
  gameObject().SetName("Crown");
  transform().SetLocalScale(Vec3::Zero());
  if (engine::ParticleSystem* particles = respawnParticles.get()) particles->Play();
  if (engine::AudioSource* sound = respawnSound.get()) sound->Play();
  collectable = false;
  // OutBack overshoots its target, so the crown swells a little past full size before it settles
  // at scale 1.
  engine::Tween::Value(gameObject(), 0.0f, 1.0f, SpawnTime, [this](float v) {
    SpawnScale(v);
  }).SetEase(engine::Ease::OutBack);
}

void CrownController::SpawnScale(float value) {
  transform().SetLocalScale(Vec3::One() * value);
  SetAlpha(value);
  if (value >= 0.8f) collectable = true;
}

void CrownController::SetAlpha(float alpha) {
  if (engine::SpriteRenderer* sprite = crownSpriteRenderer.get()) sprite->SetAlpha(alpha);
}

}  // namespace game::Collectable
