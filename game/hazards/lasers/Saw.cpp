/*
 * Spins the blade each frame and keeps at most one grinding coroutine running. Contacts only
 * refill grinderSoundTimer, which that coroutine drains, so repeated hits prolong the sound
 * instead of restarting it.
 */
#include "game/hazards/lasers/Saw.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Random.hpp"

namespace game {

void Saw::Update() {
  if (engine::Transform* blade = rotationTransform.get())
    blade->Rotate({0, 0, rotationSpeed * engine::Time::deltaTime()});
}

void Saw::OnCollisionEnter2D(const engine::Collision2D&) {
  grinderSoundTimer = kGrindTime;
  if (!soundSequence.Running()) soundSequence = StartCoroutine(Grind());
}

engine::Routine Saw::Grind() {
  if (engine::AudioSource* sound = grinderSound.get(); sound && !sound->isPlaying()) {
    sound->SetTime(engine::Random::Side::Range(0.0f, sound->clipLength()));  // no draw from play's stream
    sound->Play();
  }
  while (grinderSoundTimer > 0) {
    grinderSoundTimer -= engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  // The reference is resolved again because the source may have been destroyed while the loop
  // waited.
  if (engine::AudioSource* sound = grinderSound.get()) sound->Stop();
}

}  // namespace game
