#pragma once
// The rope router that bends the rope around obstacles.
//
// While the player drags the rope, and once more when it is fastened on the finish platform,
// the rope's end is moved toward the target point in small increments. At every increment ray
// casts decide whether the rope must bend at one of an obstacle's corner markers, and which of
// its bends no longer hold anything and are released (the rope unwraps when the finger moves
// back around a corner). Obstacles the rope can bend around carry a ControllPointsContainer on
// their collider's object; its PathControllPoint children mark the corners.
//
// The rope is the list the drawer passes in: the fixed start point, zero or more bends (always
// positions of corner markers), then the free end. No two points in a row are equal.
//
// The rope is kept tight: every bend turns around the obstacle of its own marker, which reaches
// into the triangle the bend spans with its two neighbours. A bend whose triangle holds nothing
// is released, and a bend whose triangle holds only other obstacles is replaced by their corners.
// So the rope is always the shortest one that winds around the obstacles as the finger led it.
//
// Where the finger's way runs into an obstacle, the rope wraps round it: the end is led round
// the obstacle by the shortest way over its corners, the rope bending at the corner it swings
// to first (and on round further ones), and the end goes on to the finger as soon as those
// corners see it. Until then (the finger is inside the obstacle, or hidden from all its
// corners, or the obstacle has no markers) the end waits at the wall.
// Every segment the router lays is checked by a ray first, so no segment runs through a wall.
//
// Between calls the router remembers the rope it handed back and the finger's track. Given that
// rope again, the end goes on along the track, routed at points a step apart that do not depend
// on how the frames cut the move; so a move gives the same rope whether it arrives in one frame
// or in several.
#include <array>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/PhysicsTypes.hpp"

namespace engine {
class Collider2D;
}

namespace game {

class Raycast2DPath : public engine::Component {
 public:
  // Bound of the step counter of one routing call: a call makes at most 151 increments.
  static constexpr int MAX_PATH_STEPS = 150;
  static constexpr float kDefaultPathStep = 0.5f;
  // How far from a wall the rope's end waits while the finger is where the rope cannot go.
  static constexpr float kWallGap = 0.01f;

  // --- settings ---
  // The layers whose colliders count as obstacles for every ray of the router.
  engine::LayerMask rayCastMask;
  // The largest distance, in world units, that the rope's end moves in one increment. A value
  // that is not a positive number is reported once and the default is used.
  float pathStep = kDefaultPathStep;

  // Plugs CalculatePath into the router chain of the rope drawer on the same object.
  void Start() override;

  // Routes the rope's end toward `point`, changing `path` in place, and returns it. The end
  // moves at most `pathStep` per increment and at most 151 increments per call, the rest being
  // covered by the next call (the next frame); a rope of the start point alone is laid from the
  // start. An empty list, or a target that is not a number (reported once), leaves the rope
  // unchanged.
  std::vector<engine::Vec2>& CalculatePath(std::vector<engine::Vec2>& path, engine::Vec2 point);

  // --- the steps of one increment; each changes `path` in place ---
  // One increment: the rope's end goes to `point` (a point of the finger's track) in steps of
  // at most pathStep, as far as the walls let it.
  void RecalculatePathStep(std::vector<engine::Vec2>& path, engine::Vec2 point);
  // One step: the end goes in a straight line to `point`, its own way there being clear. The
  // rope bends where its last segment meets an obstacle, and the bends that no longer hold
  // anything are released. When the rope cannot be laid there the end stays.
  void MoveEnd(std::vector<engine::Vec2>& path, engine::Vec2 point);
  // When the end's way toward `point` is blocked by `wall`: the end goes up to the wall and on
  // round the obstacle to `point` by the shortest way over the obstacle's corners, the rope
  // bending as the end passes them. Where no corner sees `point` the end stays at the wall.
  void WrapEnd(std::vector<engine::Vec2>& path, engine::Vec2 point, const engine::RaycastHit2D& wall);
  // The end walks in steps of at most pathStep along the clear way to `to`; false when the rope
  // could not be laid on the way (the end stays where it got to).
  bool WalkEnd(std::vector<engine::Vec2>& path, engine::Vec2 to);
  // Bending: the ray from the last bend `controllPoint` toward `point` struck an obstacle while
  // the end came from `sweptFrom`. Bends the rope at the corner its last segment meets first,
  // and on around further corners until one sees `point`, which becomes the end. False, and the
  // rope unchanged, when that is not possible (an obstacle without markers, or no clear way).
  bool OnPathHitObstacle(std::vector<engine::Vec2>& path, engine::Vec2 point, engine::Vec2 controllPoint,
                         engine::Vec2 sweptFrom, const engine::RaycastHit2D& physicsRaycastHit);
  // Unwrapping and tightening: looks at the bends from index `firstChanged` (at least 1) to the
  // last, and at those next to any it changes. A bend whose triangle holds nothing is released;
  // one whose triangle holds only obstacles other than its own is replaced by their corners.
  void FixPathLenght(std::vector<engine::Vec2>& path, std::size_t firstChanged);

