/*
 * Separates a particle effect from its parent so that it can go on by itself. Awake caches the
 * ParticleSystem that the other methods act on, and they cope with its absence. DetachAfter
 * reaches the same stop and detach steps through a coroutine.
 */
#include "game/hazards/ParticleSystemDetacher.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace game {

void ParticleSystemDetacher::Awake() { particleSystem = GetComponent<engine::ParticleSystem>(); }

void ParticleSystemDetacher::PlayParticles() {
  if (particleSystem) particleSystem->Play();
}

void ParticleSystemDetacher::PlayParticlesIfNotPlaying() {
  if (particleSystem && !particleSystem->isPlaying()) particleSystem->Play();
}

void ParticleSystemDetacher::StopParticles() {
  if (particleSystem) particleSystem->Stop();
}

void ParticleSystemDetacher::DetachParticles() {
  // Leaves the parent first, so that destroying the parent no longer takes the effect along.
  transform().SetParent(nullptr, true);
  if (playAfterDetach) PlayParticles();
  if (destroyAfterDetach) {
    const float duration = particleSystem ? particleSystem->duration : 0.0f;
    // A non-finite duration cannot serve as a delay, so such an effect is not scheduled for
    // destruction.
    if (std::isfinite(duration))
      engine::Destroy(&gameObject(), duration);
    else
      engine::Log::Warning("ParticleSystemDetacher on '" + gameObject().name() +
                           "': the effect emits for ever, so it stays until the level is unloaded");
  }
}

void ParticleSystemDetacher::DetachAfter(float seconds) { detachSequence = StartCoroutine(DetachSequence(seconds)); }

engine::Routine ParticleSystemDetacher::DetachSequence(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  // Stopping comes first because DetachParticles starts the system again when playAfterDetach is
  // set; the reverse order would silence it.
  StopParticles();
  DetachParticles();
}

}  // namespace game
