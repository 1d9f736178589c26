#pragma once
// One released robber sliding along the rope.
//
// The robber travels the rope's corner points (PathDrawer::pathPoints, the list itself, not a
// copy) segment by segment at SlidingSpeed × SpeedModifier world units per second. After the
// segment that ends on the rope's last point it is handed to the finish platform and its object
// is destroyed. Jelly blocks change SpeedModifier while the robber is inside them.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace game {

class FinishingPointBehaviour;
class PathDrawer;

class LineFollowerBehaviour : public engine::Component {
 public:
  float SlidingSpeed = 0;   // given at release
  float SpeedModifier = 1;  // 1 + a jelly's effect value while inside it
  engine::Ref<PathDrawer> PathToFollow;
  // The rope's own point list (valid while PathToFollow lives); null before Initialize.
  std::vector<engine::Vec2>* PathPoints = nullptr;
  engine::Vec2 previousPoint;  // the segment being travelled
  engine::Vec2 nextPoint;
  int PathBufforIndex = 0;                              // index of previousPoint in PathPoints
  engine::Ref<FinishingPointBehaviour> finishingPoint;  // found at creation

  // Position sample refreshed every frameInterval physics steps.
  engine::Vec2 RobberPreviousPosition;
  int frameInterval = 5;
  int frameBuffor = 0;

  LineFollowerBehaviour();
  ~LineFollowerBehaviour() override;

  void Awake() override;
  void FixedUpdate() override;

  // Places the robber on the rope's first point and starts it along the first segment.
  void Initialize(PathDrawer* PathToFollow, float SlidingSpeed);
  // Stops every timed sequence of the robber; it stays where it is.
  void StopFollowing();
  // SpeedModifier = modifier + 1.
  void changeSpeedModifier(float modifier);
  engine::Vec2 RobberPositionFrameBefore() const { return RobberPreviousPosition; }

 protected:
  // Slides from previousPoint to Destination, then goes on to the next segment or hands the
  // robber to the finish platform.
  engine::Routine MoveToPoint(engine::Vec2 Destination);

 private:
  void PlaceAt(engine::Vec2 point);
  void ReachFinish();
};

}  // namespace game
