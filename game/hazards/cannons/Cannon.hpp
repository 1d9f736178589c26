#pragma once
// A cannon: every `fireInterval` seconds it plays its firing animation ("Fire"), whose shot
// frame calls SpawnProjectile() and SpawnParticles(). The first shot comes `startInterval`
// seconds after the cannon is made, so that cannons side by side can fire in turn.
//
// Template settings: "startInterval", "fireInterval", "projectileSpeed", "spawnPoint" (the
// muzzle: its position and right direction), "projectileTemplate" (a template carrying a
// CannonProjectile), "fireParticles" (the muzzle flash), "cannonAnimator" (the Animator on the
// cannon's own object, whose events it hears), "fireAudio". Without an animator the cannon
// fires straight away when its time comes.
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/Animation.hpp"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

class Cannon : public engine::Component, public engine::AnimationEventReceiver {
 public:
  static constexpr std::string_view AnimationTrigger = "Fire";

  float startInterval = 0;
  float fireInterval = 2;
  float projectileSpeed = 5;
  engine::Ref<engine::Transform> spawnPoint;
  engine::TemplateRef projectileTemplate;
  engine::Ref<engine::ParticleSystem> fireParticles;
  engine::Ref<engine::Animator> cannonAnimator;
  engine::Ref<engine::AudioSource> fireAudio;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnAnimationEvent(std::string_view name) override;

  // The shot frame of the firing animation: a projectile leaves the muzzle. Returns it (or
  // null when the template cannot be made).
  engine::GameObject* SpawnProjectile();
  // The muzzle flash.
  void SpawnParticles();

  float fireTimer() const { return fireTimer_; }

 private:
  float fireTimer_ = 0;
};

}  // namespace game
