/*
 * Counts currentAngle from the centre of the swing and adds startAngle only when writing the
 * transform. With startAngle 10 and arcAngle 45 the object begins at 20 degrees and swings between
 * -35 and 55.
 */
#include "game/hazards/movers/Rotator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"

namespace game {

void Rotator::Start() {
  currentAngle = startAngle;
  rotationDirection = 1;
  Apply();
}

void Rotator::Update() {
  currentAngle += engine::Time::deltaTime() * rotationSpeed * rotationDirection;
  if (!fullCircle && std::abs(currentAngle) > arcAngle) {
    // Clamped to the end exactly, the angle no longer exceeds arcAngle, so the next frame moves
    // inward without reversing again.
    currentAngle = std::clamp(currentAngle, -arcAngle, arcAngle);
    rotationDirection = -rotationDirection;
  }
  Apply();
}

void Rotator::Apply() { transform().SetLocalEulerAngles({0, 0, currentAngle + startAngle}); }

}  // namespace game
