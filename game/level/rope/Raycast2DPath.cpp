#include "game/level/rope/Raycast2DPath.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/platform/Log.hpp"
#include "game/level/rope/ControllPointsContainer.hpp"
#include "game/level/rope/PathTypes.hpp"
#include "game/util/ArrayExtension.hpp"

namespace game {

using engine::RaycastHit2D;
using engine::Vec2;

void Raycast2DPath::Start() {
  if (auto* host = GetComponent<IPathCreatorHost>()) {
    // The chain may outlive this router (it can be removed on its own): a gone router
    // leaves the rope as it is.
    engine::Ref<Raycast2DPath> self(this);
    host->AddPathCreator([self](std::vector<Vec2>& path, Vec2 point) -> std::vector<Vec2>& {
      if (Raycast2DPath* router = self.get()) return router->CalculatePath(path, point);
      return path;
    });
  }
}

std::vector<Vec2>& Raycast2DPath::CalculatePath(std::vector<Vec2>& path, Vec2 point) {
  if (path.empty()) return path;
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
    if (!warnedTarget) {
      engine::Log::Warning("Raycast2DPath on '" + gameObject().name() +
                           "': the rope was asked to go to a point that is not a number; it stays as it is");
      warnedTarget = true;
    }
    return path;
  }
  if (path.size() == 1) {
    RecalculatePathStep(path, point);
    return path;
  }
  const float step = Step();
  Vec2 moving = path.back();
  int steps = -1;
  while (moving != point) {
    moving = Vec2::MoveTowards(moving, point, step);
    RecalculatePathStep(path, moving);
    if (++steps > MAX_PATH_STEPS - 1) break;
  }
  return path;
}

float Raycast2DPath::Step() {
  if (std::isfinite(pathStep) && pathStep > 0) return pathStep;
  if (!warnedStep) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "': pathStep %g is not a positive distance; the rope moves by %g units per increment instead",
                  static_cast<double>(pathStep), static_cast<double>(kDefaultPathStep));
    engine::Log::Warning("Raycast2DPath on '" + gameObject().name() + text);
    warnedStep = true;
  }
  return kDefaultPathStep;
}

void Raycast2DPath::RecalculatePathStep(std::vector<Vec2>& path, Vec2 point) {
  if (path.empty()) return;
  const Vec2 lastPoint = path.back();
  const Vec2 controllPoint = path.size() >= 2 ? path[path.size() - 2] : path.front();
  const RaycastHit2D endRay = CastRayOnObstacle(lastPoint, point);

  if (path.size() >= 3) {
    if (endRay) {
      UpdateHorizontalPath(path, point, lastPoint, controllPoint);
      UpdateVerticalPath(path, point, lastPoint, controllPoint);
      FixPathLenght(path, point, lastPoint, controllPoint);
      return;
    }
    FixPathLenght(path, point, lastPoint, controllPoint);
  } else if (path.size() == 2) {
    UpdatePathOnObstacleMin(path, point, lastPoint, controllPoint);
  }

  // The last test looks from C. When this increment has already changed the last bend (the
  // unwrap dropped C and put the end on `point`, checked from the bend before C; or a slide
  // bent the rope at a new corner), setting the end or bending from C would leave the segment
  // from the rope's real last bend unchecked, and it may run through an obstacle: the
  // increment is done.
  if (!LastBendIs(path, controllPoint)) return;

  const RaycastHit2D bendRay = CastRay(controllPoint, point, LONG_RAY_LENGHT);
  if (RaycastHitSomething(point, controllPoint, bendRay))
    OnPathHitObstacle(path, point, controllPoint, bendRay, false);
  else
    SetEnd(path, point);
}

