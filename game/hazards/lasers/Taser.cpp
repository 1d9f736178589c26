/*
 * Spawns a hit effect when the colliding object's layer is in robberLayer, then schedules its
 * removal after the particle system's duration.
 */
#include "game/hazards/lasers/Taser.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace game {

namespace {
constexpr float kEndlessSparksLife = 1.0f;  // seconds
}  // namespace

void Taser::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!collision.gameObject || !robberLayer.Contains(collision.gameObject->layer())) return;
  if (!HitPartciles) return;
  const engine::Template* sparks = engine::Resources::Get(HitPartciles);
  if (!sparks) return;  // the loader has logged why
  // A collision may carry no contact points; the position of its transform is used then.
  const engine::Vec2 at =
      collision.contactCount > 0 ? collision.GetContact(0).point : collision.transform->position().xy();
  engine::GameObject* hit = engine::Instantiate(*sparks, engine::Vec3(at), engine::Quat::Identity());
  if (!hit) return;
  const auto* system = hit->GetComponentInChildren<engine::ParticleSystem>();
  // With no particle system in the copy, life is 0 and the object is destroyed without a delay.
  float life = system ? system->duration : 0.0f;
  // An infinite or NaN duration gives no usable delay, so kEndlessSparksLife replaces it.
  if (!std::isfinite(life)) {
    engine::Log::Warning("Taser on '" + gameObject().name() +
                         "': its hit sparks emit for ever; they are removed after a second");
    life = kEndlessSparksLife;
  }
  engine::Destroy(hit, life);
}

}  // namespace game
