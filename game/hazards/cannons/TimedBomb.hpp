#pragma once
// A bomb with a clock: a contact (of something on `triggerMask`) starts a countdown of
// `timeToExplode` seconds that ticks once a second at a rising pitch; then its Bomb goes off
// (the bomb stays), it rests for `timeToWait` seconds and arms itself again. Contacts while it
// counts down or rests are ignored.
//
// Template settings: "timeToExplode", "timeToWait", "triggerMask" (every layer when not
// given), "BombAnimator" (triggers "Explode", "DeActivate", "Activate"), "sonarParticles" (the
// ring showing the blast's reach while armed), "explosionParticles", "tickSound", "EMPsR"
// (hidden at creation). The Bomb sits on the same object.
#include "engine/core/Component.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Animator;
class AudioSource;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Bomb;

class TimedBomb : public engine::Component {
 public:
  float timeToExplode = 3;
  float timeToWait = 2;
  engine::LayerMask triggerMask = engine::LayerMask::All();
  engine::Ref<engine::Animator> BombAnimator;
  engine::Ref<engine::ParticleSystem> sonarParticles;
  engine::Ref<engine::ParticleSystem> explosionParticles;
  engine::Ref<engine::AudioSource> tickSound;
  engine::Ref<engine::SpriteRenderer> EMPsR;

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  // Whether a countdown (or the rest after it) runs.
  bool counting() const { return counting_; }

 private:
  engine::Routine Countdown();
  Bomb* bomb = nullptr;
  engine::RoutineHandle countdown_;
  bool counting_ = false;
};

}  // namespace game
