#pragma once
// The rope as the drawer and its routers share it: the drawer's state, the routing
// operation every router plugs into the drawer, and the candidate paths of the graph
// routers.
//
// The rope is a list of 2D world points: the fixed start point on the start platform,
// then the bends, then the free end. It is never empty.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Math.hpp"

namespace game {

// What the rope drawer is doing.
enum class PathState : int {
  Idle = 0,      // no rope being drawn; the points hold the start position only
  Drawing = 1,   // the finger holds the rope's end
  Anchored = 2,  // the rope's end sits on the finish platform
};

// A rope router: takes the rope's points and the target point and returns the rope's new
// points. A router may change the given list in place and return it.
using CreatePath = std::function<std::vector<engine::Vec2>&(std::vector<engine::Vec2>&, engine::Vec2)>;

// A candidate path of the graph routers: its length and its points.
class PathData {
 public:
  PathData(float pathLenght, std::vector<engine::Vec2> pathPoints)
      : lenght(pathLenght), points(std::move(pathPoints)) {}

  float Lenght() const { return lenght; }
  const std::vector<engine::Vec2>& Points() const { return points; }

 private:
  float lenght;
  std::vector<engine::Vec2> points;
};

// Implemented by the component that owns the rope (the rope drawer). Routers placed on the
// same scene object find it before their first frame and add their routing operation to its
// router chain.
class IPathCreatorHost {
 public:
  virtual ~IPathCreatorHost() = default;
  virtual void AddPathCreator(CreatePath creator) = 0;
};

}  // namespace game
