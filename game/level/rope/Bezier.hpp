#pragma once
// Cubic Bezier curves in the plane: end points a1 and a2, control points c1 and c2.
// The parameter t is clamped to [0, 1].
#include "engine/core/Math.hpp"

namespace game {

class Bezier {
 public:
  Bezier() = delete;

  // u^3 a1 + 3u^2 t c1 + 3u t^2 c2 + t^3 a2, with u = 1 - t.
  static engine::Vec2 Evaluate(engine::Vec2 a1, engine::Vec2 c1, engine::Vec2 c2, engine::Vec2 a2, float t);
  // The tangent: 3u^2 (c1 - a1) + 6u t (c2 - c1) + 3t^2 (a2 - c2).
  static engine::Vec2 EvaluateDerivative(engine::Vec2 a1, engine::Vec2 c1, engine::Vec2 c2, engine::Vec2 a2, float t);
};

}  // namespace game
