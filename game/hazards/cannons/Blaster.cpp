/*
 * Fires bolts at an interval worked out once in Start, so later changes to length, gap or speed
 * leave the rhythm alone. Update counts the time and Shoot creates each bolt. An unusable interval
 * or template disables the component after one logged error.
 */
#include "game/hazards/cannons/Blaster.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Log.hpp"
#include "game/hazards/cannons/BlasterProjectile.hpp"

namespace game {

void Blaster::Start() {
  if (projectileTemplate) engine::Resources::Preload(projectileTemplate.name());
  // Time for a bolt and its gap to pass the muzzle: length 1, gap 1 and speed 4 give 0.5 seconds.
  cycleTime_ = projectileSpeed > 0 ? (projectileLength + gapLength) / projectileSpeed : 0;
  if (!(cycleTime_ > 0)) {
    engine::Log::Error("Blaster on '" + gameObject().name() +
                       "': its bolts need a positive speed and length; it does not shoot");
    SetEnabled(false);
    return;
  }
  timer_ = cycleTime_;  // the first bolt leaves on the first frame
}

void Blaster::Update() {
  timer_ += engine::Time::deltaTime();
  if (timer_ < cycleTime_) return;
  timer_ = 0;
  Shoot();
}

void Blaster::Shoot() {
  const engine::Template* source = engine::Resources::Get(projectileTemplate);
  if (!source) {
    engine::Log::Error("Blaster on '" + gameObject().name() + "': the bolt template '" + projectileTemplate.name() +
                       "' cannot be made; it does not shoot");
    SetEnabled(false);
    return;
  }
  const engine::Transform& muzzle = originPoint ? *originPoint : transform();
  engine::Transform& top = transform().root();
  // Bolts hang on the topmost object, not on the blaster; a blaster that is itself topmost gives
  // them no parent.
  engine::Transform* parent = &top == &transform() ? nullptr : &top;
  engine::GameObject* bolt = engine::Instantiate(*source, muzzle.position(), muzzle.rotation(), parent);
  if (!bolt) return;
  // Must happen before the bolt's Start, which divides the length by the speed.
  if (auto* projectile = bolt->GetComponent<BlasterProjectile>())
    projectile->Initialize(projectileLength, projectileSpeed);
  if (engine::AudioSource* sound = shootAudio.get()) sound->Play();
}

}  // namespace game
