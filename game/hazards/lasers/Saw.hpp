#pragma once
// A spinning saw blade. It kills by its tag ("CUT") through the robber's own contact handling;
// this component spins the blade and grinds while things keep touching it.
//
// Template settings:
//   "rotationTransform": path to the part that spins (the blade)
//   "rotationSpeed":     degrees per second about the view axis; the sign gives the direction
//   "grinderSound":      path to the grinding loop's audio source
// Every solid contact that begins refills 0.25 s of grinding: the sound starts at a random
// point of its clip and stops 0.25 s after the last contact.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

namespace game {

class Saw : public engine::Component {
 public:
  static constexpr float kGrindTime = 0.25f;

  // --- settings ---
  engine::Ref<engine::Transform> rotationTransform;
  float rotationSpeed = 0;
  engine::Ref<engine::AudioSource> grinderSound;

  // --- state ---
  float grinderSoundTimer = 0;  // seconds of grinding left
  engine::RoutineHandle soundSequence;

  void Update() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  // A grinding sequence is running.
  bool IsGrinding() const { return soundSequence.Running(); }

 private:
  engine::Routine Grind();
};

}  // namespace game
