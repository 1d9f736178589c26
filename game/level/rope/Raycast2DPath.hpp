#pragma once
// The rope router that bends the rope around obstacles.
//
// While the player drags the rope, and once more when it is fastened on the finish platform,
// the rope's end is moved toward the target point in small increments. At every increment ray
// casts decide whether the rope must bend at one of an obstacle's corner markers, may slide
// along an axis, or may drop a bend that is no longer needed (the rope unwraps when the finger
// moves back around a corner). Obstacles the rope can bend around carry a
// ControllPointsContainer on their collider's object; its PathControllPoint children mark the
// corners.
//
// The rope is the list the drawer passes in: the fixed start point, zero or more bends (always
// positions of corner markers), then the free end. The router keeps no state between calls.
//
// Within one increment, E is the rope's end and C the point before it (the last bend, or the
// start point), both read when the increment begins. "Setting the end to X" removes the last
// point when the list holds two or more, then appends X.
//
// Every check of an increment is made from C. Where one part of an increment has already
// changed the rope's last bend (an unwrap dropped C, a slide bent the rope at a new corner),
// the later parts that would act from C are skipped, so no segment is ever placed unchecked
// and the rope does not cut through a wall; the places are commented in the code.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/PhysicsTypes.hpp"

namespace game {

class Raycast2DPath : public engine::Component {
 public:
  // Bound of the step counter of one routing call: a call makes at most 151 increments.
  static constexpr int MAX_PATH_STEPS = 150;
  // Length of the rays of the bend and unwrap tests: obstacles farther than this from the
  // bend casting the ray are not seen, so level geometry must lie within this reach.
  static constexpr float LONG_RAY_LENGHT = 100.0f;
  static constexpr float kDefaultPathStep = 0.5f;

  // --- settings ---
  // The layers whose colliders count as obstacles for every ray of the router.
  engine::LayerMask rayCastMask;
  // The largest distance, in world units, that the rope's end moves in one increment. A value
  // that is not a positive number is reported once and the default is used.
  float pathStep = kDefaultPathStep;

  // Plugs CalculatePath into the router chain of the rope drawer on the same object.
  void Start() override;

  // Routes the rope's end toward `point`, changing `path` in place, and returns it. A rope of
  // the start point alone goes straight to the target in one increment; a longer one moves
  // its end at most `pathStep` per increment and at most 151 increments per call, the rest
  // being covered by the next call (the next frame). An empty list, or a target that is not a
  // number (reported once), leaves the rope unchanged.
  std::vector<engine::Vec2>& CalculatePath(std::vector<engine::Vec2>& path, engine::Vec2 point);

  // --- the steps of one increment; each changes `path` in place ---
  // One increment of the rope's end to `point`.
  void RecalculatePathStep(std::vector<engine::Vec2>& path, engine::Vec2 point);
  // Unwrapping: drops the last bend when the rope would now turn the other way at it and the
  // bend before it sees the target, or when nothing lies any longer in the fan of segments
  // from the bend before it to the points between the last bend and the target.
  void FixPathLenght(std::vector<engine::Vec2>& path, engine::Vec2 point, engine::Vec2 lastPoint,
                     engine::Vec2 controllPoint);
  // Bending: a ray from `controllPoint` toward `point` struck an obstacle; bends the rope at
  // the obstacle's corner marker nearest to the hit when the way over it is clear. `deep` is
  // set for the inner call made when another obstacle hides that corner.
  void OnPathHitObstacle(std::vector<engine::Vec2>& path, engine::Vec2 point, engine::Vec2 controllPoint,
                         const engine::RaycastHit2D& physicsRaycastHit, bool deep);
  // Axis slides: moves the end along x (or y) only, toward the target, when that is clear.
  void UpdateHorizontalPath(std::vector<engine::Vec2>& path, engine::Vec2 point, engine::Vec2 lastPoint,
                            engine::Vec2 controllPoint);
  void UpdateVerticalPath(std::vector<engine::Vec2>& path, engine::Vec2 point, engine::Vec2 lastPoint,
                          engine::Vec2 controllPoint);
  // Both slides, horizontal first, from the same end.
  void UpdatePathOnObstacleMin(std::vector<engine::Vec2>& path, engine::Vec2 point, engine::Vec2 lastPoint,
                               engine::Vec2 controllPoint);
  void UpdatePathOnObstacle(std::vector<engine::Vec2>& path, engine::Vec2 point, engine::Vec2 lastPoint,
                            engine::Vec2 controllPoint);

  // --- queries ---
  // True when the hit has a collider nearer to `controllPoint` than `point` is.
  static bool RaycastHitSomething(engine::Vec2 point, engine::Vec2 controllPoint,
                                  const engine::RaycastHit2D& physicsRaycastHit);
  // The ray from `initialPoint` toward `movingPoint`, as long as their distance.
  engine::RaycastHit2D CastRayOnObstacle(engine::Vec2 initialPoint, engine::Vec2 movingPoint) const;
  // Sweep test: whether anything lies in the fan of segments from `initialPoint` to the
  // points from `controllPoint` to `targetPoint`, taken 1 / testPoints units apart, and to
  // `targetPoint` itself.
  bool ObstacleBetween(engine::Vec2 targetPoint, engine::Vec2 initialPoint, engine::Vec2 controllPoint,
                       int testPoints) const;

 private:
  float Step();
  bool warnedStep = false;
  bool warnedTarget = false;
  // A ray from `origin` toward `toward` over `length`, against rayCastMask.
  engine::RaycastHit2D CastRay(engine::Vec2 origin, engine::Vec2 toward, float length) const;
  static void SetEnd(std::vector<engine::Vec2>& path, engine::Vec2 end);
  // Whether `controllPoint` is still the point before the rope's end (for a rope of the start
  // point alone: the start point itself). The checks of one increment are made from C, so a
  // change they allow is safe only while that holds.
  static bool LastBendIs(const std::vector<engine::Vec2>& path, engine::Vec2 controllPoint);
  void UpdateAxisPath(std::vector<engine::Vec2>& path, engine::Vec2 point, engine::Vec2 lastPoint,
                      engine::Vec2 controllPoint, engine::Vec2 axis);
};

}  // namespace game
