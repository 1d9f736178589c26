// Easing curves against the classic Penner equations, and the small maths helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Easing.hpp"
#include "engine/core/Math.hpp"

namespace {

using engine::Ease;

// Penner's originals in their (t, b, c, d) form with b = 0, c = 1, d = 1.
double PennerOutBounce(double t) {
  // The curve consists of four parabolas that meet at height 1. The factor 7.5625 is 2.75 squared,
  // so this piece reaches exactly 1 at t = 1 / 2.75.
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) {
    // Moves the origin to the lowest point of the piece. Its ends lie 0.5 / 2.75 away, which gives
    // 0.25 + 0.75 = 1 and joins the neighbours without a jump. The next two pieces work alike,
    // with 0.0625 + 0.9375 and 0.015625 + 0.984375.
    t -= 1.5 / 2.75;
    return 7.5625 * t * t + .75;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return 7.5625 * t * t + .9375;
  }
  t -= 2.625 / 2.75;
  return 7.5625 * t * t + .984375;
}
// Works in double, so that its own rounding stays far below the tolerance of the comparison.
// Expects t from 0 to 1; the square roots of the Circ curves have no real result beyond that.
double Penner(Ease e, double t) {
  // The value s sets how far the Back curves overshoot.
  const double s = 1.70158, pi = 3.14159265358979323846;
  switch (e) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return -t * (t - 2);
    case Ease::InOutQuad: {
      // The InOut curves stretch t to 0..2 and treat each half separately. For t = 0.75, u is 1.5
      // and the result is -0.5 * (0.5 * -1.5 - 1) = 0.875.
      double u = t * 2;
      return u < 1 ? 0.5 * u * u : -0.5 * ((u - 1) * (u - 3) - 1);
    }
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      double u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic: {
      double u = t * 2;
      if (u < 1) return 0.5 * u * u * u;
      u -= 2;
      return 0.5 * (u * u * u + 2);
    }
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart: {
      double u = t - 1;
      return -(u * u * u * u - 1);
    }
    case Ease::InOutQuart: {
      double u = t * 2;
      if (u < 1) return 0.5 * u * u * u * u;
      u -= 2;
      return -0.5 * (u * u * u * u - 2);
    }
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint: {
      double u = t - 1;
      return u * u * u * u * u + 1;
    }
    case Ease::InOutQuint: {
      double u = t * 2;
      if (u < 1) return 0.5 * u * u * u * u * u;
      u -= 2;
      return 0.5 * (u * u * u * u * u + 2);
    }
    case Ease::InSine:
      return -std::cos(t * (pi / 2)) + 1;
    case Ease::OutSine:
      return std::sin(t * (pi / 2));
    case Ease::InOutSine:
      return -0.5 * (std::cos(pi * t) - 1);
    case Ease::InExpo:
      // Without the special case t = 0 would give 2^-10, about 0.001, instead of 0. OutExpo has
      // the same gap at t = 1.
      return t == 0 ? 0 : std::pow(2, 10 * (t - 1));
    case Ease::OutExpo:
      return t == 1 ? 1 : -std::pow(2, -10 * t) + 1;
    case Ease::InOutExpo: {
      double u = t * 2;
      if (u < 1) return 0.5 * std::pow(2, 10 * (u - 1));
      return 0.5 * (-std::pow(2, -10 * (u - 1)) + 2);
    }
    case Ease::InCirc:
      return -(std::sqrt(1 - t * t) - 1);
    case Ease::OutCirc: {
      double u = t - 1;
      return std::sqrt(1 - u * u);
    }
    case Ease::InOutCirc: {
      double u = t * 2;
      if (u < 1) return -0.5 * (std::sqrt(1 - u * u) - 1);
      u -= 2;
      return 0.5 * (std::sqrt(1 - u * u) + 1);
    }
    case Ease::InBack:
      return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
      double u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutBack: {
      // The larger overshoot makes up for each half having only half the height.
      double s2 = s * 1.525, u = t * 2;
      if (u < 1) return 0.5 * (u * u * ((s2 + 1) * u - s2));
      u -= 2;
      return 0.5 * (u * u * ((s2 + 1) * u + s2) + 2);
    }
    case Ease::InElastic: {
      // A quarter of the period as the shift puts the sine at -1 when u is 0, so the curve ends
      // exactly at 1.
      double p = 0.3, a = p / 4;
      double u = t - 1;
      return -(std::pow(2, 10 * u) * std::sin((u - a) * (2 * pi) / p));
    }
    case Ease::OutElastic: {
      double p = 0.3, a = p / 4;
      return std::pow(2, -10 * t) * std::sin((t - a) * (2 * pi) / p) + 1;
    }
    case Ease::InOutElastic: {
      // Here u runs from -1 to 1 and both branches give 0.5 at u = 0, so the halves join.
      double p = 0.3 * 1.5, a = p / 4, u = t * 2 - 1;
      if (u < 0) return -0.5 * (std::pow(2, 10 * u) * std::sin((u - a) * (2 * pi) / p));
      return std::pow(2, -10 * u) * std::sin((u - a) * (2 * pi) / p) * 0.5 + 1;
    }
    case Ease::InBounce:
      // The bounce turned round in time and height, so only the one formula above needs to be
      // right.
      return 1 - PennerOutBounce(1 - t);
    case Ease::OutBounce:
      return PennerOutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5 ? (1 - PennerOutBounce(1 - 2 * t)) * 0.5 : PennerOutBounce(t * 2 - 1) * 0.5 + 0.5;
  }
  // Reached only by a value without a case; a new curve would be compared with a straight line
  // until it gets one.
  return t;
}

