#pragma once
// Lets a particle effect outlive the object it hangs on: detaching moves it to the top of the
// scene where it is, optionally plays it and destroys it once its particles are done.
//
// Template settings: "playAfterDetach", "destroyAfterDetach". The ParticleSystem sits on the
// same object.
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class ParticleSystem;
}

namespace game {

class ParticleSystemDetacher : public engine::Component {
 public:
  bool playAfterDetach = false;
  bool destroyAfterDetach = false;

  void Awake() override;

  void PlayParticles();
  void PlayParticlesIfNotPlaying();
  // Stops emitting; live particles finish.
  void StopParticles();
  // Unparents the effect (keeping its place), then plays and/or schedules its destruction
  // after the particle system's duration, as set.
  void DetachParticles();
  // After `seconds`: StopParticles(), then DetachParticles().
  void DetachAfter(float seconds);

  engine::ParticleSystem* particles() const { return particleSystem; }

 private:
  engine::Routine DetachSequence(float seconds);
  engine::ParticleSystem* particleSystem = nullptr;
  engine::RoutineHandle detachSequence;
};

}  // namespace game
