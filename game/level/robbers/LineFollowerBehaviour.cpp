/*
 * Moves one robber along the rope's corner points, using one coroutine per segment. Initialize
 * puts it on the first point and starts MoveToPoint, which slides it over several frames, advances
 * previousPoint, nextPoint and PathBufforIndex, and starts the next segment. When the next index
 * wraps to 0 the rope has ended, and ReachFinish reports the robber before destroying it.
 */
#include "game/level/robbers/LineFollowerBehaviour.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Log.hpp"
#include "game/level/finish/FinishingPointBehaviour.hpp"
#include "game/level/rope/PathDrawer.hpp"

namespace game {

using engine::Vec2;
using engine::Vec3;

LineFollowerBehaviour::LineFollowerBehaviour() = default;

LineFollowerBehaviour::~LineFollowerBehaviour() = default;

void LineFollowerBehaviour::Awake() { finishingPoint = engine::FindObjectOfType<FinishingPointBehaviour>(); }

void LineFollowerBehaviour::FixedUpdate() {
  // The reset and the increment share a step, so with an interval of 5 the first sample is taken
  // on step 6 and the next on step 11. Until then RobberPreviousPosition keeps its initial value.
  if (frameBuffor == frameInterval) {
    frameBuffor = 0;
    RobberPreviousPosition = transform().position().xy();
  }
  ++frameBuffor;
}

void LineFollowerBehaviour::Initialize(PathDrawer* pathToFollow, float slidingSpeed) {
  PathToFollow = pathToFollow;
  SlidingSpeed = slidingSpeed;
  if (!pathToFollow) {
    engine::Log::Error("LineFollowerBehaviour on '" + gameObject().name() + "': no rope to follow");
    PathPoints = nullptr;
    return;
  }
  PathPoints = &pathToFollow->pathPoints;
  const std::vector<Vec2>& points = *PathPoints;
  // An empty list has no first point to stand on and would make the modulo below divide by zero.
  if (points.empty()) {
    engine::Log::Error("LineFollowerBehaviour on '" + gameObject().name() + "': the rope has no points");
    return;
  }
  const std::size_t count = points.size();
  PathBufforIndex = 0;
  previousPoint = points[0];
  PlaceAt(previousPoint);
  // Indexes wrap around the rope: a rope of one point is its own end.
  nextPoint = points[static_cast<std::size_t>(PathBufforIndex + 1) % count];
  StartCoroutine(MoveToPoint(nextPoint));
}

// Ends MoveToPoint at its wait, so neither a further segment nor ReachFinish follows.
void LineFollowerBehaviour::StopFollowing() { StopAllCoroutines(); }

// The argument is a change relative to normal speed: 0 restores it, -0.5 halves it and 0.5 gives
// 1.5 times.
void LineFollowerBehaviour::changeSpeedModifier(float modifier) { SpeedModifier = modifier + 1; }

void LineFollowerBehaviour::PlaceAt(Vec2 point) {
  Vec3 p = transform().position();
  // Rope points are 2D, so the robber's own z is kept.
  transform().SetPosition(Vec3{point.x, point.y, p.z});
}

engine::Routine LineFollowerBehaviour::MoveToPoint(Vec2 Destination) {
  float t = 0;
  const float length = Vec2::Distance(previousPoint, Destination);
  while (t <= 1) {
    PlaceAt(Vec2::Lerp(previousPoint, Destination, t));
    // A zero-length segment (two equal rope points) is passed on the next frame.
    t = length > 0 ? t + engine::Time::deltaTime() * SlidingSpeed * SpeedModifier / length : 2.0f;
    co_await engine::NextFrame();
  }

  PathDrawer* rope = PathToFollow.get();
  if (!rope || !PathPoints || PathPoints->empty()) {
    engine::Log::Warning("LineFollowerBehaviour on '" + gameObject().name() + "': the rope is gone; the robber stops");
    co_return;
  }
  const std::vector<Vec2>& points = *PathPoints;
  const int oldIndex = PathBufforIndex;
  ++PathBufforIndex;
  previousPoint = Destination;
  // The robber now stands on point oldIndex + 1, so the next is oldIndex + 2. On a rope of 4
  // points, old index 1 leads to point 3, while old index 2 gives 4 % 4 = 0, which means the end.
  const int i = static_cast<int>(static_cast<std::size_t>(oldIndex + 2) % points.size());
  nextPoint = points[static_cast<std::size_t>(i)];
  if (i != 0) {
    StartCoroutine(MoveToPoint(nextPoint));
  } else {
    // The index wrapped past the last point: Destination was the rope's end at the anchor.
    ReachFinish();
  }
}

void LineFollowerBehaviour::ReachFinish() {
  if (FinishingPointBehaviour* finish = finishingPoint.get()) {
    finish->AddFinishingRobber(this);
  } else {
    engine::Log::Warning(
        "LineFollowerBehaviour: the robber reached the rope's end but the level has no "
        "FinishingPointBehaviour to count it");
  }
  // Destroyed only after AddFinishingRobber, which still searches this object for the crown. The
  // robber is removed even when no finish platform counted it.
  engine::Destroy(&gameObject());
}

}  // namespace game
