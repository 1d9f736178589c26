#include "game/level/rope/Raycast2DPath.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <span>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/platform/Log.hpp"
#include "game/level/rope/ControllPointsContainer.hpp"
#include "game/level/rope/PathTypes.hpp"

namespace game {

using engine::RaycastHit2D;
using engine::Vec2;

namespace {

// The most corners the rope is bent around in one step of its end, and the most obstacles
// looked past for a hidden corner: real levels need two or three.
constexpr int kMaxBendsPerIncrement = 8;
// The most steps the end takes toward one point of the finger's track: it may lag far behind
// the finger, but never farther than across a level.
constexpr int kMaxEndSteps = 400;
// How far (in radians, about) the finger's way must turn to count as a turn of its track, far
// above the rounding of points along one straight move.
constexpr float kTurn = 1e-3f;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Whether the way `next` turns away from `direction` (a unit vector) by more than kTurn.
bool Turns(Vec2 direction, Vec2 next) {
  const Vec2 unit = next.Normalized();
  return std::fabs(Cross(direction, unit)) > kTurn || Vec2::Dot(direction, unit) < 0;
}

// Whether `p` lies in the triangle (a, b, c), or within `tolerance` outside its edges.
bool InTriangle(Vec2 a, Vec2 b, Vec2 c, Vec2 p, float tolerance) {
  const float area = Cross(b - a, c - a);
  if (area == 0) return false;
  const float sign = area > 0 ? 1.0f : -1.0f;
  auto inside = [&](Vec2 from, Vec2 to) {
    const float length = Vec2::Distance(from, to);
    return sign * Cross(to - from, p - from) >= -tolerance * length;
  };
  return inside(a, b) && inside(b, c) && inside(c, a);
}

// The way from `from` to `to` around the convex hull of `points` (all in the triangle from,
// bend, to), on the side of the bend: the hull's corners between the two, in order. False when
// the hull does not hold both ends (the points were not in the triangle after all). `points`
// is used up.
bool ConvexChain(Vec2 from, Vec2 to, Vec2 bend, std::vector<Vec2>& points, std::vector<Vec2>& chain) {
  chain.clear();
  points.push_back(from);
  points.push_back(to);
  std::sort(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  // Andrew's monotone chain: the lower hull left to right, then the upper one back, counter-
  // clockwise; points on a hull edge are left out.
  std::vector<Vec2>& hull = chain;
  for (int pass = 0; pass < 2; ++pass) {
    const std::size_t floor = hull.size();
    for (std::size_t k = 0; k < points.size(); ++k) {
      const Vec2 p = pass == 0 ? points[k] : points[points.size() - 1 - k];
      while (hull.size() >= floor + 2 && Cross(hull.back() - hull[hull.size() - 2], p - hull[hull.size() - 2]) <= 0)
        hull.pop_back();
      hull.push_back(p);
    }
    hull.pop_back();  // the last point of each half is the first of the other
  }
  const auto at = [&](Vec2 p) { return std::find(hull.begin(), hull.end(), p) - hull.begin(); };
  const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(hull.size());
  const std::ptrdiff_t start = at(from), end = at(to);
  if (start == n || end == n) {
    chain.clear();
    return false;
  }
  // Counter-clockwise from `from` the hull passes right of the line from `from` to `to`.
  const bool clockwise = Cross(to - from, bend - from) > 0;
  points.clear();
  for (std::ptrdiff_t k = start;;) {
    k = clockwise ? (k + n - 1) % n : (k + 1) % n;
    if (k == end) break;
    points.push_back(hull[static_cast<std::size_t>(k)]);
  }
  chain.swap(points);
  return true;
}

// Whether `point` is one of the corner markers of the obstacle `collider`.
bool IsCornerOf(const engine::Collider2D& collider, Vec2 point) {
  const auto* container = collider.GetComponent<ControllPointsContainer>();
  if (!container) return false;
  for (const auto& ref : container->ControllPoints())
    if (const PathControllPoint* marker = ref.get(); marker && marker->Position() == point) return true;
  return false;
}

}  // namespace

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
  // The end follows the finger's track, routed at points one step apart along it. Where the
  // rope bends, or at which point of the track an end waiting at a wall is led round it,
  // depends on those points; so they are taken at the same places along the track however the
  // frames cut it: from the last one of the previous call on, with the rope as it was routed
  // there. A rope of the start alone (a new one) has its track begin at the start; a rope this
  // router did not hand back, at its end.
  if (path.size() == 1)
    Remember(path, path.front());
  else if (!(path == lastRoute_))
    Remember(path, path.back());
  // Where the finger stops or turns is a point of its track too: the end is routed there before
  // the track goes on, so the rope shown there is the one that goes on from it. (A straight
  // move cut into frames has no such points, so the cuts still change nothing.)
  const Vec2 move = point - lastFinger_;
  if (sinceSample_ > 0 && (move == Vec2{} || (hasDirection_ && Turns(lastDirection_, move)))) {
    RecalculatePathStep(sampled_, lastFinger_);
    lastSample_ = lastFinger_;
    sinceSample_ = 0;
  }
  if (!(move == Vec2{})) {
    lastDirection_ = move.Normalized();
    hasDirection_ = true;
  }
  const float step = Step();
  Vec2 at = lastFinger_;
  float sinceSample = sinceSample_;
  for (int samples = 0;;) {
    const float left = Vec2::Distance(at, point);
    const float toNext = step - sinceSample;
    if (left < toNext) {
      sinceSample += left;
      break;
    }
    at = Vec2::MoveTowards(at, point, toNext);
    sinceSample = 0;
    RecalculatePathStep(sampled_, at);
    lastSample_ = at;
    if (++samples == MAX_PATH_STEPS + 1 && !(at == point)) {
      // One call covers 151 steps; the rest of the way is left to the next one, which goes on
      // from here.
      Remember(sampled_, at);
      path = sampled_;
      lastRoute_ = path;
      return path;
    }
  }
  lastFinger_ = point;
  sinceSample_ = sinceSample;
  // Between two points of the track the end is routed on to the finger itself, for this frame
  // only: the next call starts again from the last point of the track. Only while the end keeps
  // up with the track: an end held back at a wall could be led round the wall another way by
  // this short cut than by the track that follows, and the rope would flip from one side of an
  // obstacle to the other between frames. A held end is shown where the track left it.
  path = sampled_;
  if (sinceSample > 0 && sampled_.back() == lastSample_) RecalculatePathStep(path, point);
  lastRoute_ = path;
  return path;
}

void Raycast2DPath::Remember(const std::vector<Vec2>& path, Vec2 finger) {
  sampled_ = path;
  lastRoute_ = path;
  lastFinger_ = finger;
  lastSample_ = finger;
  sinceSample_ = 0;
  hasDirection_ = false;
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
  // The end (for a rope of the start alone, the start) goes to the point in steps of at most
  // pathStep, even when it lags far behind the finger: the rope's last segment sweeps a thin
  // triangle at every step, and no obstacle fits inside one unseen by the ray to its end.
  const float step = Step();
  for (int steps = 0; steps < kMaxEndSteps && !(path.back() == point); ++steps) {
    const Vec2 end = path.back();
    const Vec2 next = Vec2::MoveTowards(end, point, step);
    const RaycastHit2D way = CastRayOnObstacle(end, next);
    if (!way) {
      MoveEnd(path, next);
      // The rope cannot be laid further.
      if (Vec2::Distance(path.back(), end) < kWallGap) break;
      continue;
    }
    // The finger's way runs into an obstacle: the rope wraps round it and the end goes on to
    // the point, or, while no corner sees the point, stays at the wall.
    WrapEnd(path, point, way);
    break;
  }
}

void Raycast2DPath::MoveEnd(std::vector<Vec2>& path, Vec2 point) {
  const Vec2 end = path.back();
  if (point == end) return;
  const std::size_t lastBend = path.size() >= 2 ? path.size() - 2 : 0;
  const Vec2 controllPoint = path[lastBend];
  // The last segment swings from the old end to the new one. It may only be laid where the
  // last bend sees the new end; otherwise it met an obstacle on the way and bends there.
  const RaycastHit2D toPoint = CastRayOnObstacle(controllPoint, point);
  if (!toPoint)
    SetEnd(path, point);
  else if (!OnPathHitObstacle(path, point, controllPoint, end, toPoint))
    return;  // the rope cannot be laid there: the end stays
  // The end moved, so the last bend spans a new triangle (and so do the bends before any it
  // releases): it may hold nothing now.
  FixPathLenght(path, lastBend);
}

void Raycast2DPath::WrapEnd(std::vector<Vec2>& path, Vec2 point, const RaycastHit2D& wall) {
  // The end goes up to the wall, a little short of it so that rays from it never start
  // inside; an end already waiting at the wall stays where it is (it does not creep along it
  // toward a finger inside the obstacle)...
  const Vec2 end = path.back();
  const Vec2 atWall = wall.point + wall.normal * kWallGap;
  if (Vec2::Dot(end - wall.point, wall.normal) > 2 * kWallGap && !CastRayOnObstacle(end, atWall)) MoveEnd(path, atWall);
  // ...and is led round the obstacle to the point by the shortest way over its corners, as a
  // finger would lead it: the rope swings round the corner the end passes first and bends there,
  // so a finger dragged straight through an obstacle leads the rope round it and the end comes
  // out on the far side with the finger. While no corner sees the point (the finger is inside
  // the obstacle, or hidden behind another one, or the obstacle has no markers) the end stays.
  if (!wall.collider || !WayRound(*wall.collider, path.back(), point)) return;
  for (Vec2 waypoint : way_)
    if (!WalkEnd(path, waypoint)) return;
}

bool Raycast2DPath::WalkEnd(std::vector<Vec2>& path, Vec2 to) {
  const float step = Step();
  for (int steps = 0; steps < kMaxEndSteps && !(path.back() == to); ++steps) {
    const Vec2 next = Vec2::MoveTowards(path.back(), to, step);
    MoveEnd(path, next);
    if (!(path.back() == next)) return false;  // the rope cannot be laid there
  }
  return path.back() == to;
}

bool Raycast2DPath::WayRound(const engine::Collider2D& obstacle, Vec2 from, Vec2 to) {
  way_.clear();
  const auto* container = obstacle.GetComponent<ControllPointsContainer>();
  if (!container) return false;
  // The corners, then the point: a shortest way over clear segments from `from` (Dijkstra over
  // a handful of nodes; a segment is cast only when it would make a way shorter).
  std::vector<Vec2>& nodes = corners_;
  nodes.clear();
  for (const auto& ref : container->ControllPoints())
    if (const PathControllPoint* marker = ref.get(); marker && !(marker->Position() == from))
      nodes.push_back(marker->Position());
  nodes.push_back(to);
  const std::size_t n = nodes.size();
  constexpr float kFar = std::numeric_limits<float>::infinity();
  std::vector<float> distance(n, kFar);
  std::vector<std::size_t> via(n, n);
  std::vector<bool> done(n, false);
  for (std::size_t k = 0; k < n; ++k)
    if (!CastRayOnObstacle(from, nodes[k])) distance[k] = Vec2::Distance(from, nodes[k]);
  for (;;) {
    std::size_t at = n;
    for (std::size_t k = 0; k < n; ++k)
      if (!done[k] && distance[k] < kFar && (at == n || distance[k] < distance[at])) at = k;
    if (at == n) return false;  // no corner sees the point
    if (at == n - 1) break;
    done[at] = true;
    for (std::size_t k = 0; k < n; ++k) {
      if (done[k]) continue;
      const float through = distance[at] + Vec2::Distance(nodes[at], nodes[k]);
      if (through < distance[k] && !CastRayOnObstacle(nodes[at], nodes[k])) {
        distance[k] = through;
        via[k] = at;
      }
    }
  }
  for (std::size_t k = n - 1; k != n; k = via[k]) way_.push_back(nodes[k]);
  std::reverse(way_.begin(), way_.end());
  return true;
}

bool Raycast2DPath::OnPathHitObstacle(std::vector<Vec2>& path, Vec2 point, Vec2 controllPoint, Vec2 sweptFrom,
                                      const RaycastHit2D& physicsRaycastHit) {
  chain_.clear();
  Vec2 from = controllPoint;
  Vec2 side = sweptFrom;
  Vec2 previous = path.size() >= 3 ? path[path.size() - 3] : controllPoint;
  RaycastHit2D struck = physicsRaycastHit;
  for (int bends = 0; struck; ++bends) {
    if (bends == kMaxBendsPerIncrement) return false;
    Vec2 corner;
    if (!FirstCornerMet(from, point, side, struck, corner)) return false;
    // Another obstacle between the bend and that corner: the segment meets that one first.
    for (int hidden = 0;; ++hidden) {
      const RaycastHit2D inTheWay = CastRayOnObstacle(from, corner);
      if (!inTheWay) break;
      const Vec2 hiddenCorner = corner;
      if (hidden == kMaxBendsPerIncrement || !FirstCornerMet(from, hiddenCorner, side, inTheWay, corner)) return false;
    }
    // A corner that is the bend itself, or the one before it, would fold the rope back on
    // itself: the segment did not swing past any corner, and the rope cannot be laid.
    if (corner == from || (corner == previous && !(previous == from))) return false;
    chain_.push_back(corner);
    if (corner == point) break;  // the end lands on the corner
    // From the new bend the rope goes on straight ahead, and swings from there to the end.
    side = corner + (corner - from);
    previous = from;
    from = corner;
    struck = CastRayOnObstacle(from, point);
  }
  if (path.size() >= 2) path.pop_back();
  for (Vec2 corner : chain_)
    if (!(corner == path.back())) path.push_back(corner);
  if (!(point == path.back())) path.push_back(point);
  return true;
}

bool Raycast2DPath::FirstCornerMet(Vec2 from, Vec2 toward, Vec2 sweptFrom, const RaycastHit2D& hit, Vec2& corner) {
  if (!hit.collider) return false;
  const auto* container = hit.collider->GetComponent<ControllPointsContainer>();
  if (!container) return false;  // the rope cannot pass here and does not bend
  const PathControllPoint* nearest = container->FindControllPoint(hit.point);
  if (!nearest) return false;  // a container without markers (reported by the container)
  const Vec2 ahead = toward - from;
  const Vec2 swept = sweptFrom - from;
  const float turn = Cross(ahead, swept);
  if (std::fabs(turn) <= 1e-6f * ahead.Magnitude() * swept.Magnitude()) {
    // The segment did not swing (the end moved straight along it, or the rope has no end of
    // its own yet): the corner nearest to where the ray struck.
    corner = nearest->Position();
    NoteOwner(corner, hit.collider);
    return true;
  }
  // The segment swings from the side of `sweptFrom` toward `toward`, so it meets first the
  // corner seen farthest toward that side. Which corner is nearest to where a ray struck
  // depends on how far the segment swung past it in one increment; this does not.
  const float sign = turn > 0 ? 1.0f : -1.0f;
  bool found = false;
  float bestAngle = 0, bestDistance = 0;
  for (const auto& ref : container->ControllPoints()) {
    const PathControllPoint* marker = ref.get();
    if (!marker) continue;
    const Vec2 p = marker->Position();
    if (p == from) continue;
    const Vec2 v = p - from;
    const float angle = std::atan2(sign * Cross(ahead, v), Vec2::Dot(ahead, v));
    const float distance = v.Magnitude();
    // Of two corners in one line from the bend, the nearer is met first.
    if (!found || angle > bestAngle + 1e-6f || (angle > bestAngle - 1e-6f && distance < bestDistance)) {
      corner = p;
      bestAngle = angle;
      bestDistance = distance;
      found = true;
    }
  }
  if (found) NoteOwner(corner, hit.collider);
  return found;
}

void Raycast2DPath::FixPathLenght(std::vector<Vec2>& path, std::size_t firstChanged) {
  if (path.size() < 3) return;
  std::size_t low = std::max<std::size_t>(firstChanged, 1);
  std::size_t index = path.size() - 2;
  // Every change shortens the rope, so this ends; the bound only guards against rounding.
  for (std::size_t budget = 4 * path.size() + 16; budget > 0 && path.size() >= 3 && index >= low; --budget) {
    if (!TightenBend(path, index)) {
      if (index == 1) break;
      --index;
      continue;
    }
    // The bends next to a changed one span new triangles: look again from the last bend down
    // to the one before the change.
    low = std::max<std::size_t>(1, std::min(low, index - 1));
    if (path.size() < 3) break;
    index = path.size() - 2;
  }
}

bool Raycast2DPath::TightenBend(std::vector<Vec2>& path, std::size_t index) {
  const Vec2 before = path[index - 1];
  const Vec2 bend = path[index];
  const Vec2 after = path[index + 1];
  const Hold hold = WhatBendHolds(before, bend, after);
  // The bend's own obstacle reaching into the triangle means the rope turns around it here:
  // it is tight.
  if (hold == Hold::Unknown || hold == Hold::OwnObstacle) return false;
  const auto at = path.begin() + static_cast<std::ptrdiff_t>(index);
  if (hold == Hold::Nothing) {
    // Nothing reaches into the triangle, so the straight segment from `before` to `after` is
    // clear and passes every obstacle on the side the bend did: the bend is released, however
    // fast the finger came here.
    path.erase(at);
    // A rope folded back on itself (a corner, another, the first again) leaves the same point
    // twice in a row: they are one point.
    if (path[index] == path[index - 1]) path.erase(path.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
  }
  // The bend holds the rope off other obstacles only: the tight rope runs around their corners
  // in the triangle instead.
  corners_.clear();
  for (engine::Collider2D* collider : held_) {
    const auto* container = collider->GetComponent<ControllPointsContainer>();
    if (!container) return false;  // without corners to bend at, the rope stays as it is
    for (const auto& ref : container->ControllPoints()) {
      const PathControllPoint* marker = ref.get();
      if (!marker) continue;
      const Vec2 p = marker->Position();
      if (p == before || p == after) continue;
      if (InTriangle(before, bend, after, p, 1e-4f)) corners_.push_back(p);
    }
  }
  if (!ConvexChain(before, after, bend, corners_, chain_) || chain_.empty()) return false;
  // The corners stand just outside their obstacles; the segments between them are checked
  // like every other the router lays.
  Vec2 from = before;
  for (Vec2 corner : chain_) {
    if (CastRayOnObstacle(from, corner)) return false;
    from = corner;
  }
  if (CastRayOnObstacle(from, after)) return false;
  for (Vec2 corner : chain_)
    for (engine::Collider2D* collider : held_)
      if (IsCornerOf(*collider, corner)) NoteOwner(corner, collider);
  path.erase(at);
  path.insert(path.begin() + static_cast<std::ptrdiff_t>(index), chain_.begin(), chain_.end());
  return true;
}

bool Raycast2DPath::HoldsObstacle(Vec2 before, Vec2 bend, Vec2 after) {
  return WhatBendHolds(before, bend, after) != Hold::Nothing;
}

Raycast2DPath::Hold Raycast2DPath::WhatBendHolds(Vec2 before, Vec2 bend, Vec2 after) {
  held_.clear();
  engine::Collider2D* own = OwnerOf(bend);
  // Whatever the straight way past the bend would pass through. The bend's own obstacle among
  // them, a rope tight round a corner, is the usual case and settles it at once.
  const Vec2 shortcut = after - before;
  const float length = shortcut.Magnitude();
  if (length > 0) {
    const int count = engine::Physics2D::RaycastAll(before, shortcut, length, std::span(hits_), rayCastMask);
    if (count == static_cast<int>(hits_.size())) return Hold::Unknown;
    for (int i = 0; i < count; ++i) {
      engine::Collider2D* collider = hits_[static_cast<std::size_t>(i)].collider;
      if (collider == own || (!own && IsCornerOf(*collider, bend))) return NoteOwner(bend, collider);
      held_.push_back(collider);
    }
  }
  // ...and whatever lies inside the triangle. Such an obstacle crosses none of its edges (two
  // are the rope's own segments, the third was just cast), so it is inside as a whole, and the
  // centre of its bounds (inside any box, circle or capsule) tells. The bend's own obstacle
  // there (the rope over it, the straight way under it) is the other usual case: it is looked
  // at first, before every obstacle near the triangle.
  if (own && InTriangle(before, bend, after, own->bounds().center(), 0)) return Hold::OwnObstacle;
  const Vec2 centre = (before + bend + after) / 3.0f;
  const float radius =
      std::max({Vec2::Distance(centre, before), Vec2::Distance(centre, bend), Vec2::Distance(centre, after)});
  const int count = engine::Physics2D::OverlapCircleAll(centre, radius, std::span(overlaps_), rayCastMask);
  if (count == static_cast<int>(overlaps_.size())) return Hold::Unknown;
  for (int i = 0; i < count; ++i) {
    engine::Collider2D* collider = overlaps_[static_cast<std::size_t>(i)];
    if (collider == own || std::find(held_.begin(), held_.end(), collider) != held_.end()) continue;
    if (!InTriangle(before, bend, after, collider->bounds().center(), 0)) continue;
    if (!own && IsCornerOf(*collider, bend)) return NoteOwner(bend, collider);
    held_.push_back(collider);
  }
  return held_.empty() ? Hold::Nothing : Hold::OtherObstacles;
}

engine::Collider2D* Raycast2DPath::OwnerOf(Vec2 corner) {
  for (auto& [point, collider] : owners_)
    if (point == corner) {
      // A moving obstacle takes its markers along: the bend is its corner only while a marker
      // is still there.
      if (engine::Collider2D* known = collider.get(); known && IsCornerOf(*known, corner)) return known;
      return nullptr;
    }
  return nullptr;
}

Raycast2DPath::Hold Raycast2DPath::NoteOwner(Vec2 corner, engine::Collider2D* collider) {
  for (auto& [point, known] : owners_)
    if (point == corner) {
      known = engine::Ref<engine::Collider2D>(collider);
      return Hold::OwnObstacle;
    }
  // A rope bends at a handful of corners at a time; the oldest are forgotten first.
  if (owners_.size() == kRememberedCorners) owners_.erase(owners_.begin());
  owners_.emplace_back(corner, engine::Ref<engine::Collider2D>(collider));
  return Hold::OwnObstacle;
}

RaycastHit2D Raycast2DPath::CastRayOnObstacle(Vec2 initialPoint, Vec2 movingPoint) const {
  return CastRay(initialPoint, movingPoint, Vec2::Distance(initialPoint, movingPoint));
}

RaycastHit2D Raycast2DPath::CastRay(Vec2 origin, Vec2 toward, float length) const {
  return engine::Physics2D::Raycast(origin, toward - origin, length, rayCastMask);
}

void Raycast2DPath::SetEnd(std::vector<Vec2>& path, Vec2 end) {
  if (path.size() >= 2) path.pop_back();
  // An end on the last bend is that point: the rope ends there.
  if (!(end == path.back())) path.push_back(end);
}

}  // namespace game
