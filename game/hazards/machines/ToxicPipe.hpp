#pragma once
// A pipe that sprays acid, in bursts or without pause. Acid drops that reach a robber (an
// object on the layer named "Robber") kill it and push its remains along the spray; drops
// that land anywhere else splash there.
//
// The pipe sits on the object of its spray's particle system (collisions on, reported), whose
// hits it hears. Template settings: "part" (the spray; the one on this object when left out),
// "FloodDuration", "FloodInterval", "FloodStrenght" (the drops' start speed),
// "ContinuousFlood", "startAcidAudio", "acidLoopAudio", "loopVolumeTime" (seconds of the loop
// sound's fade in and of its fade out), "splash" (a world-space particle system that shows
// drops bursting where they land; may be left out), "splashCount" (drops of one splash).
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace engine {
class AudioSource;
}

namespace game {

class ToxicPipe : public engine::Component, public engine::ParticleCollisionReceiver {
 public:
  engine::Ref<engine::ParticleSystem> part;
  float FloodDuration = 2;
  float FloodInterval = 2;
  float FloodStrenght = 6;
  bool ContinuousFlood = false;
  engine::Ref<engine::AudioSource> startAcidAudio;
  engine::Ref<engine::AudioSource> acidLoopAudio;
  float loopVolumeTime = 0.3f;
  engine::Ref<engine::ParticleSystem> splash;
  int splashCount = 3;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnParticleCollision(engine::GameObject& other, engine::Vec3 particleVelocity) override;

  bool IsFlooding() const { return isFlooding; }

  // How hard acid pushes what is left of a robber: this much of the drops' velocity.
  static constexpr float kPushShare = 0.3f;

 private:
  engine::Routine LoopSound();
  void Splash(const std::vector<engine::ParticleCollisionEvent>& events);

  bool isFlooding = false;
  float remainingTime = 0;
  std::vector<engine::ParticleCollisionEvent> collisionEvents;
  engine::RoutineHandle loopSound;
  int robberLayer = -1;
};

}  // namespace game
