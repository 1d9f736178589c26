/*
 * Runs an acid spray and its sounds, and passes on what the drops hit. A continuous pipe is set
 * going once in Start; otherwise Update starts burst after burst, each with a LoopSound coroutine
 * that fades the loop in and out beside it. Hits arrive separately through OnParticleCollision,
 * which either pushes a robber or makes a splash.
 */
#include "game/hazards/machines/ToxicPipe.hpp"

#include <algorithm>
#include <limits>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "game/level/robbers/RobberStateManager.hpp"

namespace game {

using engine::Vec2;

void ToxicPipe::Awake() {
  collisionEvents.clear();
  if (!part) part = GetComponent<engine::ParticleSystem>();
  robberLayer = engine::Layers::NameToLayer("Robber");
}

void ToxicPipe::Start() {
  engine::ParticleSystem* spray = part.get();
  if (spray) spray->startSpeed = engine::MinMax(FloodStrenght);
  if (ContinuousFlood) {
    if (spray) {
      spray->loop = true;
      spray->duration = std::numeric_limits<float>::infinity();
    }
    if (engine::AudioSource* sound = startAcidAudio.get()) sound->Play();
    if (engine::AudioSource* sound = acidLoopAudio.get()) {
      sound->volume = 1;
      sound->Play();
    }
    if (spray) spray->Play();
  } else if (spray) {
    spray->loop = false;  // each burst stops by itself
    spray->duration = FloodDuration;
  }
}

// With FloodDuration 2 and FloodInterval 2 the countdown starts at 4 and covers burst and pause,
// so isFlooding stays true through both. The frame that finds it at zero or less only clears the
// flag; the next one starts the new burst.
void ToxicPipe::Update() {
  if (ContinuousFlood) return;
  if (!isFlooding) {
    if (engine::ParticleSystem* spray = part.get()) spray->Play();
    if (engine::AudioSource* sound = startAcidAudio.get()) sound->Play();
    // Ends a sound routine still running from the last burst, so that two never set the same
    // volume.
    StopCoroutine(loopSound);
    loopSound = StartCoroutine(LoopSound());
    remainingTime = FloodDuration + FloodInterval;
    isFlooding = true;
  } else if (remainingTime <= 0) {
    isFlooding = false;
  }
  remainingTime -= engine::Time::deltaTime();
}

engine::Routine ToxicPipe::LoopSound() {
  engine::AudioSource* sound = acidLoopAudio.get();
  if (!sound) co_return;
  // The source may be destroyed while the routine waits, so after a wait it is reached through
  // this reference and tested first.
  const engine::Ref<engine::AudioSource> keep(sound);
  const float fade = std::max(loopVolumeTime, 0.0f);
  // Without a fade the volume starts full, and both fade loops are skipped, which also avoids
  // dividing by zero.
  sound->volume = fade > 0 ? 0 : 1;
  sound->Play();
  for (float elapsed = 0; fade > 0 && elapsed <= fade;) {
    elapsed += engine::Time::deltaTime();
    if (keep) keep->volume = std::min(elapsed / fade, 1.0f);
    co_await engine::NextFrame();
  }
  if (keep) keep->volume = 1;
  // Both fades fit inside the burst: 2 seconds with fades of 0.3 leave 1.4 at full volume. A burst
  // shorter than two fades gets no wait.
  co_await engine::WaitForSeconds(std::max(FloodDuration - 2 * fade, 0.0f));
  for (float elapsed = 0; fade > 0 && elapsed <= fade;) {
    elapsed += engine::Time::deltaTime();
    if (keep) keep->volume = std::max(1 - elapsed / fade, 0.0f);
    co_await engine::NextFrame();
  }
  if (keep) keep->Stop();
}

void ToxicPipe::OnParticleCollision(engine::GameObject& other, engine::Vec3 /*particleVelocity*/) {
  engine::ParticleSystem* spray = part.get();
  if (!spray) return;
  spray->GetCollisionEvents(other, collisionEvents);
  if (other.layer() != robberLayer) {
    Splash(collisionEvents);
    return;
  }
  auto* robber = other.GetComponent<RobberStateManager>();
  // The object hit may be a part below the robber's main object, so its parents are searched too.
  if (!robber) robber = other.GetComponentInParent<RobberStateManager>();
  if (!robber) return;
  Vec2 push{0, 0};
  // The drops add up rather than average: three at velocity (2, 0) push by (1.8, 0).
  for (const engine::ParticleCollisionEvent& e : collisionEvents) push += e.velocity.xy() * kPushShare;
  robber->onToxicEnter(push);
}

void ToxicPipe::Splash(const std::vector<engine::ParticleCollisionEvent>& events) {
  engine::ParticleSystem* burst = splash.get();
  if (!burst || events.empty() || splashCount <= 0) return;
  // One splash per object and step, at the first drop's landing place.
  burst->transform().SetPosition(events.front().intersection);
  burst->Emit(splashCount);
}

}  // namespace game
