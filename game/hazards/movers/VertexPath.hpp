#pragma once
// A polyline in the object's own coordinates, with the arc length up to each point and a unit
// normal at each point (zero where none is defined). Pieces walk along it by distance or by
// fraction of its length; the answers are in world coordinates, so the path moves and turns
// with its object. A closed path repeats its first point at the end.
//
// Template settings: "closedPath"; "points" (usually filled by a path creator on the object).
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "game/hazards/movers/IPath.hpp"

namespace game {

class VertexPath : public engine::Component, public IPath {
 public:
  bool closedPath = false;
  std::vector<engine::Vec2> points;
  std::vector<engine::Vec2> normals;
  std::vector<float> distances;

  void Awake() override;

  // The same as InitializePath(points, false, Neighbours).
  void InitializePath(std::span<const engine::Vec2> input) override;
  void InitializePath(std::span<const engine::Vec2> input, bool flipNormals, NormalCalculation normalType) override;

  engine::Vec2 StartPoint() const;
  engine::Vec2 EndPoint() const;
  float MaxDistance() const { return distances.empty() ? 0.0f : distances.back(); }

  // Distances below 0 give the first point, beyond MaxDistance the last.
  engine::Vec2 GetPointAtDistance(float distance) const;
  engine::Vec2 GetNormalAtDistance(float distance) const;
  std::pair<engine::Vec2, engine::Vec2> GetVertexAtDistance(float distance) const;
  // The two points whose stretch holds `distance` (the same index twice on a one-point path).
  std::pair<int, int> GetIndicesAtDistance(float distance) const;

  engine::Vec2 GetPointAtPercent(float percent) const { return GetPointAtDistance(MaxDistance() * percent); }
  engine::Vec2 GetNormalAtPercent(float percent) const { return GetNormalAtDistance(MaxDistance() * percent); }
  std::pair<engine::Vec2, engine::Vec2> GetVertexAtPercent(float percent) const {
    return GetVertexAtDistance(MaxDistance() * percent);
  }

 private:
  // Where along the stretch (lo, hi) `distance` lies, from 0 to 1.
  float Fraction(std::pair<int, int> span, float distance) const;
  engine::Vec2 ToWorld(engine::Vec2 local) const;
  engine::Vec2 DirectionToWorld(engine::Vec2 local) const;
};

// Turns `a` toward `b` by the fraction t of the angle between them, its length going from |a| to
// |b|; a zero vector on either side blends in a straight line.
engine::Vec2 SlerpDirection(engine::Vec2 a, engine::Vec2 b, float t);

}  // namespace game
