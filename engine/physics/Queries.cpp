// Ray casts, shape casts and overlap tests against the colliders of a PhysicsSystem. They go
// through Box2D's broad phase directly (so that layer masks are applied before any shape test)
// and keep their working lists in the system, so they allocate nothing once warm.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/physics/PhysicsInternal.hpp"

namespace engine {

using namespace physics_detail;

// Box2D's TestPoint ignores the radius of a polygon, so a rounded one gets a second test: the
// distance from the point to its sharp core against that radius. With a radius of 0.1, a point
// 0.06 outside a flat side is inside, since 0.06 <= 0.1. Edges skip TestPoint because they have no
// interior, and count only through their radius.
bool physics_detail::FixtureContains(const b2Fixture& f, int childIndex, b2Vec2 point) {
  const b2Shape& s = *f.GetShape();
  if (s.GetType() != b2Shape::e_edge && f.TestPoint(point)) return true;
  float r = TrueRadius(s);
  // For a circle TestPoint has already covered the full radius, and without a true radius there is
  // no band around the core left to test.
  if (s.GetType() == b2Shape::e_circle || r <= 0) return false;
  b2CircleShape dot;
  dot.m_p = point;
  dot.m_radius = 0;
  b2Transform identity;
  identity.SetIdentity();
  return CoreDistance(s, childIndex, f.GetBody()->GetTransform(), dot, 0, identity) <= r;
}

// Distance between the shapes with their radii left off: a circle counts as its centre, a polygon
// as its sharp outline. Overlapping cores give 0. Callers add the radii themselves through
// TrueRadius, which treats Box2D's default polygon skin as 0, so shapes do not seem to touch one
// skin width too early. nearestOnA is in world space and lies on the core of a, not on its rounded
// surface.
float physics_detail::CoreDistance(const b2Shape& a, int childA, const b2Transform& xfA, const b2Shape& b, int childB,
                                   const b2Transform& xfB, b2Vec2* nearestOnA) {
  b2DistanceInput in;
  in.proxyA.Set(&a, childA);
  in.proxyB.Set(&b, childB);
  in.transformA = xfA;
  in.transformB = xfB;
  in.useRadii = false;
  b2SimplexCache cache;
  // b2Distance reads the cache first; a count of 0 tells it that there is no earlier result to
  // start from.
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  if (nearestOnA) *nearestOnA = out.pointA;
  return out.distance;
}

namespace {

// These checks are cheap, so they come before any geometry. Sensors pass only if triggers are
// wanted, and shapes of a disabled body never do.
bool Accepts(const b2Fixture& f, const Collider2D& c, LayerMask mask, bool triggers) {
  return mask.Contains(c.gameObject().layer()) && (triggers || !f.IsSensor()) && f.GetBody()->IsEnabled();
}

// Cleans up a direction and a length; false when the query can find nothing.
bool PrepareCast(Vec2 direction, float& distance, Vec2& unit) {
  unit = direction.Normalized();
  if (unit == Vec2{} || !std::isfinite(unit.x) || !std::isfinite(unit.y)) return false;
  // A NaN or negative length becomes 0 rather than a failure: such a cast still reports what it
  // overlaps at its start.
  if (std::isnan(distance) || distance < 0) distance = 0;
  // Brings an infinite length down to the limit. The caller's own variable is changed, so end
  // points and hit distances are later worked out from the same clamped length.
  distance = std::min(distance, Physics2D::kMaxQueryDistance);
  return true;
}

bool FinitePoint(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Finds shapes by their boxes only, so each caller still has to run an exact test. The list is
// shared through the system and holds pointers into the index: use it up before the next call and
// before the index changes.
void Candidates(State& s, const b2AABB& box) {
  s.candidates.clear();
  s.index.Query(box, [&s](const QueryIndex::Entry& e) { s.candidates.push_back(&e); });
}

// Nearest first; a collider with several shapes once, at its nearest; ties in creation order.
void SortHits(std::vector<RawHit>& hits) {
  if (hits.size() < 2) return;
  // std::unique drops only neighbours, so the hits are first grouped by collider with the nearest
  // in front. A at 0.6, B at 0.4 and A at 0.2 become A 0.2, A 0.6, B 0.4, and then A 0.2, B 0.4.
  std::sort(hits.begin(), hits.end(), [](const RawHit& a, const RawHit& b) {
    if (a.collider != b.collider) return a.collider->InstanceId() < b.collider->InstanceId();
    return a.fraction < b.fraction;
  });
  hits.erase(
      std::unique(hits.begin(), hits.end(), [](const RawHit& a, const RawHit& b) { return a.collider == b.collider; }),
      hits.end());
  // The grouping above left the hits in id order; this puts them in order of distance.
  std::sort(hits.begin(), hits.end(), [](const RawHit& a, const RawHit& b) {
    if (a.fraction != b.fraction) return a.fraction < b.fraction;
    return a.collider->InstanceId() < b.collider->InstanceId();
  });
}

// The fraction is scaled by the clamped length: 0.25 of a cast of 8 units is a distance of 2. For
// a shape cast the centroid is where the shape's origin stands at the hit; for a ray it is the hit
// point itself.
RaycastHit2D MakeHit(const RawHit& h, Vec2 origin, Vec2 unit, float distance, bool ray) {
  RaycastHit2D hit;
  hit.collider = h.collider;
  hit.rigidbody = h.collider->attachedRigidbody();
  hit.transform = &h.collider->transform();
  hit.point = FromB2(h.point);
  hit.normal = FromB2(h.normal);
  hit.fraction = h.fraction;
  hit.distance = h.fraction * distance;
  hit.centroid = ray ? hit.point : origin + unit * hit.distance;
  return hit;
}

// Expects hits that SortHits has put in order, so a span that is too short loses the farthest
// ones. Returns the number written, not the number found.
int WriteHits(const std::vector<RawHit>& hits, Vec2 origin, Vec2 unit, float distance, bool ray,
              std::span<RaycastHit2D> results) {
  std::size_t n = std::min(hits.size(), results.size());
  for (std::size_t i = 0; i < n; ++i) results[i] = MakeHit(hits[i], origin, unit, distance, ray);
  return static_cast<int>(n);
}

// A collider with several shapes may be in the list more than once; sorting by id brings the
// repeats together for std::unique. If the span is too short, the colliders with the lowest ids
// are kept.
int WriteColliders(std::vector<Collider2D*>& found, std::span<Collider2D*> results) {
  std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->InstanceId() < b->InstanceId(); });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  std::size_t n = std::min(found.size(), results.size());
  std::copy_n(found.begin(), n, results.begin());
  return static_cast<int>(n);
}

// Colliders that contain `point`, as hits at distance 0 facing against the cast.
void AddStartInside(State& s, b2Vec2 point, b2Vec2 facing, LayerMask mask, bool triggers) {
  // A small margin gives the box some size, so shapes whose bounds end right at the point still
  // become candidates. Hits are appended without clearing the list, which is left to the caller.
  b2AABB box;
  box.lowerBound = point - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = point + b2Vec2(1e-4f, 1e-4f);
  Candidates(s, box);
  for (const QueryIndex::Entry* e : s.candidates) {
    const b2Fixture& f = *e->fixture;
    if (Accepts(f, *e->collider, mask, triggers) && FixtureContains(f, 0, point))
      s.hits.push_back({e->collider, 0.0f, point, facing});
  }
}

// Callback for the index's ray cast. The value it returns is the maxFraction to go on with: the
// unchanged one keeps the ray's length, a smaller one shortens it.
struct RayCollect {
  std::vector<RawHit>* hits;
  LayerMask mask;
  bool triggers;
  bool nearestOnly;
  // A null collider here means that nothing has been hit yet.
  RawHit best;
  float operator()(const b2RayCastInput& input, const QueryIndex::Entry& e) {
    b2Fixture* f = e.fixture;
    Collider2D* c = e.collider;
    if (!Accepts(*f, *c, mask, triggers)) return input.maxFraction;
    b2RayCastOutput out;
    // Box2D reports no hit on a circle or polygon whose inside holds the ray's start, which is why
    // AddStartInside deals with those separately.
    if (!f->RayCast(&out, input, 0)) return input.maxFraction;
    // The fraction refers to the whole segment p1 to p2, even after the ray was shortened: from
    // (0, 0) to (10, 0), 0.3 is the point (3, 0).
    RawHit h{c, out.fraction, input.p1 + out.fraction * (input.p2 - input.p1), out.normal};
    if (!nearestOnly) {
      hits->push_back(h);
      return input.maxFraction;
    }
    // On equal fractions the lower id wins, as in SortHits, so the result does not depend on the
    // order in which the tree is walked.
    if (!best.collider || h.fraction < best.fraction ||
        (h.fraction == best.fraction && c->InstanceId() < best.collider->InstanceId()))
      best = h;
    // Shortens the ray to the best hit, so that shapes farther away need no test.
    return best.fraction;
  }
};

// Leaves its sorted hits in s.hits, from where the callers pass them to WriteHits. shapeRadius is
// what counts on top of the shape's core: the full radius for a circle, 0 for a box.
int CastShape(State& s, const b2Shape& shape, float shapeRadius, const b2Transform& start, Vec2 unit, float distance,
              LayerMask mask, bool triggers, bool startInside) {
  b2Vec2 travel = distance * ToB2(unit);
  b2AABB from;
  shape.ComputeAABB(&from, start, 0);
  b2AABB sweep;
  // One box around both the start and the end of the sweep, whatever the direction: x from -1 to 1
  // with a travel of -5 gives -6 to 1.
  sweep.lowerBound = b2Min(from.lowerBound, from.lowerBound + travel);
  sweep.upperBound = b2Max(from.upperBound, from.upperBound + travel);
  Candidates(s, sweep);
  s.hits.clear();
  b2Vec2 facing = -ToB2(unit);
  for (const QueryIndex::Entry* e : s.candidates) {
    const b2Fixture* f = e->fixture;
    Collider2D* c = e->collider;
    const int child = 0;
    if (!Accepts(*f, *c, mask, triggers)) continue;
    const b2Shape& target = *f->GetShape();
    const b2Transform& xf = f->GetBody()->GetTransform();
    // Overlapping at the start: reported at distance 0, or not at all.
    b2Vec2 nearest;
    float gap = CoreDistance(target, child, xf, shape, 0, start, &nearest);
    // The gap is between cores, so both radii count: two circles of radius 0.5 with centres 1
    // apart already touch. The small slack keeps rounding from missing exact contact.
    if (gap <= TrueRadius(target) + shapeRadius + 1e-6f) {
      if (startInside) s.hits.push_back({c, 0.0f, nearest, facing});
      // A shape overlapped at the start is never swept, so with startInside off it is left out
      // altogether.
      continue;
    }
    if (distance <= 0) continue;
    b2ShapeCastInput in;
    // The target stands still as A and the cast shape moves as B, so lambda is the fraction of
    // travel covered at the hit.
    in.proxyA.Set(&target, child);
    in.proxyB.Set(&shape, 0);
    in.transformA = xf;
    in.transformB = start;
    in.translationB = travel;
    b2ShapeCastOutput out;
    if (!b2ShapeCast(&out, &in)) continue;
    b2Vec2 n = out.normal;
    // Keeps the normal from pointing along the cast.
    if (b2Dot(n, travel) > 0) n = -n;
    s.hits.push_back({c, out.lambda, out.point, n});
  }
  SortHits(s.hits);
  return static_cast<int>(s.hits.size());
}

}  // namespace

