#pragma once
// Small rope-routing scenes built in code: a world with physics, box obstacles on the
// "Obstacles" layer with a corner marker just outside each corner, and the router. Also the
// plain geometry the rope tests check ropes with, computed from the obstacles' shapes rather
// than with the router's rays.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics2D.hpp"
#include "game/level/rope/Raycast2DPath.hpp"

namespace routertest {

using Rope = std::vector<engine::Vec2>;

inline constexpr int kObstacleLayer = 8;
inline constexpr int kDecorLayer = 9;
// How far outside each corner the markers sit, along both axes.
inline constexpr float kMarkerGap = 0.1f;
// A bend holds nothing when every obstacle stays this far outside the triangle it spans with
// its neighbours; a rope that only grazes a corner may keep its bend there or not. Well below
// the corner markers' distance from their colliders.
inline constexpr float kLooseMargin = 0.01f;

// An obstacle's collider as plain geometry: a convex polygon, counter-clockwise, or a circle
// when the polygon is empty.
struct ObstacleShape {
  std::vector<engine::Vec2> polygon;
  engine::Vec2 center;
  float radius = 0;
};

// Whether the shape reaches more than `depth` into the triangle (a, b, c); a negative depth asks
// whether it comes nearer than -depth to it. A triangle that is only a line has no inside.
bool ReachesInto(const ObstacleShape& shape, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, float depth);

// "" when every bend of the rope holds an obstacle (one comes within kLooseMargin of the bend's
// triangle), else which bend holds nothing: the fold-backs the router must release.
std::string LooseBend(const std::vector<engine::Vec2>& rope, const std::vector<ObstacleShape>& shapes);

// The world, the project's layers and physics, and helpers to place obstacles.
class RouterScene {
 public:
  RouterScene();
  ~RouterScene();

  engine::World& world() { return *world_; }
  engine::LayerMask ObstacleMask() const { return engine::LayerMask::Of(kObstacleLayer); }

  // A static box obstacle of full `size` centred on `center`. With markers, four corner markers
  // sit kMarkerGap outside its corners (order: top-left, top-right, bottom-right, bottom-left)
  // under a ControllPointsContainer on the collider's object.
  engine::GameObject* Obstacle(engine::Vec2 center, engine::Vec2 size, bool withContainer = true,
                               int layer = kObstacleLayer);
  // The router on its own object, seeing the obstacle layer.
  game::Raycast2DPath& Router();

  // Empty when no segment of the rope cuts through an obstacle collider; otherwise a line
  // per offending segment. The segment's ends are pulled in by a tiny inset first, so a
  // rope point lying on a collider's surface does not count.
  std::string Crossings(const Rope& rope) const;
  // LooseBend over the obstacles placed on the obstacle layer.
  std::string LooseBends(const Rope& rope) const { return LooseBend(rope, shapes_); }

 private:
  std::unique_ptr<engine::World> world_;
  std::vector<ObstacleShape> shapes_;
  game::Raycast2DPath* router_ = nullptr;
};

// "[(x, y), (x, y)]" for failure messages.
std::string Describe(const Rope& rope);

// The corners a box obstacle's markers are placed at.
std::vector<engine::Vec2> MarkerPositions(engine::Vec2 center, engine::Vec2 size);

}  // namespace routertest

namespace engine {
// Readable points in test failure messages.
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace engine
