#pragma once
// The crown: a robber that touches it carries it; if that robber reaches the finish the run
// counts the crown, if it dies the crown flies off (0.4 s), and 0.1 s later a fresh copy
// grows in at the crown's place (0.3 s, ease-out-back).
//
// Crown template: a trigger collider on the crown's object (any layer robbers meet, e.g.
// "Collectables"), and the settings "collectSound" (path to an AudioSource), "respawnParticles"
// (path to a ParticleSystem), "respawnSound" (path to an AudioSource played as a fresh crown grows
// in; keep it off the crown's own source, which the collect sound uses), "crownSpriteRenderer" (path; null: the first
// sprite renderer of the crown), "deathOffset" (default [3, 8, 0]), "deathScale" (default [3, 3, 3]).
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "game/level/finish/CollectableElement.hpp"

namespace engine {
class AudioSource;
class Collider2D;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace game::Collectable {

class CrownController : public CollectableElement {
 public:
  static constexpr float RunAwayTime = 0.4f;
  static constexpr float RespawnDelay = 0.1f;
  static constexpr float SpawnTime = 0.3f;

  // --- settings ---
  engine::Ref<engine::AudioSource> collectSound;
  engine::Ref<engine::ParticleSystem> respawnParticles;
  engine::Ref<engine::AudioSource> respawnSound;
  engine::Ref<engine::SpriteRenderer> crownSpriteRenderer;
  engine::Vec3 deathOffset{3, 8, 0};
  engine::Vec3 deathScale{3, 3, 3};

  // --- state ---
  bool collected = false;
  // Cleared while a respawned crown grows in; nothing reads it.
  bool collectable = true;
  engine::Vec3 spawnPosition;
  engine::Vec3 deathPosition;

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  bool Collected() const override { return collected; }
  void OnCollected(CollectableManager& manager) override;
  void Detach() override;

  // The fly-off at `value` (0 to 1); at exactly 1 the respawn is scheduled.
  void RunAway(float value);
  // Replaces this crown by a fresh copy at its place.
  void RespawnCrown();
  // Starts the grow-in of a fresh crown.
  void Respawned();
  void SpawnScale(float value);

 private:
  void SetAlpha(float alpha);
};

}  // namespace game::Collectable
