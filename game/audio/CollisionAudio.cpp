/*
 * Looks up the AudioSource beside it once, in Awake, and plays it at each collision start; without
 * one it logs a warning and stays silent.
 */
#include "game/audio/CollisionAudio.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/platform/Log.hpp"

namespace game {

void CollisionAudio::Awake() {
  source_ = GetComponent<engine::AudioSource>();
  if (!source_) engine::Log::Warning("CollisionAudio on '" + gameObject().name() + "' has no AudioSource beside it");
}

void CollisionAudio::OnCollisionEnter2D(const engine::Collision2D&) {
  if (engine::AudioSource* s = source_.get()) s->Play();
}

}  // namespace game
