#pragma once
// Inside the physics wrapper only: Box2D types, the shared state of a PhysicsSystem, shape
// building and the contact queue.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/Collider2D.hpp"
#include "engine/physics/FixedJoint2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace engine::physics_detail {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

inline Collider2D* ColliderOf(const b2Fixture* f) {
  return f ? reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer) : nullptr;
}

// Smallest difference a - b of two angles in radians, in [-pi, pi].
float AngleDelta(float a, float b);

// Where a body is and its angle in radians.
struct Pose {
  Vec2 position;
  float angle = 0;  // radians
};

inline Pose PoseOf(const Transform& t) { return {t.position().xy(), t.Angle2D() * kDeg2Rad}; }
// A body's transform's pose, read once for each change of the transform (the body and each of
// its colliders ask for it in the same sync).
inline Pose PoseOf(Rigidbody2D& rb) {
  const Transform& t = rb.transform();
  const std::uint64_t v = t.version();
  if (rb.poseVersion_ != v) {
    rb.posePosition_ = t.position().xy();
    const Quat q = t.rotation();
    if (!Identical(q, rb.poseRotation_)) {
      rb.poseAngle_ = t.Angle2D() * kDeg2Rad;
      rb.poseRotation_ = q;
    }
    rb.poseVersion_ = v;
  }
  return {rb.posePosition_, rb.poseAngle_};
}

inline bool SamePose(Vec2 p, float a, Vec2 q, float b) {
  return (p - q).SqrMagnitude() < 1e-12f && std::fabs(AngleDelta(a, b)) < 1e-6f;
}

// Wakes the dynamic bodies in contact with `body` or overlapping its shapes.
void WakeAround(b2World& world, b2Body* body);

// One shape ready to become a fixture, in body space.
struct ShapeSpec {
  b2Shape::Type type = b2Shape::e_circle;
  b2CircleShape circle;
  b2PolygonShape polygon;
  b2EdgeShape edge;
  const b2Shape& shape() const {
    switch (type) {
      case b2Shape::e_polygon:
        return polygon;
      case b2Shape::e_edge:
        return edge;
      default:
        return circle;
    }
  }
};

struct ShapeList {
  std::vector<ShapeSpec> shapes;
  std::size_t count = 0;  // shapes[0..count) are in use (the vector is reused)
  int rejected = 0;       // pieces too small or too thin to simulate
  bool selfCrossing = false;

  void Clear() {
    count = 0;
    rejected = 0;
    selfCrossing = false;
  }
  std::span<const ShapeSpec> used() const { return {shapes.data(), count}; }
  void AddCircle(b2Vec2 center, float radius);
  // A convex outline of 3 to 8 points (either winding); rounded by `radius` when > 0.
  void AddPolygon(std::span<const b2Vec2> points, float radius);
  void AddEdge(b2Vec2 a, b2Vec2 b, float radius);

 private:
  ShapeSpec& Next();
};

// The radius the game means for a fixture's shape: circles their radius, rounded polygons their
// rounding, plain polygons and edges 0 (Box2D's own contact skin left out).
float TrueRadius(const b2Shape& shape);
// Whether a point lies in a fixture's shape (rounding included; edges have no inside).
bool FixtureContains(const b2Fixture& f, int childIndex, b2Vec2 point);
// Distance between the shapes of a fixture and a point or another fixture, rounding left out;
// the nearest point on the first shape goes to `nearestOnA` when given.
float CoreDistance(const b2Shape& a, int childA, const b2Transform& xfA, const b2Shape& b, int childB,
                   const b2Transform& xfB, b2Vec2* nearestOnA = nullptr);

// Splits a closed outline (either winding, no repeated last point) into convex pieces of at
// most maxVertices corners, counter-clockwise. Returns false when the outline is degenerate
// (fewer than three distinct corners, no area) or crosses itself; for a crossing outline the
// pieces found are still given.
bool DecomposePolygon(std::span<const Vec2> outline, int maxVertices, std::vector<std::vector<Vec2>>& pieces);

struct PairState {
  int touching = 0;  // touching fixture pairs of this collider pair
};

// A contact that began or ended, waiting to be delivered.
struct ContactEvent {
  bool begin = true;
  bool sensor = false;
  Collider2D* a = nullptr;
  Collider2D* b = nullptr;
  Rigidbody2D* rbA = nullptr;  // the bodies when it happened (a collider may have left its body since)
  Rigidbody2D* rbB = nullptr;
  int pointCount = 0;
  std::array<b2Vec2, 2> points{};
  std::array<float, 2> separations{};
  b2Vec2 normal{0, 0};            // from a toward b
  b2Vec2 relativeVelocity{0, 0};  // velocity of b minus a, at the contact
};

inline std::uint64_t PairKey(std::uint32_t idA, std::uint32_t idB) {
  return idA < idB ? (std::uint64_t(idA) << 32 | idB) : (std::uint64_t(idB) << 32 | idA);
}

struct RawHit {
  Collider2D* collider = nullptr;
  float fraction = 0;
  b2Vec2 point{0, 0};
  b2Vec2 normal{0, 0};
};

