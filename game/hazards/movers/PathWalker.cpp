/*
 * Keeps one number, distanceTraveled, and turns it into a place and an angle at each physics step.
 * Awake looks up the body first, because Start and FixedUpdate choose by it between moving the
 * body and writing the transform. The path is fetched again at each step, and without one the
 * object stays where it is.
 */
#include "game/hazards/movers/PathWalker.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics2D.hpp"
#include "game/hazards/movers/VertexPath.hpp"

namespace game {

using engine::Vec2;

void PathWalker::Awake() { rigidbody = GetComponent<engine::Rigidbody2D>(); }

void PathWalker::Start() {
  const VertexPath* walked = path.get();
  if (!walked) return;
  distanceTraveled = walked->MaxDistance() * startPositionPercent;
  const Vec2 at = walked->GetPointAtDistance(distanceTraveled);
  if (rigidbody)
    rigidbody->SetPosition(at);
  else
    transform().SetPosition({at.x, at.y, transform().position().z});
}

void PathWalker::FixedUpdate() {
  const VertexPath* walked = path.get();
  if (!walked) return;
  const float step = engine::Time::fixedDeltaTime();
  const float length = walked->MaxDistance();
  // With moveDirection 0 the distance stands still, but the point is still written, so a stopped
  // walker keeps following a path that moves.
  distanceTraveled += moveSpeed * step * static_cast<float>(moveDirection);
  switch (walkType) {
    case WalkType::One:
      distanceTraveled = std::clamp(distanceTraveled, 0.0f, length);
      break;
    case WalkType::Loop:
      // The overshoot is dropped: on a path of length 10, a step to 10.3 lands on 0, not on 0.3.
      if (distanceTraveled > length)
        distanceTraveled = 0;
      else if (distanceTraveled < 0)
        distanceTraveled = length;
      break;
    case WalkType::Reverse:
      if (distanceTraveled >= length || distanceTraveled <= 0) {
        moveDirection = -moveDirection;
        // Putting the walker back on the end itself makes the next step lead inward, so it does
        // not turn round twice.
        distanceTraveled = std::clamp(distanceTraveled, 0.0f, length);
      }
      break;
  }

  const auto [point, normal] = walked->GetVertexAtDistance(distanceTraveled);
  float angle = rigidbody ? rigidbody->rotation() : transform().Angle2D();
  bool turn = false;
  switch (rotationType) {
    case RotationType::Original:
      break;
    case RotationType::Self:
      angle += selfRotationSpeed * step;
      turn = true;
      break;
    case RotationType::RotateToPath:
      // The object's up direction lies 90 degrees ahead of its angle, so a normal of (0, 1), at 90
      // degrees, gives angleOffset alone.
      angle = angleOffset + (std::atan2(normal.y, normal.x) * 57.29578f - 90.0f);
      turn = true;
      break;
  }
  if (rigidbody) {
    rigidbody->MovePosition(point);
    if (turn) rigidbody->MoveRotation(angle);
  } else {
    transform().SetPosition({point.x, point.y, transform().position().z});
    if (turn) transform().SetEulerAngles({0, 0, angle});
  }
}

}  // namespace game
