/*
 * Drives the jet: Start fixes the end point that getDirection later turns into a push, and each
 * physics step casts a circle along the jet and sorts what it finds into robbers to kill and
 * frozen bodies to push. Particle lifetimes follow size at every step, while the box collider
 * changes only when UpdateFreezerCollider is called.
 */
#include "game/hazards/freezer/Freezer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/hazards/freezer/FrozenDude.hpp"
#include "game/level/robbers/RobberStateManager.hpp"

namespace game {

using engine::Vec2;

void Freezer::Start() {
  collider = GetComponent<engine::BoxCollider2D>();
  setParticlesLenght();
  endPoint = transform().position() + transform().up() * size;
}

Vec2 Freezer::getDirection() const { return (endPoint - transform().position()).xy().Normalized() * powerModifier; }

// A size of 5 gives a lifetime of 3 seconds.
void Freezer::setParticlesLenght() {
  for (engine::ParticleSystem* particles : GetComponentsInChildren<engine::ParticleSystem>(true))
    particles->startLifetime = engine::MinMax(size * 0.6f);
}

void Freezer::UpdateFreezerCollider() {
  if (!collider) collider = GetComponent<engine::BoxCollider2D>();
  if (!collider) return;
  // Half the length as offset puts the box's lower edge at the nozzle: size 4 gives offset y 2 and
  // height 4, so the box spans local y 0 to 4.
  collider->SetOffset({collider->offset.x, size * 0.5f});
  collider->SetSize({collider->size.x, size});
}

void Freezer::FixedUpdate() {
  setParticlesLenght();
  const Vec2 origin = transform().position().xy();
  const Vec2 up = transform().up().xy();
  // A robber already inside the circle at the nozzle is in the jet too: the cast must report
  // what it starts in (the freezer's own colliders are passed over).
  const bool startInColliders = engine::Physics2D::queriesStartInColliders();
  engine::Physics2D::SetQueriesStartInColliders(true);
  const int count = engine::Physics2D::CircleCast(origin, kJetRadius, up, size, hits);
  // The setting is shared by other physics queries, so the value found before the cast is put back
  // for them.
  engine::Physics2D::SetQueriesStartInColliders(startInColliders);
  int dealt = 0;
  for (int i = 0; i < count && dealt < kMostHits; ++i) {
    engine::Collider2D* hit = hits[static_cast<std::size_t>(i)].collider;
    if (!hit || hit->transform().IsChildOf(transform())) continue;
    ++dealt;
    engine::GameObject& other = hit->gameObject();
    if (other.DestroyRequested()) continue;  // frozen earlier in this frame
    if (auto* robber = other.GetComponent<RobberStateManager>()) {
      robber->onDead(DeathCause::FREEZE, Vec2{0, 0}, true);
      continue;
    }
    if (auto* frozen = other.GetComponent<FrozenDude>())
      if (engine::Rigidbody2D* body = frozen->rig) body->AddForce(getDirection());
  }
}

}  // namespace game
