#pragma once
// Triangle and direction tests in the plane.
#include "engine/core/Math.hpp"

namespace game {

class MathfExtension {
 public:
  MathfExtension() = delete;

  // The triangle's area: |t3.x (t1.y - t2.y) + t1.x (t2.y - t3.y) + t2.x (t3.y - t1.y)| / 2.
  static float area(engine::Vec2 t1, engine::Vec2 t2, engine::Vec2 t3);
  // True when the three sub-triangles made with `point`, summed in double precision,
  // have exactly the area of the triangle: inside or on its edges, with no tolerance.
  static bool InsideTriangle(engine::Vec2 t1, engine::Vec2 t2, engine::Vec2 t3, engine::Vec2 point);
  // True when the x signs or the y signs of the two points differ; 0 counts as positive.
  static bool PointinDifferentDirections(engine::Vec2 p1, engine::Vec2 p2);
};

}  // namespace game
