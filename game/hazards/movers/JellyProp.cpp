/*
 * Changes a robber's speed and animation while it touches the jelly, and counts those inside.
 * Solid and trigger contacts lead to the same Enter and Exit, which ignore objects that are not on
 * the robber layer found in Awake.
 */
#include "game/hazards/movers/JellyProp.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Layers.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/platform/Random.hpp"
#include "engine/render/Animation.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/level/robbers/LineFollowerBehaviour.hpp"

namespace game {

void JellyProp::Awake() {
  splashAudio = GetComponent<engine::AudioSource>();
  robberLayer = engine::Layers::NameToLayer("Robber");
}

void JellyProp::Start() {
  // Turns the strength into a signed change: 0.5 becomes -0.5, so Enter sets a modifier of 0.5
  // instead of 1.5.
  if (DecreasesSpeed) effectValue = -effectValue;
}

bool JellyProp::IsRobber(const engine::GameObject& other) const {
  // A negative robberLayer means no known layer, and then nothing counts as a robber.
  return robberLayer >= 0 && other.layer() == robberLayer;
}

void JellyProp::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.gameObject) Enter(*collision.gameObject);
}

void JellyProp::OnCollisionExit2D(const engine::Collision2D& collision) {
  if (collision.gameObject) Exit(*collision.gameObject);
}

void JellyProp::OnTriggerEnter2D(engine::Collider2D& other) { Enter(other.gameObject()); }

void JellyProp::OnTriggerExit2D(engine::Collider2D& other) { Exit(other.gameObject()); }

void JellyProp::Enter(engine::GameObject& other) {
  if (!IsRobber(other)) return;
  // Set outright, not multiplied, so entering again does not compound the change.
  if (auto* follower = other.GetComponent<LineFollowerBehaviour>()) follower->SpeedModifier = 1 + effectValue;
  if (auto* animator = other.GetComponentInChildren<engine::Animator>()) animator->SetBool(jellyTrigger, true);
  if (splashAudio && !splashClips.empty()) {
    const int pick = engine::Random::Side::Range(0, static_cast<int>(splashClips.size()));  // never moves play
    splashAudio->PlayOneShot(splashClips[static_cast<std::size_t>(pick)]);
  }
  if (engine::ParticleSystem* splash = splashParticles.get()) splash->Play();
  ++numberOfRobbersInside;
}

void JellyProp::Exit(engine::GameObject& other) {
  if (!IsRobber(other)) return;
  if (auto* follower = other.GetComponent<LineFollowerBehaviour>()) follower->SpeedModifier = 1;
  if (auto* animator = other.GetComponentInChildren<engine::Animator>()) animator->SetBool(jellyTrigger, false);
  // An exit without a counted entry must not take the count below zero.
  if (numberOfRobbersInside > 0) --numberOfRobbersInside;
}

}  // namespace game
