/*
 * Connects colliders to the PhysicsSystem and turns their settings into Box2D shapes. Enabling a
 * collider registers it, and each setter stores its value and then calls Refresh, which syncs a
 * registered collider at once. BuildShapes puts the shapes into a ShapeList in body space, while
 * WriteShapeKey lists the settings they were built from. The geometric queries sync first and then
 * read the fixtures; IsTouching only looks up the pair table.
 */
#include "engine/physics/Collider2D.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/PhysicsInternal.hpp"

namespace engine {

using physics_detail::FromB2;
using physics_detail::ShapeList;
using physics_detail::ToB2;

namespace {
// The larger stretch of the two axes. A radius needs a single factor because a Box2D circle cannot
// become an ellipse: at scale (2, 3) a radius of 0.5 becomes 1.5.
float AxisScale(const Affine2D& m) { return std::max(m.ax.Magnitude(), m.ay.Magnitude()); }
b2Vec2 At(const Affine2D& m, Vec2 p) { return ToB2(m.Apply(p)); }
}  // namespace

// ---------------------------------------------------------------- the shared part

void Collider2D::OnEnable() {
  // Already registered, so a second enable must not register it again.
  if (system_) return;
  if (auto* sys = world().GetSubsystem<PhysicsSystem>()) sys->Register(*this);
}

void Collider2D::OnDisable() {
  // A collider enabled in a world without a PhysicsSystem was never registered, so there is
  // nothing to undo.
  if (system_) system_->Unregister(*this);
}

void Collider2D::Refresh() {
  // Outside the physics world the new values simply wait in the public fields.
  if (!system_) return;
  system_->SyncCollider(*this, true);
  system_->FlushEvents();
}

void Collider2D::SetIsTrigger(bool trigger) {
  isTrigger = trigger;
  Refresh();
}
void Collider2D::SetOffset(Vec2 o) {
  offset = o;
  Refresh();
}
void Collider2D::SetDensity(float d) {
  density = d;
  Refresh();
}
void Collider2D::SetFriction(float f) {
  friction = f;
  Refresh();
}

Bounds2D Collider2D::bounds() const {
  // Must come before fixtures_ and body_ are read, so that the box takes in transforms moved since
  // the last query.
  if (system_) system_->SyncForQuery();
  // Without shapes the loop below would leave lo and hi inside out, so the box shrinks to the
  // object's position.
  if (fixtures_.empty() || !body_) {
    Vec2 p = transform().position().xy();
    return {p, p};
  }
  const b2Transform& xf = body_->GetTransform();
  // Starts inside out, so the first point added sets both corners.
  b2Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  // Grows the box by a point with a radius: (3, 4) with r 0.5 covers (2.5, 3.5) to (3.5, 4.5).
  auto add = [&](b2Vec2 p, float r) {
    lo = b2Min(lo, b2Vec2(p.x - r, p.y - r));
    hi = b2Max(hi, b2Vec2(p.x + r, p.y + r));
  };
  for (const b2Fixture* f : fixtures_) {
    const b2Shape* s = f->GetShape();
    float r = physics_detail::TrueRadius(*s);
    switch (s->GetType()) {
      case b2Shape::e_circle:
        add(b2Mul(xf, static_cast<const b2CircleShape*>(s)->m_p), r);
        break;
      case b2Shape::e_polygon: {
        auto* poly = static_cast<const b2PolygonShape*>(s);
        // The shape is convex, so its corners, each widened by r, reach its furthest extent on
        // both axes.
        for (int i = 0; i < poly->m_count; ++i) add(b2Mul(xf, poly->m_vertices[i]), r);
        break;
      }
      case b2Shape::e_edge: {
        auto* e = static_cast<const b2EdgeShape*>(s);
        add(b2Mul(xf, e->m_vertex1), r);
        add(b2Mul(xf, e->m_vertex2), r);
        break;
      }
      default:
        break;
    }
  }
  return {FromB2(lo), FromB2(hi)};
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  if (!system_) return false;
  system_->SyncForQuery();
  // One hit is enough, so a split polygon covers a point when any piece does. Child 0 is the only
  // child that circles, polygons and edges have.
  for (const b2Fixture* f : fixtures_)
    if (physics_detail::FixtureContains(*f, 0, ToB2(worldPoint))) return true;
  return false;
}

std::vector<std::vector<Vec2>> Collider2D::WorldOutlines() const {
  std::vector<std::vector<Vec2>> out;
  if (!system_) return out;
  system_->SyncForQuery();
  for (const b2Fixture* f : fixtures_) {
    const b2Transform& xf = f->GetBody()->GetTransform();
    // Added before the type is known, so there is one entry per fixture, in the order of
    // fixtures_.
    std::vector<Vec2>& outline = out.emplace_back();
    switch (const b2Shape* shape = f->GetShape(); shape->GetType()) {
      case b2Shape::e_polygon: {
        auto* poly = static_cast<const b2PolygonShape*>(shape);
        for (int i = 0; i < poly->m_count; ++i) outline.push_back(FromB2(b2Mul(xf, poly->m_vertices[i])));
        break;
      }
      case b2Shape::e_circle: {
        auto* circle = static_cast<const b2CircleShape*>(shape);
        const Vec2 c = FromB2(b2Mul(xf, circle->m_p));
        constexpr int kPoints = 16;
        for (int i = 0; i < kPoints; ++i) {
          // Steps of 22.5 degrees starting on the +x side; i = 4 is straight above the centre. The
          // last point does not repeat the first.
          const float a = 2.0f * 3.14159265f * static_cast<float>(i) / kPoints;
          outline.push_back({c.x + circle->m_radius * std::cos(a), c.y + circle->m_radius * std::sin(a)});
        }
        break;
      }
      case b2Shape::e_edge: {
        auto* edge = static_cast<const b2EdgeShape*>(shape);
        outline.push_back(FromB2(b2Mul(xf, edge->m_vertex1)));
        outline.push_back(FromB2(b2Mul(xf, edge->m_vertex2)));
        break;
      }
      default:
        break;
    }
  }
  return out;
}

int Collider2D::Overlap(const ContactFilter2D& filter, std::span<Collider2D*> results) const {
  return system_ ? system_->OverlapCollider(*this, filter, results) : 0;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
  // Ids are looked up in one system's table, so both colliders must be registered with the same
  // one.
  if (!system_ || other.system_ != system_) return false;
  auto it = system_->s_->pairs.find(physics_detail::PairKey(id_, other.id_));
  // A pair can be listed with a count of zero, so finding it is not enough. Nothing is synced
  // here, so a move made since the last step does not show.
  return it != system_->s_->pairs.end() && it->second.touching > 0;
}

// ---------------------------------------------------------------- shapes

void BoxCollider2D::SetSize(Vec2 s) {
  size = s;
  Refresh();
}

void BoxCollider2D::BuildShapes(const Affine2D& toBody, ShapeList& out) const {
  // Half extents; a negative size gives the same box as a positive one.
  float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
  // Each corner is mapped on its own, so rotation and uneven scale both reach the body-space
  // shape.
  b2Vec2 corners[4] = {At(toBody, offset + Vec2{-hx, -hy}), At(toBody, offset + Vec2{hx, -hy}),
                       At(toBody, offset + Vec2{hx, hy}), At(toBody, offset + Vec2{-hx, hy})};
  out.AddPolygon(corners, std::max(0.0f, edgeRadius) * AxisScale(toBody));
}

// Every shape setting that BuildShapes reads must be in the key, or a direct write to that field
// goes unnoticed. The shared offset is left out on purpose, as the header asks.
void BoxCollider2D::WriteShapeKey(std::vector<float>& key) const {
  key.insert(key.end(), {size.x, size.y, edgeRadius});
}

void CircleCollider2D::SetRadius(float r) {
  radius = r;
  Refresh();
}

void CircleCollider2D::BuildShapes(const Affine2D& toBody, ShapeList& out) const {
  out.AddCircle(At(toBody, offset), std::fabs(radius) * AxisScale(toBody));
}

void CircleCollider2D::WriteShapeKey(std::vector<float>& key) const { key.push_back(radius); }

void CapsuleCollider2D::SetSize(Vec2 s) {
  size = s;
  Refresh();
}
void CapsuleCollider2D::SetDirection(CapsuleDirection2D d) {
  direction = d;
  Refresh();
}

// Builds a box between two end circles. The default size (0.5, 1) at scale 1 gives r 0.25 and half
// 0.25: circles at y = 0.25 and -0.25, reaching from -0.5 to 0.5.
void CapsuleCollider2D::BuildShapes(const Affine2D& toBody, ShapeList& out) const {
  const bool vertical = direction == CapsuleDirection2D::Vertical;
  Vec2 along = vertical ? toBody.ay : toBody.ax;  // the long axis, scaled
  Vec2 across = vertical ? toBody.ax : toBody.ay;
  float length = std::fabs(vertical ? size.y : size.x) * along.Magnitude();
  float thickness = std::fabs(vertical ? size.x : size.y) * across.Magnitude();
  float r = thickness * 0.5f;
  float half = length * 0.5f - r;  // from the centre to each end circle's centre
  b2Vec2 c = At(toBody, offset);
  Vec2 u = along.Normalized();
  // No straight part is left, or the long axis is scaled to nothing, so one circle stands in. A
  // vertical size of (2, 1) gives half = -0.5 and a circle of radius 1.
  if (half <= b2_linearSlop || u == Vec2{}) {
    out.AddCircle(c, std::max(r, length * 0.5f));
    return;
  }
  b2Vec2 du = ToB2(u * half);
  // The long axis turned a quarter to the left, with length r; it gives the box its sides, and the
  // corners below then run counter-clockwise.
  b2Vec2 dn = ToB2(Vec2{-u.y, u.x} * r);
  b2Vec2 p1 = c + du, p2 = c - du;
  b2Vec2 box[4] = {p1 + dn, p2 + dn, p2 - dn, p1 - dn};
  out.AddPolygon(box, 0);
  out.AddCircle(p1, r);
  out.AddCircle(p2, r);
}

void CapsuleCollider2D::WriteShapeKey(std::vector<float>& key) const {
  key.insert(key.end(), {size.x, size.y, direction == CapsuleDirection2D::Vertical ? 0.0f : 1.0f});
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> p) {
  points = std::move(p);
  Refresh();
}

void PolygonCollider2D::BuildShapes(const Affine2D& toBody, ShapeList& out) const {
  std::vector<Vec2> placed;
  placed.reserve(points.size());
  // The offset is added before mapping, so the object's scale applies to it too.
  for (const Vec2& p : points) placed.push_back(toBody.Apply(offset + p));
  std::vector<std::vector<Vec2>> pieces;
  bool clean = physics_detail::DecomposePolygon(placed, b2_maxPolygonVertices, pieces);
  // An unclean outline that still gave pieces is marked as self-crossing; one that gave none
  // counts as rejected instead.
  if (!clean) out.selfCrossing = !pieces.empty();
  if (pieces.empty()) ++out.rejected;
  b2Vec2 v[b2_maxPolygonVertices];
  for (const auto& piece : pieces) {
    // The cap keeps the copy inside the fixed array v.
    std::size_t n = std::min<std::size_t>(piece.size(), b2_maxPolygonVertices);
    for (std::size_t i = 0; i < n; ++i) v[i] = ToB2(piece[i]);
    out.AddPolygon({v, n}, 0);
  }
}

void PolygonCollider2D::WriteShapeKey(std::vector<float>& key) const {
  key.push_back(static_cast<float>(points.size()));
  for (const Vec2& p : points) key.insert(key.end(), {p.x, p.y});
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> p) {
  points = std::move(p);
  Refresh();
}

void EdgeCollider2D::BuildShapes(const Affine2D& toBody, ShapeList& out) const {
  float r = std::max(0.0f, edgeRadius) * AxisScale(toBody);
  // Writing i + 1 on the left avoids size() - 1, which would wrap around on an empty list. Three
  // points give two edges; the chain is not closed.
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    b2Vec2 a = At(toBody, offset + points[i]), b = At(toBody, offset + points[i + 1]);
    // Compares squares to avoid a square root.
    if (b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop) continue;  // a repeated point
    out.AddEdge(a, b, r);
  }
  // Reached with fewer than two points, or when all neighbouring points lie too close together.
  if (out.count == 0) ++out.rejected;
}

void EdgeCollider2D::WriteShapeKey(std::vector<float>& key) const {
  key.push_back(static_cast<float>(points.size()));
  key.push_back(edgeRadius);
  for (const Vec2& p : points) key.insert(key.end(), {p.x, p.y});
}

}  // namespace engine
