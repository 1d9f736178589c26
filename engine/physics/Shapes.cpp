// Shape building for the colliders: checked Box2D shapes and the split of outlines into
// convex pieces.
#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsInternal.hpp"

namespace engine::physics_detail {

namespace {
// Corners closer than this are one corner (Box2D welds at half a linear slop; stay above it).
constexpr float kWeld = b2_linearSlop;
// Pieces with less area than this are too thin to simulate.
constexpr float kMinArea = 1e-5f;

float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float SignedArea(std::span<const Vec2> p) {
  double a = 0;
  for (std::size_t i = 0, n = p.size(); i < n; ++i) {
    const Vec2& u = p[i];
    const Vec2& v = p[(i + 1) % n];
    a += double(u.x) * v.y - double(v.x) * u.y;
  }
  return static_cast<float>(a * 0.5);
}

bool Finite(b2Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Whether segments ab and cd cross at a point inside both (touching ends do not count).
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  float d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, float eps) {
  return Cross(a, b, p) >= -eps && Cross(b, c, p) >= -eps && Cross(c, a, p) >= -eps;
}

// Counter-clockwise ring of indices: convex when no corner turns clockwise.
bool ConvexRing(const std::vector<int>& ring, std::span<const Vec2> p, float eps) {
  std::size_t n = ring.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Cross(p[ring[(i + n - 1) % n]], p[ring[i]], p[ring[(i + 1) % n]]) < -eps) return false;
  return true;
}

// Joins two counter-clockwise rings that share the edge u->v (in `a`) / v->u (in `b`).
bool MergeRings(const std::vector<int>& a, const std::vector<int>& b, std::vector<int>& out) {
  std::size_t na = a.size(), nb = b.size();
  for (std::size_t i = 0; i < na; ++i) {
    int u = a[i], v = a[(i + 1) % na];
    for (std::size_t j = 0; j < nb; ++j) {
      if (b[j] != v || b[(j + 1) % nb] != u) continue;
      out.clear();
      // a from v round to u, then b's corners strictly between u and v
      for (std::size_t k = 0; k < na; ++k) out.push_back(a[(i + 1 + k) % na]);
      for (std::size_t k = 2; k < nb; ++k) out.push_back(b[(j + k) % nb]);
      return true;
    }
  }
  return false;
}
}  // namespace

float AngleDelta(float a, float b) {
  float d = std::remainder(a - b, 2.0f * b2_pi);
  return std::isfinite(d) ? d : 0.0f;
}

ShapeSpec& ShapeList::Next() {
  if (count == shapes.size()) shapes.emplace_back();
  return shapes[count++];
}

void ShapeList::AddCircle(b2Vec2 center, float radius) {
  if (!Finite(center) || !std::isfinite(radius) || radius < 1e-4f) {
    ++rejected;
    return;
  }
  ShapeSpec& s = Next();
  s.type = b2Shape::e_circle;
  s.circle = b2CircleShape();
  s.circle.m_p = center;
  s.circle.m_radius = radius;
}

void ShapeList::AddPolygon(std::span<const b2Vec2> points, float radius) {
  b2Vec2 kept[b2_maxPolygonVertices];
  int n = 0;
  for (const b2Vec2& p : points) {
    if (!Finite(p)) {
      ++rejected;
      return;
    }
    bool close = false;
    for (int i = 0; i < n; ++i) close |= b2DistanceSquared(p, kept[i]) < kWeld * kWeld;
    if (close) continue;
    if (n == b2_maxPolygonVertices) {
      ++rejected;
      return;
    }
    kept[n++] = p;
  }
  if (n < 3) {
    ++rejected;
    return;
  }
  Vec2 v[b2_maxPolygonVertices];
  for (int i = 0; i < n; ++i) v[i] = FromB2(kept[i]);
  if (std::fabs(SignedArea({v, static_cast<std::size_t>(n)})) < kMinArea) {
    ++rejected;
    return;
  }
  ShapeSpec& s = Next();
  s.type = b2Shape::e_polygon;
  s.polygon.Set(kept, n);
  s.polygon.m_radius = std::max(b2_polygonRadius, std::isfinite(radius) ? radius : 0.0f);
}

void ShapeList::AddEdge(b2Vec2 a, b2Vec2 b, float radius) {
  if (!Finite(a) || !Finite(b) || b2DistanceSquared(a, b) < kWeld * kWeld) {
    ++rejected;
    return;
  }
  ShapeSpec& s = Next();
  s.type = b2Shape::e_edge;
  s.edge = b2EdgeShape();
  s.edge.SetTwoSided(a, b);
  s.edge.m_radius = std::max(b2_polygonRadius, std::isfinite(radius) ? radius : 0.0f);
}

float TrueRadius(const b2Shape& shape) {
  if (shape.GetType() == b2Shape::e_circle) return shape.m_radius;
  return shape.m_radius > b2_polygonRadius * 1.0001f ? shape.m_radius : 0.0f;
}

