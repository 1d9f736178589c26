/*
 * Draws a velocity and a spin once, in Start, so ranges set after that have no effect.
 */
#include "game/hazards/ApplyRandomVelocity.hpp"

#include "engine/physics/Physics2D.hpp"
#include "engine/platform/Random.hpp"

namespace game {

void ApplyRandomVelocity::setVelocityRange(engine::Vec2 min, engine::Vec2 max) {
  minVelocity = min;
  maxVelocity = max;
}

void ApplyRandomVelocity::setAngularVelocityRange(float min, float max) {
  minAngularVelocity = min;
  maxAngularVelocity = max;
}

void ApplyRandomVelocity::Start() {
  auto* body = GetComponent<engine::Rigidbody2D>();
  if (!body) return;
  // The draws come in the order x, y, spin; changing it would give a seeded run different throws.
  const float x = engine::Random::Range(minVelocity.x, maxVelocity.x);
  const float y = engine::Random::Range(minVelocity.y, maxVelocity.y);
  body->SetVelocity({x, y});
  body->SetAngularVelocity(engine::Random::Range(minAngularVelocity, maxAngularVelocity));
}

}  // namespace game
