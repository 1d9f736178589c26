/*
 * Plane geometry on floats: the inside test is built on the triangle area and compares the sum of
 * three part areas with the whole, while the direction test looks at signs alone.
 */
#include "game/util/MathfExtension.hpp"

#include <cmath>

namespace game {

using engine::Vec2;

float MathfExtension::area(Vec2 t1, Vec2 t2, Vec2 t3) {
  return std::abs(t3.x * (t1.y - t2.y) + t1.x * (t2.y - t3.y) + t2.x * (t3.y - t1.y)) * 0.5f;
}

bool MathfExtension::InsideTriangle(Vec2 t1, Vec2 t2, Vec2 t3, Vec2 point) {
  const double whole = area(t1, t2, t3);
  // Each area is already rounded to float when it is widened, so only the additions run in double
  // precision.
  const double parts = static_cast<double>(area(point, t2, t3)) + static_cast<double>(area(t1, point, t3)) +
                       static_cast<double>(area(t1, t2, point));
  return parts == whole;
}

bool MathfExtension::PointinDifferentDirections(Vec2 p1, Vec2 p2) {
  using engine::Mathf::Sign;
  return Sign(p1.x) != Sign(p2.x) || Sign(p1.y) != Sign(p2.y);
}

}  // namespace game