void Raycast2DPath::OnPathHitObstacle(std::vector<Vec2>& path, Vec2 point, Vec2 controllPoint,
                                      const RaycastHit2D& physicsRaycastHit, bool deep) {
  if (!physicsRaycastHit.collider) return;
  const auto* container = physicsRaycastHit.collider->GetComponent<ControllPointsContainer>();
  if (!container) return;  // the rope cannot pass here and does not bend: its end stays
  const PathControllPoint* corner = container->FindControllPoint(physicsRaycastHit.point);
  if (!corner) return;
  const Vec2 cornerPoint = corner->Position();
  if (cornerPoint == controllPoint) return;

  if (!deep) {
    const RaycastHit2D toCorner = CastRayOnObstacle(controllPoint, cornerPoint);
    if (toCorner) {
      // Another obstacle lies between the last bend and the corner: bend around that one
      // first, with the corner as the new end; later increments go on to `point`.
      OnPathHitObstacle(path, cornerPoint, controllPoint, toCorner, true);
      return;
    }
  }

  // The inner call takes the corner of the obstacle that hid the first one without looking
  // from C: when a third obstacle lies between C and that corner, bending there would draw
  // the rope through it, so the inner call checks that C sees the corner.
  if (deep && CastRayOnObstacle(controllPoint, cornerPoint)) return;

  const RaycastHit2D cornerRay = CastRay(cornerPoint, point, LONG_RAY_LENGHT);
  if (RaycastHitSomething(point, cornerPoint, cornerRay)) return;  // the corner cannot see the target

  if (path.size() >= 2) ArrayExtension::RemoveLast(path);
  path.push_back(cornerPoint);
  path.push_back(point);
}

// Slides the end along one axis (the unit x or y vector) as far as the finger moved along it.
void Raycast2DPath::UpdateAxisPath(std::vector<Vec2>& path, Vec2 point, Vec2 lastPoint, Vec2 controllPoint, Vec2 axis) {
  if (!LastBendIs(path, controllPoint)) return;  // see UpdatePathOnObstacleMin
  const Vec2 direction = (point - lastPoint).Normalized();
  const Vec2 along = Vec2::Scale(direction, axis);
  const float distance = std::fabs(Vec2::Dot(point - lastPoint, axis));
  const Vec2 target = lastPoint + along * distance;

  const RaycastHit2D alongAxis = engine::Physics2D::Raycast(lastPoint, along, distance, rayCastMask);
  const RaycastHit2D fromBend = CastRayOnObstacle(controllPoint, target);
  if (!alongAxis && !fromBend)
    SetEnd(path, target);
  else if (fromBend)
    OnPathHitObstacle(path, target, controllPoint, fromBend, false);
}

void Raycast2DPath::UpdateHorizontalPath(std::vector<Vec2>& path, Vec2 point, Vec2 lastPoint, Vec2 controllPoint) {
  UpdateAxisPath(path, point, lastPoint, controllPoint, Vec2::Right());
}

void Raycast2DPath::UpdateVerticalPath(std::vector<Vec2>& path, Vec2 point, Vec2 lastPoint, Vec2 controllPoint) {
  UpdateAxisPath(path, point, lastPoint, controllPoint, Vec2::Up());
}

// A slide checks its new end from C only. When the horizontal slide has bent the rope, the
// new end hangs from the new corner, not from C, so the vertical slide would put the end where
// the segment from that corner may run through the obstacle just rounded: each slide acts only
// while C is still the last bend.
void Raycast2DPath::UpdatePathOnObstacleMin(std::vector<Vec2>& path, Vec2 point, Vec2 lastPoint, Vec2 controllPoint) {
  UpdateHorizontalPath(path, point, lastPoint, controllPoint);
  UpdateVerticalPath(path, point, lastPoint, controllPoint);
}

void Raycast2DPath::UpdatePathOnObstacle(std::vector<Vec2>& path, Vec2 point, Vec2 lastPoint, Vec2 controllPoint) {
  UpdateHorizontalPath(path, point, lastPoint, controllPoint);
  UpdateVerticalPath(path, point, lastPoint, controllPoint);
}