// Works in two stages: a collider around the origin is at distance 0 and nothing can be nearer, so
// it is returned at once; otherwise the ray is cast for its nearest hit. Unusable input gives the
// empty hit.
RaycastHit2D PhysicsSystem::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  RaycastHit2D none;
  Vec2 unit;
  if (!FinitePoint(origin) || !PrepareCast(direction, distance, unit)) return none;
  // Has to come before the index is read, so that transforms moved by code since the last step
  // count in this query.
  SyncForQuery();
  State& s = *s_;
  if (queriesStartInColliders) {
    s.hits.clear();
    AddStartInside(s, ToB2(origin), -ToB2(unit), mask, queriesHitTriggers);
    // All of these hits have fraction 0, so the sort picks the collider with the lowest id.
    SortHits(s.hits);
    if (!s.hits.empty()) return MakeHit(s.hits.front(), origin, unit, distance, true);
  }
  if (distance <= 0) return none;
  b2RayCastInput input;
  input.p1 = ToB2(origin);
  input.p2 = ToB2(origin + unit * distance);
  input.maxFraction = 1.0f;
  RayCollect cb{&s.hits, mask, queriesHitTriggers, true, {}};
  s.index.RayCast(input, cb);
  if (!cb.best.collider) return none;
  return MakeHit(cb.best, origin, unit, distance, true);
}