// What the queries search: every fixture, in two parts. Fixtures of bodies that never moved
// since they were made static sit in a bounding-volume tree built top-down when it is next
// needed (level geometry: built once, and far better balanced than a tree grown one insertion at a
// time); fixtures of moving bodies, and static ones that have been moved, sit in a Box2D dynamic
// tree updated as they move.
class QueryIndex {
 public:
  struct Entry {
    b2Fixture* fixture = nullptr;
    Collider2D* collider = nullptr;
    int proxy = -1;       // in the moving tree, or -1 while in the static part
    b2AABB room;          // a moving entry's box in the moving tree: its shape's box with room to move
    b2Vec2 centre{0, 0};  // of its shape's box when that room was made
    bool used = false;
    bool settled = false;  // in the static tree as last built
  };

  int Add(b2Fixture* fixture, Collider2D* collider);
  void Remove(int slot);
  // The fixture's body moved: a moving entry follows once its shape leaves the room it was given
  // (kRoom each way, and twice its last move ahead), so that a steady slide is put in the
  // tree again only every few steps; a static one that was already in the built tree becomes a
  // moving one (what moved once tends to move again). Queries test each shape itself, so a roomy
  // box only adds candidates, never results.
  void Moved(int slot);
  // The fixture's shape changed in place.
  void Reshaped(int slot);
  // Its body changed type.
  void Reclassify(int slot);
  const Entry& entry(int slot) const { return entries_[static_cast<std::size_t>(slot)]; }

  // visit(const Entry&) for every entry whose box overlaps `box`.
  template <class F>
  void Query(const b2AABB& box, F&& visit);
  // callback(const b2RayCastInput&, const Entry&) -> float, as with b2DynamicTree::RayCast:
  // 0 stops, a fraction clips the segment, the input's maxFraction goes on.
  template <class F>
  void RayCast(const b2RayCastInput& input, F&& callback);

 private:
  struct Node {
    b2AABB box;
    int left = -1, right = -1;  // children, or -1 for a leaf
    int first = 0, count = 0;   // a leaf's entries: items_[first, first + count)
  };
  struct Segment {
    b2Vec2 p;
    b2Vec2 inv;  // 1 / direction, per axis (0 where the direction is flat)
    bool flatX = false, flatY = false;
  };
  // Deeper than any tree built here (each level halves the entries).
  static constexpr int kMaxDepth = 128;
  void EnsureBuilt();
  int Build(int first, int count);
  static b2AABB BoxOf(const b2Fixture& f);
  // Puts a new moving entry into the moving tree.
  void Insert(Entry& e, int slot);
  // Makes the room of a moving entry around its shape's box, after a move of `moved`.
  static void MakeRoom(Entry& e, const b2AABB& box, b2Vec2 moved);
  static constexpr float kRoom = 0.5f;
  static bool Enter(const b2AABB& box, const Segment& s, float maxFraction, float& t);

  std::vector<Entry> entries_;
  std::vector<int> free_;
  b2DynamicTree moving_;
  int staticCount_ = 0;
  int movingCount_ = 0;
  bool dirty_ = false;
  std::vector<Node> nodes_;
  std::vector<int> items_;       // static slots in tree order
  std::vector<b2AABB> boxes_;    // their boxes, by slot
  std::vector<b2Vec2> centres_;  // scratch for building
};

template <class F>
void QueryIndex::Query(const b2AABB& box, F&& visit) {
  EnsureBuilt();
  if (!nodes_.empty() && b2TestOverlap(nodes_[0].box, box)) {
    int stack[kMaxDepth];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
      const Node& n = nodes_[static_cast<std::size_t>(stack[--top])];
      if (n.left < 0) {
        for (int i = n.first; i < n.first + n.count; ++i) {
          int slot = items_[static_cast<std::size_t>(i)];
          if (b2TestOverlap(boxes_[static_cast<std::size_t>(slot)], box))
            visit(entries_[static_cast<std::size_t>(slot)]);
        }
        continue;
      }
      if (b2TestOverlap(nodes_[static_cast<std::size_t>(n.left)].box, box)) stack[top++] = n.left;
      if (b2TestOverlap(nodes_[static_cast<std::size_t>(n.right)].box, box)) stack[top++] = n.right;
    }
  }
  if (movingCount_ == 0) return;
  struct Visitor {
    QueryIndex* self;
    std::remove_reference_t<F>* visit;
    bool QueryCallback(int32 proxyId) {
      auto slot = static_cast<std::size_t>(reinterpret_cast<std::intptr_t>(self->moving_.GetUserData(proxyId)));
      (*visit)(self->entries_[slot]);
      return true;
    }
  } visitor{this, &visit};
  moving_.Query(&visitor, box);
}

