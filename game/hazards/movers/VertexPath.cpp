/*
 * Prepares a polyline once and then answers questions about distances along it. InitializePath
 * fills points, distances and normals to the same size, which the lookups rely on when they use
 * one index for all three. A lookup finds the stretch by binary search, blends its two ends by the
 * fraction covered, and only then converts to world coordinates, so the stored data stays valid
 * when the object moves.
 */
#include "game/hazards/movers/VertexPath.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.hpp"

namespace game {

using engine::Vec2;
using engine::Vec3;

void VertexPath::Awake() {
  // Points written on the template get their lengths and normals at once.
  if (!points.empty() && distances.size() != points.size()) {
    // InitializePath assigns to points, which must not be done from a view of points itself, hence
    // the copy. A path that already has its distances is skipped, as a second run would close a
    // closed path twice.
    const std::vector<Vec2> given = points;
    InitializePath(given);
  }
}

void VertexPath::InitializePath(std::span<const Vec2> input) {
  InitializePath(input, false, NormalCalculation::Neighbours);
}

void VertexPath::InitializePath(std::span<const Vec2> input, bool flipNormals, NormalCalculation normalType) {
  points.assign(input.begin(), input.end());
  // Closing comes before measuring so that the way back counts: a unit square's 4 points become 5,
  // with distances 0, 1, 2, 3, 4.
  if (closedPath && !points.empty()) points.push_back(points.front());
  const std::size_t n = points.size();

  distances.assign(n, 0.0f);
  for (std::size_t i = 1; i < n; ++i) distances[i] = distances[i - 1] + Vec2::Distance(points[i], points[i - 1]);

  normals.assign(n, Vec2{0, 0});
  switch (normalType) {
    case NormalCalculation::Neighbours:
      for (std::size_t i = 0; i + 1 < n; ++i) {
        const Vec2 d = points[i + 1] - points[i];
        // This is the stretch's direction turned a quarter to the left: heading right, (1, 0),
        // gives the normal (0, 1). The last point starts no stretch and takes over the normal
        // before it.
        normals[i] = Vec2{-d.y, d.x}.Normalized();
      }
      if (n >= 2) normals[n - 1] = normals[n - 2];
      break;
    case NormalCalculation::Mean:
      // The sum of the directions to both neighbours points into the bend. The two end points lack
      // a neighbour and keep a zero normal.
      for (std::size_t i = 1; i + 1 < n; ++i)
        normals[i] = ((points[i - 1] - points[i]) + (points[i + 1] - points[i])).Normalized();
      break;
    case NormalCalculation::Circle:
      // Outward from the local origin, so this suits circles centred on the object.
      for (std::size_t i = 0; i < n; ++i) normals[i] = points[i].Normalized();
      break;
  }
  if (flipNormals)
    for (Vec2& normal : normals) normal = -normal;
}

Vec2 VertexPath::ToWorld(Vec2 local) const { return transform().TransformPoint(Vec3{local.x, local.y, 0}).xy(); }

Vec2 VertexPath::DirectionToWorld(Vec2 local) const {
  return transform().TransformDirection(Vec3{local.x, local.y, 0}).xy();
}

Vec2 VertexPath::StartPoint() const { return points.empty() ? transform().position().xy() : ToWorld(points.front()); }

Vec2 VertexPath::EndPoint() const { return points.empty() ? transform().position().xy() : ToWorld(points.back()); }

// Needs distances in ascending order. With 0, 2, 5, 9 a distance of 5 gives (1, 2), since a
// point's own distance belongs to the stretch before it, and 12 gives the last stretch, (2, 3).
// Callers rule out an empty path first, for which (0, 0) is no usable index.
std::pair<int, int> VertexPath::GetIndicesAtDistance(float distance) const {
  int lo = 0;
  int hi = static_cast<int>(distances.size()) - 1;
  if (hi < 0) return {0, 0};
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    if (distance <= distances[static_cast<std::size_t>(mid)])
      hi = mid;
    else
      lo = mid;
  }
  return {lo, hi};
}

float VertexPath::Fraction(std::pair<int, int> span, float distance) const {
  const float from = distances[static_cast<std::size_t>(span.first)];
  // The floor avoids dividing by zero on doubled points or a one-point path; the clamp below holds
  // distances outside the path to its ends.
  const float length = std::max(distances[static_cast<std::size_t>(span.second)] - from, 0.000001f);
  return std::clamp((distance - from) / length, 0.0f, 1.0f);
}

Vec2 VertexPath::GetPointAtDistance(float distance) const {
  if (points.empty()) return transform().position().xy();
  const auto span = GetIndicesAtDistance(distance);
  const float t = Fraction(span, distance);
  return ToWorld(
      Vec2::Lerp(points[static_cast<std::size_t>(span.first)], points[static_cast<std::size_t>(span.second)], t));
}

Vec2 VertexPath::GetNormalAtDistance(float distance) const {
  if (normals.empty()) return Vec2{0, 0};
  const auto span = GetIndicesAtDistance(distance);
  const float t = Fraction(span, distance);
  return DirectionToWorld(
      SlerpDirection(normals[static_cast<std::size_t>(span.first)], normals[static_cast<std::size_t>(span.second)], t));
}

std::pair<Vec2, Vec2> VertexPath::GetVertexAtDistance(float distance) const {
  return {GetPointAtDistance(distance), GetNormalAtDistance(distance)};
}

Vec2 SlerpDirection(Vec2 a, Vec2 b, float t) {
  const float la = a.Magnitude();
  const float lb = b.Magnitude();
  if (la < 1e-6f || lb < 1e-6f) return Vec2::Lerp(a, b, t);
  // Cross and dot product give the signed angle the shorter way round. From (1, 0) to (0, 1) it is
  // 90 degrees, so t = 0.5 turns by 45 and gives about (0.71, 0.71).
  const float angle = std::atan2(a.x * b.y - a.y * b.x, Vec2::Dot(a, b)) * t;
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  const Vec2 unit = a / la;
  const float length = la + (lb - la) * t;
  return Vec2{unit.x * c - unit.y * s, unit.x * s + unit.y * c} * length;
}

}  // namespace game
