#pragma once
// Something built along a polyline: a path that pieces walk along, or an electric wall whose
// segments run between the points. The path creators (a circle arc, a point list) fill
// whichever of them sits on their object, so one creator serves both.
#include <span>

#include "engine/core/Math.hpp"

namespace game {

// How a path's normals are worked out from its points.
enum class NormalCalculation {
  Neighbours = 0,  // each segment turned a quarter left; the last point copies the one before
  Mean = 1,        // into each corner, from both neighbours; zero at the ends and on straights
  Circle = 2,      // from the local origin out through the point
};

class IPath {
 public:
  virtual ~IPath() = default;
  virtual void InitializePath(std::span<const engine::Vec2> points) = 0;
  virtual void InitializePath(std::span<const engine::Vec2> points, bool flipNormals, NormalCalculation normalType) = 0;
};

}  // namespace game