void Raycast2DPath::FixPathLenght(std::vector<Vec2>& path, Vec2 point, Vec2 lastPoint, Vec2 controllPoint) {
  // Both tests are about the bend C. When a slide of this increment has already bent the
  // rope at a new corner, C is no longer the last bend and there is nothing to unwrap.
  if (path.size() < 3 || !LastBendIs(path, controllPoint)) return;
  const Vec2 previousBend = path[path.size() - 3];
  const RaycastHit2D towardTarget = CastRay(previousBend, point, LONG_RAY_LENGHT);

  const float turnNow = Vec2::SignedAngle(controllPoint - previousBend, lastPoint - controllPoint);
  const float turnToTarget = Vec2::SignedAngle(controllPoint - previousBend, point - controllPoint);

  if (!RaycastHitSomething(point, previousBend, towardTarget) &&
      engine::Mathf::Sign(turnNow) != engine::Mathf::Sign(turnToTarget)) {
    if (path.size() >= 4) {
      // Drop the end and C: the end now hangs from the bend before C, which sees it.
      ArrayExtension::RemoveFromEnd(path, 2);
      path.push_back(point);
    } else if (!CastRayOnObstacle(controllPoint, point)) {
      // The first bend stays (only the sweep below removes it), so the new end hangs from
      // C: it moves there only when C sees it, or the rope would be drawn from the first
      // bend straight through the obstacle in the way.
      SetEnd(path, point);
    }
  }

  // The sweep tests whether the bend C still holds the rope off an obstacle, so it may only
  // drop C itself. When the turn test has already dropped C, the last bend is the one before
  // it, and dropping that too would pull the rope from an older bend straight through
  // whatever the dropped bends held it off: the sweep is skipped then.
  if (LastBendIs(path, controllPoint) && !ObstacleBetween(point, previousBend, controllPoint, 3)) {
    ArrayExtension::RemoveFromEnd(path, 2);
    path.push_back(point);
  }
}

bool Raycast2DPath::RaycastHitSomething(Vec2 point, Vec2 controllPoint, const RaycastHit2D& physicsRaycastHit) {
  return physicsRaycastHit.collider != nullptr && physicsRaycastHit.distance < Vec2::Distance(controllPoint, point);
}

RaycastHit2D Raycast2DPath::CastRayOnObstacle(Vec2 initialPoint, Vec2 movingPoint) const {
  return CastRay(initialPoint, movingPoint, Vec2::Distance(initialPoint, movingPoint));
}

bool Raycast2DPath::ObstacleBetween(Vec2 targetPoint, Vec2 initialPoint, Vec2 controllPoint, int testPoints) const {
  const float step = 1.0f / static_cast<float>(testPoints < 1 ? 1 : testPoints);
  // Points that are not numbers would never meet: count that as blocked.
  if (!std::isfinite(Vec2::Distance(controllPoint, targetPoint))) return true;
  Vec2 moving = controllPoint;
  while (moving != targetPoint) {
    if (CastRayOnObstacle(initialPoint, moving)) return true;
    moving = Vec2::MoveTowards(moving, targetPoint, step);
  }
  return static_cast<bool>(CastRayOnObstacle(initialPoint, targetPoint));
}

RaycastHit2D Raycast2DPath::CastRay(Vec2 origin, Vec2 toward, float length) const {
  return engine::Physics2D::Raycast(origin, toward - origin, length, rayCastMask);
}

bool Raycast2DPath::LastBendIs(const std::vector<Vec2>& path, Vec2 controllPoint) {
  if (path.size() >= 2) return path[path.size() - 2] == controllPoint;
  return path.size() == 1 && path.front() == controllPoint;
}

void Raycast2DPath::SetEnd(std::vector<Vec2>& path, Vec2 end) {
  if (path.size() >= 2) path.pop_back();
  path.push_back(end);
}

}  // namespace game
