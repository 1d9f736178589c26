#pragma once
// Fills the path on its object (a walker's path, an electric wall) with a list of points in
// the object's own coordinates, normals from each segment (flipped with flipNormals). A list of
// fewer than two points is replaced by (0, 0), (1, 1). Made at creation.
//
// Template settings: "points", "flipNormals".
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace game {

class LinearPathCreator : public engine::Component {
 public:
  bool flipNormals = false;
  std::vector<engine::Vec2> points{{0, 0}, {1, 1}};

  void Awake() override;
  void CreatePath();
};

}  // namespace game
