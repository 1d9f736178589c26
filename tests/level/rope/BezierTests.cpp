// Cubic Bezier points and tangents, with the parameter clamped to [0, 1].
#include <gtest/gtest.h>

#include <vector>

#include "game/level/rope/Bezier.hpp"

namespace {

using engine::Vec2;
using game::Bezier;

// Evaluates one arch-shaped curve, shared by both tests, at its ends, middle and beyond its range,
// then checks the derivative against the curve's own slope.
const Vec2 kA1{0, 0}, kC1{1, 4}, kC2{5, 4}, kA2{8, 0};

struct BezierCase {
  float t;
  Vec2 point;
  Vec2 tangent;
};

TEST(Bezier, EvaluatesPointAndTangentAndClampsT) {
  const std::vector<BezierCase> cases = {
      {0.0f, kA1, (kC1 - kA1) * 3.0f},
      {1.0f, kA2, (kA2 - kC2) * 3.0f},
      // (a1 + 3 c1 + 3 c2 + a2) / 8 and (3/4)(c1 - a1) + (3/2)(c2 - c1) + (3/4)(a2 - c2)
      {0.5f, {3.25f, 3.0f}, {9.0f, 0.0f}},
      {-2.0f, kA1, (kC1 - kA1) * 3.0f},
      {7.0f, kA2, (kA2 - kC2) * 3.0f},
  };
  for (const auto& c : cases) {
    const Vec2 point = Bezier::Evaluate(kA1, kC1, kC2, kA2, c.t);
    const Vec2 tangent = Bezier::EvaluateDerivative(kA1, kC1, kC2, kA2, c.t);
    EXPECT_FLOAT_EQ(point.x, c.point.x) << "t = " << c.t;
    EXPECT_FLOAT_EQ(point.y, c.point.y) << "t = " << c.t;
    EXPECT_FLOAT_EQ(tangent.x, c.tangent.x) << "t = " << c.t;
    // The expected y is 0 at the middle, where 3 and -3 cancel; a relative comparison would reject
    // the slightest rounding left over.
    EXPECT_NEAR(tangent.y, c.tangent.y, 1e-6f) << "t = " << c.t;
  }
}

TEST(Bezier, TangentIsTheSlopeOfTheCurve) {
  // The step is a compromise: a larger one bends away from the tangent, a smaller one loses the
  // difference in float rounding.
  const float t = 0.3f, h = 1e-3f;
  const Vec2 slope =
      (Bezier::Evaluate(kA1, kC1, kC2, kA2, t + h) - Bezier::Evaluate(kA1, kC1, kC2, kA2, t - h)) / (2.0f * h);
  const Vec2 tangent = Bezier::EvaluateDerivative(kA1, kC1, kC2, kA2, t);
  EXPECT_NEAR(tangent.x, slope.x, 1e-2f);
  EXPECT_NEAR(tangent.y, slope.y, 1e-2f);
}

}  // namespace
