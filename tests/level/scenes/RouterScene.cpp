/*
 * Sets up a bare physics world with box obstacles for the rope router and judges the ropes that
 * come out. Obstacle creates colliders with corner markers and records those on the obstacle layer
 * in shapes_, while Router supplies the path component with the obstacle mask. Crossings looks for
 * segments that enter a collider, and LooseBend uses ReachesInto to find a bend that no shape
 * holds. Both answer in text, where an empty string means nothing was found.
 */
#include "RouterScene.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Layers.hpp"
#include "engine/core/Project.hpp"
#include "engine/platform/Log.hpp"
#include "game/level/rope/ControllPointsContainer.hpp"
#include "game/level/rope/PathControllPoint.hpp"
#include "game/level/rope/RopeRegistration.hpp"

namespace routertest {

using engine::Vec2;

RouterScene::RouterScene() {
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  engine::Project::Apply(nlohmann::json::parse(R"({"layers": {"8": "Obstacles", "9": "Decor"}})"),
                         "router-test-project.json");
  engine::RegisterPhysicsComponents();
  game::RegisterRopeComponents();
  world_ = std::make_unique<engine::World>();
  world_->AddSubsystem<engine::PhysicsSystem>();
}

RouterScene::~RouterScene() {
  world_.reset();
  engine::Log::SetMinimumLevel(engine::LogLevel::Info);
}

// Corners run clockwise from the top left, each pushed outward by kMarkerGap on both axes. A box
// of size (2, 1) at the origin gets its first marker at (-1 - gap, 0.5 + gap).
std::vector<Vec2> MarkerPositions(Vec2 center, Vec2 size) {
  const float hx = size.x * 0.5f + kMarkerGap;
  const float hy = size.y * 0.5f + kMarkerGap;
  return {center + Vec2{-hx, hy}, center + Vec2{hx, hy}, center + Vec2{hx, -hy}, center + Vec2{-hx, -hy}};
}

engine::GameObject* RouterScene::Obstacle(Vec2 center, Vec2 size, bool withContainer, int layer) {
  engine::GameObject* obstacle = world_->CreateObject("Obstacle");
  obstacle->transform().SetPosition(center);
  obstacle->SetLayer(layer);
  obstacle->AddComponent<engine::BoxCollider2D>()->SetSize(size);
  if (layer == kObstacleLayer) {
    const Vec2 h = size * 0.5f;
    ObstacleShape shape;
    // Listed counterclockwise because ReachesInto takes the left of each edge as the inside.
    shape.polygon = {center + Vec2{-h.x, -h.y}, center + Vec2{h.x, -h.y}, center + h, center + Vec2{-h.x, h.y}};
    shape.center = center;
    shapes_.push_back(std::move(shape));
  }
  if (!withContainer) return obstacle;
  int index = 0;
  for (Vec2 corner : MarkerPositions(center, size)) {
    engine::GameObject* marker = world_->CreateObject("Corner" + std::to_string(index++), &obstacle->transform());
    marker->transform().SetPosition(corner);
    marker->AddComponent<game::PathControllPoint>();
  }
  // Added last: the container collects the markers that exist when it is created.
  obstacle->AddComponent<game::ControllPointsContainer>();
  return obstacle;
}

game::Raycast2DPath& RouterScene::Router() {
  if (!router_) {
    engine::GameObject* rope = world_->CreateObject("Rope");
    router_ = rope->AddComponent<game::Raycast2DPath>();
    router_->rayCastMask = ObstacleMask();
  }
  return *router_;
}

std::string RouterScene::Crossings(const Rope& rope) const {
  constexpr float kInset = 1e-3f;
  std::string out;
  for (std::size_t i = 1; i < rope.size(); ++i) {
    const Vec2 a = rope[i - 1];
    const Vec2 b = rope[i];
    const float length = Vec2::Distance(a, b);
    // Both ends are pulled in by kInset so that touching a collider at a rope point is no
    // crossing: (0, 0)-(1, 0) is cast from x = 0.001 to 0.999. At a length of 0.002 or less
    // nothing is left to cast, so the segment is skipped.
    if (length <= 2 * kInset) continue;
    const Vec2 along = (b - a) / length;
    const engine::RaycastHit2D hit =
        engine::Physics2D::Linecast(a + along * kInset, b - along * kInset, ObstacleMask());
    if (hit) {
      char line[160];
      std::snprintf(line, sizeof line, "segment %zu (%.4f, %.4f)-(%.4f, %.4f) enters a collider at (%.4f, %.4f)\n",
                    i - 1, a.x, a.y, b.x, b.y, hit.point.x, hit.point.y);
      out += line;
    }
  }
  return out;
}

namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Signed distance of `p` from the line a->b, positive on the left.
float Side(Vec2 a, Vec2 b, Vec2 p) {
  const float length = Vec2::Distance(a, b);
  // For a = (0, 0), b = (2, 0), p = (1, 3) this is 6 / 2 = 3. Coinciding ends give no direction,
  // so the plain distance is used instead of dividing by zero.
  return length > 0 ? Cross(b - a, p - a) / length : Vec2::Distance(a, p);
}

}  // namespace