  // --- queries ---
  // The ray from `initialPoint` toward `movingPoint`, as long as their distance.
  engine::RaycastHit2D CastRayOnObstacle(engine::Vec2 initialPoint, engine::Vec2 movingPoint) const;
  // Whether any obstacle reaches into the triangle a bend spans with its neighbours: one that
  // the straight segment from `before` to `after` would pass through, or one lying inside.
  // The segments from `before` to `bend` and from `bend` to `after` must be clear (they are
  // the rope's own).
  bool HoldsObstacle(engine::Vec2 before, engine::Vec2 bend, engine::Vec2 after);
  // The shortest way from `from` to `to` over clear segments through the corner markers of
  // `obstacle`, into way_ (the corners, then `to`); false when there is none.
  bool WayRound(const engine::Collider2D& obstacle, engine::Vec2 from, engine::Vec2 to);

 private:
  float Step();
  bool warnedStep = false;
  bool warnedTarget = false;
  // The rope handed back by the last call and where the finger was then; the last point of the
  // finger's track the end was routed to, the rope as routed there, and how far along the track
  // the finger has gone since.
  std::vector<engine::Vec2> lastRoute_;
  engine::Vec2 lastFinger_;
  engine::Vec2 lastSample_;
  std::vector<engine::Vec2> sampled_;
  float sinceSample_ = 0;
  // Which way the finger went last.
  engine::Vec2 lastDirection_;
  bool hasDirection_ = false;
  // Starts the finger's track afresh at `finger`, with `path` routed there.
  void Remember(const std::vector<engine::Vec2>& path, engine::Vec2 finger);

  // A ray from `origin` toward `toward` over `length`, against rayCastMask.
  engine::RaycastHit2D CastRay(engine::Vec2 origin, engine::Vec2 toward, float length) const;
  static void SetEnd(std::vector<engine::Vec2>& path, engine::Vec2 end);
  // The corner of the obstacle struck by `hit` that a segment from `from`, swinging from the
  // side of `sweptFrom` toward `toward`, meets first; false when the obstacle has none.
  bool FirstCornerMet(engine::Vec2 from, engine::Vec2 toward, engine::Vec2 sweptFrom, const engine::RaycastHit2D& hit,
                      engine::Vec2& corner);
  // What a bend holds: the obstacles reaching into the triangle it spans with its neighbours.
  // For OtherObstacles they are in held_; Unknown when there were more than the buffers hold
  // (then the bend is left alone).
  enum class Hold { Unknown, Nothing, OwnObstacle, OtherObstacles };
  Hold WhatBendHolds(engine::Vec2 before, engine::Vec2 bend, engine::Vec2 after);
  // Releases or replaces the bend at `index`; true when the rope changed.
  bool TightenBend(std::vector<engine::Vec2>& path, std::size_t index);

  // The obstacles of the corners the rope bent at lately, so that whether a bend still turns
  // round its own obstacle is told without looking at every obstacle near it.
  static constexpr std::size_t kRememberedCorners = 32;
  std::vector<std::pair<engine::Vec2, engine::Ref<engine::Collider2D>>> owners_;
  engine::Collider2D* OwnerOf(engine::Vec2 corner);
  Hold NoteOwner(engine::Vec2 corner, engine::Collider2D* collider);

  // Scratch space reused by every step, so routing allocates nothing once warm.
  std::array<engine::RaycastHit2D, 32> hits_{};
  std::array<engine::Collider2D*, 64> overlaps_{};
  std::vector<engine::Collider2D*> held_;
  std::vector<engine::Vec2> corners_;
  std::vector<engine::Vec2> chain_;
  // The way WayRound found: the corners, then the point.
  std::vector<engine::Vec2> way_;
};

}  // namespace game
