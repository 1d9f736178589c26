/*
 * Fires projectiles on a repeating timer. When the timer runs out, Update either triggers the
 * animator, whose named events come back through OnAnimationEvent to make the shot and the flash,
 * or, without an animator, makes both at once. SpawnProjectile creates the shot, gives it its
 * speed and returns it.
 */
#include "game/hazards/cannons/Cannon.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/hazards/cannons/CannonProjectile.hpp"

namespace game {

void Cannon::Awake() {
  if (projectileTemplate) engine::Resources::Preload(projectileTemplate.name());
}

// Starts the count partway so that the first shot comes after startInterval: a fireInterval of 2
// and a startInterval of 0.5 start it at 1.5. A startInterval above fireInterval starts it below
// zero, which simply waits longer.
void Cannon::Start() { fireTimer_ = fireInterval - startInterval; }

void Cannon::Update() {
  fireTimer_ += engine::Time::deltaTime();
  if (fireTimer_ < fireInterval) return;
  fireTimer_ = 0;
  if (engine::Animator* animator = cannonAnimator.get()) {
    animator->SetTrigger(AnimationTrigger);
  } else {
    SpawnProjectile();
    SpawnParticles();
  }
}

void Cannon::OnAnimationEvent(std::string_view name) {
  if (name == "SpawnProjectile")
    SpawnProjectile();
  else if (name == "SpawnParticles")
    SpawnParticles();
}

engine::GameObject* Cannon::SpawnProjectile() {
  const engine::Template* source = engine::Resources::Get(projectileTemplate);
  // The cannon stays enabled, so the error is logged again at each attempt.
  if (!source) {
    engine::Log::Error("Cannon on '" + gameObject().name() + "': the projectile template '" +
                       projectileTemplate.name() + "' cannot be made; the cannon fires nothing");
    return nullptr;
  }
  const engine::Transform& muzzle = spawnPoint ? *spawnPoint : transform();
  // Shots belong to the level the cannon stands in, and go with it.
  engine::Transform& top = transform().root();
  // Null when the cannon is itself the topmost object, so shots do not become its children.
  engine::Transform* parent = &top == &transform() ? nullptr : &top;
  engine::GameObject* shot = engine::Instantiate(*source, muzzle.position(), muzzle.rotation(), parent);
  if (!shot) return nullptr;  // the template loader logged why
  if (auto* projectile = shot->GetComponent<CannonProjectile>()) {
    projectile->Initialize(projectileSpeed);
  } else {
    engine::Log::Warning("Cannon on '" + gameObject().name() + "': the projectile template '" +
                         projectileTemplate.name() + "' has no CannonProjectile; the shot does not move");
  }
  if (engine::AudioSource* sound = fireAudio.get()) sound->Play();
  return shot;
}

void Cannon::SpawnParticles() {
  if (engine::ParticleSystem* flash = fireParticles.get()) flash->Play(true);
}

}  // namespace game
