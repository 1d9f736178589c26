/*
 * Runs the bomb's cycle as one coroutine: count down, explode, rest, arm again. Awake finds the
 * Bomb and sizes the ring, a contact starts Countdown, and counting_ stays true until the
 * routine's end, so cycles cannot overlap.
 */
#include "game/hazards/cannons/TimedBomb.hpp"

#include <cmath>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/Animation.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/hazards/cannons/Bomb.hpp"

namespace game {

void TimedBomb::Awake() {
  // Comes before the Bomb check, so it is hidden even when there is no Bomb.
  if (engine::SpriteRenderer* emp = EMPsR.get()) emp->SetEnabled(false);
  bomb = GetComponent<Bomb>();
  if (!bomb) {
    engine::Log::Warning("TimedBomb on '" + gameObject().name() + "' has no Bomb: it never goes off");
    return;
  }
  // The ring pulses out to where the blast reaches.
  if (engine::ParticleSystem* sonar = sonarParticles.get())
    sonar->startSize = engine::MinMax(bomb->explosionRadius * 2 / 3);
}

void TimedBomb::OnTriggerEnter2D(engine::Collider2D& other) {
  if (counting_ || !bomb || !triggerMask.Contains(other.gameObject().layer())) return;
  counting_ = true;
  countdown_ = StartCoroutine(Countdown());
}

engine::Routine TimedBomb::Countdown() {
  if (engine::Animator* animator = BombAnimator.get()) animator->SetTrigger("Explode");
  float pitch = 1;
  int previous = static_cast<int>(timeToExplode);
  int digit = previous;
  float left = timeToExplode;
  while (left > 0) {
    // With timeToExplode 3 the whole part of left falls to 2 right after the start, then to 1 and
    // 0: three ticks, at pitch 1, 2 and 3. A frame that skips several whole seconds gives one
    // tick.
    if (digit != previous) {
      if (engine::AudioSource* tick = tickSound.get()) {
        tick->pitch = pitch;
        tick->Play();
      }
      previous = digit;
      pitch += 1;
    }
    left -= engine::Time::deltaTime();
    digit = static_cast<int>(std::trunc(left));
    co_await engine::NextFrame();
  }
  // False keeps the object, which this routine needs for the rest and the rearming.
  // OnTriggerEnter2D starts it only with a Bomb present.
  bomb->Explode(false);
  if (engine::ParticleSystem* sonar = sonarParticles.get()) sonar->Stop();
  if (engine::ParticleSystem* blast = explosionParticles.get()) blast->Play();
  if (engine::Animator* animator = BombAnimator.get()) animator->SetTrigger("DeActivate");
  left = timeToWait;
  while (left > 0) {
    left -= engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  if (engine::Animator* animator = BombAnimator.get()) animator->SetTrigger("Activate");
  if (engine::ParticleSystem* sonar = sonarParticles.get()) sonar->Play();
  counting_ = false;
}

}  // namespace game