// Where the segment p + t·d, t in [0, maxFraction], enters the box (false: it misses it).
inline bool QueryIndex::Enter(const b2AABB& box, const Segment& s, float maxFraction, float& t) {
  float t0 = 0.0f, t1 = maxFraction;
  if (s.flatX) {
    if (s.p.x < box.lowerBound.x || s.p.x > box.upperBound.x) return false;
  } else {
    float a = (box.lowerBound.x - s.p.x) * s.inv.x, b = (box.upperBound.x - s.p.x) * s.inv.x;
    t0 = std::max(t0, std::min(a, b));
    t1 = std::min(t1, std::max(a, b));
  }
  if (s.flatY) {
    if (s.p.y < box.lowerBound.y || s.p.y > box.upperBound.y) return false;
  } else {
    float a = (box.lowerBound.y - s.p.y) * s.inv.y, b = (box.upperBound.y - s.p.y) * s.inv.y;
    t0 = std::max(t0, std::min(a, b));
    t1 = std::min(t1, std::max(a, b));
  }
  t = t0;
  return t0 <= t1;
}

template <class F>
void QueryIndex::RayCast(const b2RayCastInput& input, F&& callback) {
  EnsureBuilt();
  float maxFraction = input.maxFraction;
  Segment seg;
  seg.p = input.p1;
  b2Vec2 d = input.p2 - input.p1;
  seg.flatX = std::fabs(d.x) < 1e-12f;
  seg.flatY = std::fabs(d.y) < 1e-12f;
  seg.inv = b2Vec2(seg.flatX ? 0.0f : 1.0f / d.x, seg.flatY ? 0.0f : 1.0f / d.y);
  float t = 0;
  if (!nodes_.empty() && Enter(nodes_[0].box, seg, maxFraction, t)) {
    // Each waiting node with where the segment enters it: nearer children are taken first and
    // nodes beyond the nearest hit so far are dropped.
    struct Waiting {
      int node;
      float enter;
    } stack[kMaxDepth];
    int top = 0;
    stack[top++] = {0, t};
    while (top > 0) {
      Waiting w = stack[--top];
      if (w.enter > maxFraction) continue;
      const Node& n = nodes_[static_cast<std::size_t>(w.node)];
      if (n.left < 0) {
        for (int i = n.first; i < n.first + n.count; ++i) {
          int slot = items_[static_cast<std::size_t>(i)];
          if (!Enter(boxes_[static_cast<std::size_t>(slot)], seg, maxFraction, t)) continue;
          b2RayCastInput sub{input.p1, input.p2, maxFraction};
          float value = callback(sub, entries_[static_cast<std::size_t>(slot)]);
          if (value == 0.0f) return;
          if (value > 0.0f) maxFraction = value;
        }
        continue;
      }
      float tl = 0, tr = 0;
      bool hitLeft = Enter(nodes_[static_cast<std::size_t>(n.left)].box, seg, maxFraction, tl);
      bool hitRight = Enter(nodes_[static_cast<std::size_t>(n.right)].box, seg, maxFraction, tr);
      if (hitLeft && hitRight) {
        if (tl <= tr) {
          stack[top++] = {n.right, tr};
          stack[top++] = {n.left, tl};
        } else {
          stack[top++] = {n.left, tl};
          stack[top++] = {n.right, tr};
        }
      } else if (hitLeft) {
        stack[top++] = {n.left, tl};
      } else if (hitRight) {
        stack[top++] = {n.right, tr};
      }
    }
  }
  if (movingCount_ == 0) return;
  struct Caster {
    QueryIndex* self;
    std::remove_reference_t<F>* callback;
    float RayCastCallback(const b2RayCastInput& sub, int32 proxyId) {
      auto slot = static_cast<std::size_t>(reinterpret_cast<std::intptr_t>(self->moving_.GetUserData(proxyId)));
      return (*callback)(sub, self->entries_[slot]);
    }
  } caster{this, &callback};
  b2RayCastInput rest{input.p1, input.p2, maxFraction};
  moving_.RayCast(&caster, rest);
}

class Listener final : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
 public:
  explicit Listener(State& s) : s_(s) {}
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture* fixture) override;

 private:
  State& s_;
};

struct State {
  World* world = nullptr;
  std::unique_ptr<b2World> b2;
  std::unique_ptr<Listener> listener;
  b2Body* ground = nullptr;  // static anchor for joints to the world
  std::vector<Rigidbody2D*> bodies;
  std::vector<Collider2D*> colliders;
  std::vector<FixedJoint2D*> joints;
  std::array<std::uint32_t, 32> matrix{};  // bit b of matrix[a]: layers a and b collide
  std::unordered_map<std::uint64_t, PairState> pairs;
  std::vector<ContactEvent> events;
  bool delivering = false;
  bool stepping = false;
  bool adopted = false;
  std::uint32_t nextColliderId = 1;
  std::uint64_t syncedTransforms = ~std::uint64_t(0);  // Transform::LatestVersion() at the last sync

  QueryIndex index;

  // reused scratch space
  ShapeList shapes;
  std::vector<float> key;
  std::vector<RawHit> hits;
  std::vector<const QueryIndex::Entry*> candidates;
  std::vector<Collider2D*> found;
  std::vector<std::pair<int, Rigidbody2D*>> writeOrder;
  std::vector<std::vector<Vec2>> pieces;
  std::vector<b2Vec2> points;
};

}  // namespace engine::physics_detail