TEST(Easing, EveryCurveMatchesTheClassicEquations) {
  // Interior points only, with 0.5 where the InOut halves meet. The ends are checked separately
  // and exactly, because a finished tween has to land on its target.
  const double points[] = {0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9};
  for (int i = 0; i < engine::kEaseCount; ++i) {
    Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(engine::EaseName(e)));
    EXPECT_EQ(engine::Evaluate(e, 0), 0.0f);
    EXPECT_EQ(engine::Evaluate(e, 1), 1.0f);
    for (double t : points) EXPECT_NEAR(engine::Evaluate(e, static_cast<float>(t)), Penner(e, t), 2e-3) << "t=" << t;
  }
}

TEST(Easing, NamesAreFoundInEitherSpelling) {
  // The prefix "ease" may be left out and capitals don't matter.
  EXPECT_EQ(engine::EaseFromName("easeOutBack"), Ease::OutBack);
  EXPECT_EQ(engine::EaseFromName("outback"), Ease::OutBack);
  EXPECT_EQ(engine::EaseFromName("linear"), Ease::Linear);
  EXPECT_FALSE(engine::EaseFromName("wobbly").has_value());
}

TEST(MathHelpers, VectorsAngleMoveTowardsAndColours) {
  using engine::Vec2;
  EXPECT_TRUE(Vec2(1, 1) == Vec2(1 + 1e-6f, 1)) << "approximately equal below 1e-10 squared";
  // A difference of 1e-4 is 1e-8 squared, above the limit, while 1e-6 gives 1e-12 and counts as
  // equal.
  EXPECT_FALSE(Vec2(1, 1) == Vec2(1 + 1e-4f, 1));
  EXPECT_NEAR(Vec2::SignedAngle({1, 0}, {0, 1}), 90.0f, 1e-4f);
  EXPECT_NEAR(Vec2::SignedAngle({1, 0}, {0, -1}), -90.0f, 1e-4f);
  // The target is 0.5 away and the step is 1, so the move stops at the target. In the next line
  // the distance is 5 and the step 0.5, a tenth of the way.
  EXPECT_TRUE(Vec2::MoveTowards({0, 0}, {0.3f, 0.4f}, 1.0f) == Vec2(0.3f, 0.4f));
  EXPECT_TRUE(Vec2::MoveTowards({0, 0}, {3, 4}, 0.5f) == Vec2(0.3f, 0.4f));
  // Goes up to 1 and back down by the remaining 0.5.
  EXPECT_FLOAT_EQ(engine::Mathf::PingPong(1.5f, 1.0f), 0.5f);
  auto c = engine::Color::Parse("#ff8000");
  ASSERT_TRUE(c.has_value());
  // A colour without alpha digits is opaque, and the output spells that out as "ff".
  EXPECT_EQ(c->ToHtml(), "#ff8000ff");
  EXPECT_FALSE(engine::Color::Parse("#ggg").has_value());
  EXPECT_FALSE(engine::Color::Parse("").has_value());
}

}  // namespace