// Collects start overlaps and ray hits into one list. A rounded polygon can turn up in both, when
// the origin lies in its rounded rim and the ray goes on into the core; SortHits then keeps the
// entry at distance 0.
int PhysicsSystem::RaycastAll(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit2D> results,
                              LayerMask mask) {
  Vec2 unit;
  if (results.empty() || !FinitePoint(origin) || !PrepareCast(direction, distance, unit)) return 0;
  SyncForQuery();
  State& s = *s_;
  s.hits.clear();
  if (queriesStartInColliders) AddStartInside(s, ToB2(origin), -ToB2(unit), mask, queriesHitTriggers);
  if (distance > 0) {
    b2RayCastInput input;
    input.p1 = ToB2(origin);
    input.p2 = ToB2(origin + unit * distance);
    input.maxFraction = 1.0f;
    RayCollect cb{&s.hits, mask, queriesHitTriggers, false, {}};
    s.index.RayCast(input, cb);
  }
  SortHits(s.hits);
  return WriteHits(s.hits, origin, unit, distance, true, results);
}

int PhysicsSystem::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                              std::span<RaycastHit2D> results, LayerMask mask) {
  Vec2 unit;
  if (results.empty() || !FinitePoint(origin) || !std::isfinite(radius) || !PrepareCast(direction, distance, unit))
    return 0;
  SyncForQuery();
  b2CircleShape circle;
  // The circle sits at the local origin and the start transform carries the position, so the
  // centroid of a hit is the circle's centre.
  circle.m_p.SetZero();
  // A negative radius counts by its size, and a zero one becomes a tiny disc.
  circle.m_radius = std::max(std::fabs(radius), 1e-4f);
  b2Transform start(ToB2(origin), b2Rot(0.0f));
  CastShape(*s_, circle, circle.m_radius, start, unit, distance, mask, queriesHitTriggers, queriesStartInColliders);
  return WriteHits(s_->hits, origin, unit, distance, false, results);
}

