/*
 * Draws one spin between minVelocity and maxVelocity at the start; without a Rigidbody2D it does
 * nothing.
 */
#include "game/hazards/ApplyAngularVelocity.hpp"

#include "engine/physics/Physics2D.hpp"
#include "engine/platform/Random.hpp"

namespace game {

void ApplyAngularVelocity::Start() {
  if (auto* body = GetComponent<engine::Rigidbody2D>())
    body->SetAngularVelocity(engine::Random::Range(minVelocity, maxVelocity));
}

}  // namespace game