// Tells whether the triangle of a bend at b, with neighbours a and c, overlaps the shape by more
// than depth. A negative depth also accepts a near miss: at -0.01 a circle of radius 1 counts when
// its centre is less than 1.01 from the triangle.
bool ReachesInto(const ObstacleShape& shape, Vec2 a, Vec2 b, Vec2 c, float depth) {
  const float area = Cross(b - a, c - a);
  // A straight bend spans no area and so holds nothing; leaving here also keeps zero-length edges
  // out of the division below.
  if (std::fabs(area) < 1e-7f) return false;
  if (area < 0) std::swap(b, c);
  const Vec2 tri[3] = {a, b, c};
  if (shape.polygon.empty()) {
    // The centre inside the triangle, or nearer to it than the radius less the depth.
    bool inside = true;
    float nearest = 1e30f;
    for (int i = 0; i < 3; ++i) {
      const Vec2 p = tri[i], q = tri[(i + 1) % 3];
      inside = inside && Side(p, q, shape.center) >= 0;
      const Vec2 d = q - p;
      const float t = std::clamp(Vec2::Dot(shape.center - p, d) / Vec2::Dot(d, d), 0.0f, 1.0f);
      nearest = std::min(nearest, Vec2::Distance(shape.center, p + d * t));
    }
    return inside || nearest < shape.radius - depth;
  }
  // Separating axes: an edge of either shape (its inside on the left) separates them when every
  // point of the other shape lies right of it or less than `depth` left of it.
  auto separates = [depth](Vec2 p, Vec2 q, const Vec2* others, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
      if (Side(p, q, others[i]) > depth) return false;
    return true;
  };
  const std::vector<Vec2>& poly = shape.polygon;
  // Edges of both shapes have to be tried, and a single separating one settles it. This relies on
  // the polygon being convex.
  for (int i = 0; i < 3; ++i)
    if (separates(tri[i], tri[(i + 1) % 3], poly.data(), poly.size())) return false;
  for (std::size_t i = 0; i < poly.size(); ++i)
    if (separates(poly[i], poly[(i + 1) % poly.size()], tri, 3)) return false;
  return true;
}

std::string LooseBend(const std::vector<Vec2>& rope, const std::vector<ObstacleShape>& shapes) {
  // Only inner points are bends. Comparing i + 1 with the size, rather than subtracting from it,
  // keeps the unsigned value from wrapping on an empty rope.
  for (std::size_t i = 1; i + 1 < rope.size(); ++i) {
    bool held = false;
    for (const ObstacleShape& shape : shapes)
      held = held || ReachesInto(shape, rope[i - 1], rope[i], rope[i + 1], -kLooseMargin);
    if (!held) return "the bend " + std::to_string(i) + " of " + Describe(rope) + " holds nothing";
  }
  return "";
}

std::string Describe(const Rope& rope) {
  std::string out = "[";
  for (std::size_t i = 0; i < rope.size(); ++i) {
    char point[64];
    std::snprintf(point, sizeof point, "%s(%.4f, %.4f)", i ? ", " : "", rope[i].x, rope[i].y);
    out += point;
  }
  return out + "]";
}

}  // namespace routertest