int PhysicsSystem::BoxCast(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction, float distance,
                           std::span<RaycastHit2D> results, LayerMask mask) {
  Vec2 unit;
  if (results.empty() || !FinitePoint(origin) || !FinitePoint(size) || !std::isfinite(angleDegrees) ||
      !PrepareCast(direction, distance, unit))
    return 0;
  // size is the full width and height, Box2D takes halves. A flat side is raised to the slop so
  // that the polygon keeps an area: 2 by 0 becomes half extents of 1 and b2_linearSlop.
  float hx = std::max(std::fabs(size.x) * 0.5f, b2_linearSlop);
  float hy = std::max(std::fabs(size.y) * 0.5f, b2_linearSlop);
  SyncForQuery();
  b2PolygonShape box;
  box.SetAsBox(hx, hy);
  b2Transform start(ToB2(origin), b2Rot(angleDegrees * kDeg2Rad));
  CastShape(*s_, box, 0.0f, start, unit, distance, mask, queriesHitTriggers, queriesStartInColliders);
  return WriteHits(s_->hits, origin, unit, distance, false, results);
}

int PhysicsSystem::OverlapPoint(Vec2 point, std::span<Collider2D*> results, LayerMask mask) {
  if (results.empty() || !FinitePoint(point)) return 0;
  SyncForQuery();
  State& s = *s_;
  b2Vec2 p = ToB2(point);
  b2AABB box;
  box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
  Candidates(s, box);
  s.found.clear();
  for (const QueryIndex::Entry* e : s.candidates)
    if (Accepts(*e->fixture, *e->collider, mask, queriesHitTriggers) && FixtureContains(*e->fixture, 0, p))
      s.found.push_back(e->collider);
  return WriteColliders(s.found, results);
}

