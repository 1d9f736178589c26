#pragma once
// Fills the path on its object (a walker's path, an electric wall) with a circle arc around
// the object: resolution + 1 points from startAngle over arcAngle degrees, normals pointing
// outward (inward with flipNormals). The path is made at creation, so the pieces that use it
// find it ready before their first frame.
//
// Template settings: "arcAngle", "startAngle" (degrees), "radius", "resolution" (steps, at
// least 3), "flipNormals".
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace game {

class CirclePathCreator : public engine::Component {
 public:
  float arcAngle = 360;
  float startAngle = 0;
  float radius = 1;
  int resolution = 16;
  bool flipNormals = false;

  void Awake() override;
  // Builds the IPath on the same object (logs when there is none).
  void CreatePath();
  // The arc's points in the object's own coordinates.
  std::vector<engine::Vec2> ArcPoints() const;
};

}  // namespace game
