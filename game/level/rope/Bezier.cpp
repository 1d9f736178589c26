/*
 * Evaluates a cubic curve and its tangent in closed form, keeping no state; at t = 0.5 the point's
 * weights are 0.125, 0.375, 0.375 and 0.125, which sum to 1.
 */
#include "game/level/rope/Bezier.hpp"

namespace game {

using engine::Vec2;

Vec2 Bezier::Evaluate(Vec2 a1, Vec2 c1, Vec2 c2, Vec2 a2, float t) {
  t = engine::Mathf::Clamp01(t);
  const float u = 1.0f - t;
  return a1 * (u * u * u) + c1 * (3.0f * u * u * t) + c2 * (3.0f * u * t * t) + a2 * (t * t * t);
}

Vec2 Bezier::EvaluateDerivative(Vec2 a1, Vec2 c1, Vec2 c2, Vec2 a2, float t) {
  t = engine::Mathf::Clamp01(t);
  const float u = 1.0f - t;
  return (c1 - a1) * (3.0f * u * u) + (c2 - c1) * (6.0f * u * t) + (a2 - c2) * (3.0f * t * t);
}

}  // namespace game