int PhysicsSystem::OverlapCircle(Vec2 center, float radius, std::span<Collider2D*> results, LayerMask mask) {
  if (results.empty() || !FinitePoint(center) || !std::isfinite(radius)) return 0;
  SyncForQuery();
  State& s = *s_;
  radius = std::fabs(radius);
  b2Vec2 c0 = ToB2(center);
  b2AABB box;
  // The square also takes in shapes near its corners that the circle does not reach; the distance
  // test below drops them.
  box.lowerBound = c0 - b2Vec2(radius, radius);
  box.upperBound = c0 + b2Vec2(radius, radius);
  Candidates(s, box);
  s.found.clear();
  b2CircleShape dot;
  dot.m_p = c0;
  dot.m_radius = 0;
  b2Transform identity;
  identity.SetIdentity();
  for (const QueryIndex::Entry* e : s.candidates) {
    const b2Fixture* f = e->fixture;
    if (!Accepts(*f, *e->collider, mask, queriesHitTriggers)) continue;
    const b2Shape& shape = *f->GetShape();
    // The query circle is reduced to its centre and its radius moved to the right-hand side. With
    // radius 2 and a core 2.5 away, a shape rounded by 0.6 is found (2.5 <= 2.6), one rounded by
    // 0.4 is not.
    if (CoreDistance(shape, 0, f->GetBody()->GetTransform(), dot, 0, identity) <= radius + TrueRadius(shape))
      s.found.push_back(e->collider);
  }
  return WriteColliders(s.found, results);
}

int PhysicsSystem::OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                                   std::span<Collider2D*> results) {
  // A collider of another system, or of none, has nothing to compare in this index.
  if (results.empty() || collider.system_ != this) return 0;
  SyncForQuery();
  State& s = *s_;
  s.found.clear();
  for (const b2Fixture* mine : collider.fixtures_) {
    const b2Shape& shape = *mine->GetShape();
    const b2Transform& xf = mine->GetBody()->GetTransform();
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    // Refills the candidates for each shape of the collider, while s.found gathers over all of
    // them; WriteColliders removes the repeats.
    Candidates(s, box);
    for (const QueryIndex::Entry* e : s.candidates) {
      const b2Fixture* f = e->fixture;
      Collider2D* c = e->collider;
      // Leaves out the collider itself and whatever shares its body. Layers and triggers are left
      // to the filter, so the system's queriesHitTriggers plays no part here.
      if (c == &collider || f->GetBody() == mine->GetBody() || !f->GetBody()->IsEnabled()) continue;
      if (!filter.Accepts(f->IsSensor(), c->gameObject().layer())) continue;
      const b2Shape& other = *f->GetShape();
      float reach = TrueRadius(shape) + TrueRadius(other);
      if (CoreDistance(shape, 0, xf, other, 0, f->GetBody()->GetTransform()) <= reach + 1e-6f) s.found.push_back(c);
    }
  }
  return WriteColliders(s.found, results);
}

}  // namespace engine
