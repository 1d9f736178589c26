/*
 * Draws one speed at the start and scales it by each frame's time, so the turn does not depend on
 * the frame rate.
 */
#include "game/hazards/movers/RotateConstant.hpp"

#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Random.hpp"

namespace game {

void RotateConstant::Start() { rotationSpeed = rotateAxis * engine::Random::Range(minRotation, maxRotation); }

void RotateConstant::Update() { transform().Rotate(rotationSpeed * engine::Time::deltaTime()); }

}  // namespace game
