/*
 * Keeps the beam's drawn length, sounds and effects in step with what the beam hits. Start and
 * EnableLaser set a first length through UpdateBeamSize; after that FixedUpdate casts anew each
 * step, notifies the object hit, picks a sound and passes the length to SetBeamSize, which sizes
 * both sprites and moves the end sparks. DisableLaser also switches the component off, which ends
 * the stepping, so it has to silence and shrink the beam itself.
 */
#include "game/hazards/lasers/LaserBehaviour.hpp"

#include <cmath>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/hazards/LaserEffector.hpp"
#include "game/hazards/dressing/PlatformSpriteAdjuster.hpp"
#include "game/hazards/lasers/LaserParticles.hpp"

namespace game {

using engine::Vec2;

namespace {
Vec2 Down(const engine::Transform& t) { return (t.up().xy() * -1.0f).Normalized(); }
}  // namespace

void LaserBehaviour::Start() {
  UpdateBeamSize();
  initialDistance = BeamDistance();
}

void LaserBehaviour::FixedUpdate() {
  engine::Transform* begin = beamBegin.get();
  if (!begin) return;
  float distance = maxDistance;
  float radius = 0;
  // Half the beam's width in the world: a sprite 0.4 wide at scale 0.5 gives 0.1. A mirrored scale
  // is negative, hence fabs; without a sprite the radius stays 0.
  if (const engine::SpriteRenderer* beam = beamSpriteRenderer.get())
    radius = beam->LocalSize().x * std::fabs(beam->transform().lossyScale().x) * 0.5f;
  const int count =
      engine::Physics2D::CircleCast(begin->position().xy(), radius, Down(*begin), maxDistance, hits, raycastMask);
  if (count > 0) {
    const engine::RaycastHit2D& hit = hits[0];
    distance = hit.distance;
    engine::GameObject& other = hit.collider->gameObject();
    // Runs on every step the beam rests on the effector, not just on first contact.
    if (auto* effector = other.GetComponent<LaserEffector>()) effector->OnLaserEnter(PerformExplosion);
    if (IsPlatform(other))
      PlayIdleSound();
    else
      PlayInteractionSound();
  } else {
    PlayIdleSound();
  }
  SetBeamSize(distance);
}

void LaserBehaviour::EnableLaser() {
  SetEnabled(true);
  if (engine::Collider2D* collider = laserCollider.get()) collider->SetEnabled(true);
  UpdateBeamSize();
  if (LaserParticles* p = particles.get()) p->EnablePartciles();
}

void LaserBehaviour::DisableLaser() {
  if (engine::AudioSource* a = interactionAudio.get()) a->Stop();
  if (engine::AudioSource* a = idleAudio.get()) a->Stop();
  SetEnabled(false);
  if (engine::Collider2D* collider = laserCollider.get()) collider->SetEnabled(false);
  SetBeamSize(0);
  if (LaserParticles* p = particles.get()) p->DisableParticles();
}

void LaserBehaviour::UpdateBeamSize() {
  engine::Transform* origin = beamTransform.get();
  if (!origin) return;
  const engine::RaycastHit2D hit =
      engine::Physics2D::Raycast(origin->position().xy(), Down(*origin), kStartMeasureLength, raycastMask);
  // A tagged hit is not looked past: the beam gets the full 20 units, without a search for another
  // collider behind it.
  if (!hit || hit.collider->gameObject().CompareTag(kIgnoreTag)) {
    SetBeamSize(kStartMeasureLength);
    return;
  }
  if (hit.distance != BeamDistance()) SetBeamSize(hit.distance);
}

void LaserBehaviour::SetBeamSize(float distance) {
  for (engine::SpriteRenderer* sprite : {beamSpriteRenderer.get(), shineSpriteRenderer.get()})
    if (sprite) sprite->size = {sprite->size.x, distance};
  // The beam points down from its object, so a length of 7.5 puts the sparks at local y -7.5.
  if (engine::Transform* end = laserEndParticles.get()) end->SetLocalPosition({0, -distance, 0});
}

void LaserBehaviour::PlayIdleSound() {
  if (engine::AudioSource* a = interactionAudio.get()) a->Stop();
  // FixedUpdate asks for a sound on every step, so Play is called only when the loop is not
  // already running.
  if (engine::AudioSource* a = idleAudio.get(); a && !a->isPlaying()) a->Play();
}

void LaserBehaviour::PlayInteractionSound() {
  if (engine::AudioSource* a = idleAudio.get()) a->Stop();
  if (engine::AudioSource* a = interactionAudio.get(); a && !a->isPlaying()) a->Play();
}

float LaserBehaviour::BeamDistance() const {
  const engine::SpriteRenderer* beam = beamSpriteRenderer.get();
  return beam ? beam->size.y : 0.0f;
}

bool LaserBehaviour::IsPlatform(const engine::GameObject& object) {
  return object.GetComponent<PlatformSpriteAdjuster>() != nullptr;
}

}  // namespace game