bool DecomposePolygon(std::span<const Vec2> outline, int maxVertices, std::vector<std::vector<Vec2>>& pieces) {
  pieces.clear();
  maxVertices = std::max(3, maxVertices);
  // Clean up: drop repeated corners and corners on a straight line.
  std::vector<Vec2> p;
  p.reserve(outline.size());
  for (const Vec2& v : outline) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
    if (p.empty() || (v - p.back()).SqrMagnitude() > kWeld * kWeld) p.push_back(v);
  }
  while (p.size() > 1 && (p.front() - p.back()).SqrMagnitude() <= kWeld * kWeld) p.pop_back();
  float scale = 0;
  for (const Vec2& v : p) scale = std::max(scale, std::max(std::fabs(v.x), std::fabs(v.y)));
  const float eps = 1e-7f * std::max(1.0f, scale * scale);
  for (bool again = true; again && p.size() >= 3;) {
    again = false;
    for (std::size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      std::size_t n = p.size();
      if (std::fabs(Cross(p[(i + n - 1) % n], p[i], p[(i + 1) % n])) <= eps) {
        p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
        again = true;
        break;
      }
    }
  }
  if (p.size() < 3) return false;
  float area = SignedArea(p);
  if (std::fabs(area) < kMinArea) return false;
  if (area < 0) std::reverse(p.begin(), p.end());
  const std::size_t n = p.size();

  bool crossing = false;
  for (std::size_t i = 0; i < n && !crossing; ++i)
    for (std::size_t j = i + 2; j < n && !crossing; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
      crossing = SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n]);
    }

  std::vector<int> all(n);
  for (std::size_t i = 0; i < n; ++i) all[i] = static_cast<int>(i);
  std::vector<std::vector<int>> rings;
  if (!crossing && ConvexRing(all, p, eps)) {
    // Already convex: a fan of pieces sharing corner 0, each at most maxVertices corners.
    for (std::size_t start = 1; start + 1 < n; start += static_cast<std::size_t>(maxVertices - 2)) {
      std::vector<int> ring{0};
      for (std::size_t k = start; k < n && ring.size() < static_cast<std::size_t>(maxVertices); ++k)
        ring.push_back(static_cast<int>(k));
      rings.push_back(std::move(ring));
    }
  } else {
    // Ear clipping into triangles.
    std::vector<int> left = all;
    while (left.size() > 3) {
      std::size_t m = left.size();
      std::size_t ear = m;
      for (std::size_t i = 0; i < m && ear == m; ++i) {
        int a = left[(i + m - 1) % m], b = left[i], c = left[(i + 1) % m];
        if (Cross(p[a], p[b], p[c]) <= eps) continue;  // a dent or a flat corner
        bool blocked = false;
        for (int j : left) {
          if (j == a || j == b || j == c) continue;
          const Vec2& q = p[j];
          if (q == p[a] || q == p[b] || q == p[c]) continue;
          if (InsideTriangle(q, p[a], p[b], p[c], eps)) {
            blocked = true;
            break;
          }
        }
        if (!blocked) ear = i;
      }
      if (ear == m) {
        // No clean ear (the outline crosses itself): cut the most convex corner anyway.
        crossing = true;
        float best = -1e30f;
        for (std::size_t i = 0; i < m; ++i) {
          float c = Cross(p[left[(i + m - 1) % m]], p[left[i]], p[left[(i + 1) % m]]);
          if (c > best) {
            best = c;
            ear = i;
          }
        }
        if (best <= eps) {
          left.erase(left.begin() + static_cast<std::ptrdiff_t>(ear));
          continue;
        }
      }
      rings.push_back({left[(ear + m - 1) % m], left[ear], left[(ear + 1) % m]});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    if (left.size() == 3 && Cross(p[left[0]], p[left[1]], p[left[2]]) > eps) rings.push_back(left);

    // Merge neighbouring pieces while the result stays convex and small enough.
    std::vector<int> merged;
    for (bool again = true; again;) {
      again = false;
      for (std::size_t i = 0; i < rings.size() && !again; ++i)
        for (std::size_t j = i + 1; j < rings.size() && !again; ++j) {
          if (rings[i].size() + rings[j].size() - 2 > static_cast<std::size_t>(maxVertices)) continue;
          if (!MergeRings(rings[i], rings[j], merged) || !ConvexRing(merged, p, eps)) continue;
          rings[i] = merged;
          rings.erase(rings.begin() + static_cast<std::ptrdiff_t>(j));
          again = true;
        }
    }
  }
  for (auto& ring : rings) {
    std::vector<Vec2> piece;
    piece.reserve(ring.size());
    for (int i : ring) piece.push_back(p[static_cast<std::size_t>(i)]);
    pieces.push_back(std::move(piece));
  }
  return !crossing && !pieces.empty();
}

}  // namespace engine::physics_detail
