#pragma once
// A jelly block: robbers sliding through it go slower (DecreasesSpeed) or faster by effectValue
// (0.5: half or one and a half times their speed), chew the jelly while inside (the bool
// "JelloEating" of the animator below the robber) and make it splash as they enter. It counts
// the robbers inside for the start platform. A robber is told apart by its layer, "Robber";
// the block's collider may be solid or a trigger (a trigger lets the robber through without
// a push).
//
// Template settings: "DecreasesSpeed", "effectValue", "splashClips" (played on the AudioSource
// on the same object), "numberOfRobbersInside", "splashParticles" (a particle system of the
// jelly, played as a robber enters).
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Resources.hpp"
#include "game/level/robbers/IJellyProp.hpp"

namespace engine {
class AudioSource;
class Collider2D;
class GameObject;
class ParticleSystem;
struct Collision2D;
}  // namespace engine

namespace game {

class JellyProp : public engine::Component, public IJellyProp {
 public:
  static constexpr std::string_view jellyTrigger = "JelloEating";

  bool DecreasesSpeed = false;
  float effectValue = 0.5f;
  std::vector<engine::SoundRef> splashClips;
  int numberOfRobbersInside = 0;
  // A splash played each time a robber enters (optional).
  engine::Ref<engine::ParticleSystem> splashParticles;

  void Awake() override;
  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionExit2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

  int NumberOfRobbersInside() const override { return numberOfRobbersInside; }

 private:
  void Enter(engine::GameObject& other);
  void Exit(engine::GameObject& other);
  bool IsRobber(const engine::GameObject& other) const;
  engine::AudioSource* splashAudio = nullptr;
  int robberLayer = -1;
};

}  // namespace game
