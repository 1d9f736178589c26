/*
 * Tests the seeded random generator: equal seeds replay equal runs, and results stay inside their
 * ranges. The generator is one shared state with a main and a side stream, both restarted by Seed,
 * so tests that compare runs seed first and then draw in a fixed order.
 */
#include "engine/platform/Random.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace {

namespace Random = engine::Random;

// Takes 60 numbers from the main stream, three kinds in each round. Floats and ints both widen to
// double without loss, so comparing two runs is exact.
std::vector<double> Draws() {
  std::vector<double> values;
  for (int i = 0; i < 20; ++i) {
    values.push_back(Random::Value());
    values.push_back(Random::Range(-3.0f, 7.0f));
    values.push_back(Random::Range(0, 1000));
  }
  return values;
}

TEST(RandomTest, SameSeedGivesTheSameRun) {
  Random::Seed(1234);
  EXPECT_EQ(Random::CurrentSeed(), 1234u);
  std::vector<double> first = Draws();
  Random::Seed(1234);
  EXPECT_EQ(Draws(), first);
  Random::Seed(1235);
  EXPECT_NE(Draws(), first);
}

// Picks that must not change play (sounds) draw from the side stream: the main stream runs on as
// if they were never made, and a seed replays the side stream as well.
TEST(RandomTest, TheSideStreamLeavesTheMainStreamAlone) {
  Random::Seed(1234);
  const std::vector<double> plain = Draws();

  Random::Seed(1234);
  std::vector<int> side;
  std::vector<double> mixed;
  // The main draws follow the order used in Draws, with side draws in between. If a side draw
  // advanced the main stream, mixed would drift from plain.
  for (int i = 0; i < 20; ++i) {
    side.push_back(Random::Side::Range(0, 1000));
    mixed.push_back(Random::Value());
    side.push_back(static_cast<int>(Random::Side::Range(0.0f, 1000.0f)));
    mixed.push_back(Random::Range(-3.0f, 7.0f));
    mixed.push_back(Random::Range(0, 1000));
  }
  EXPECT_EQ(mixed, plain);

  Random::Seed(1234);
  // This time no main draws come between, so the side stream must be independent of the main one
  // too.
  std::vector<int> again;
  for (int i = 0; i < 20; ++i) {
    again.push_back(Random::Side::Range(0, 1000));
    again.push_back(static_cast<int>(Random::Side::Range(0.0f, 1000.0f)));
  }
  EXPECT_EQ(again, side) << "the same seed replays the side stream";
  EXPECT_EQ(Random::Side::Range(5, 5), 5);
}

TEST(RandomTest, IntRangeStaysInsideAndReachesEveryValue) {
  Random::Seed(7);
  std::set<int> seen;
  // With five possible values, 2000 draws make it practically certain that each turns up, and the
  // fixed seed makes the outcome repeatable. The upper bound 3 is excluded.
  for (int i = 0; i < 2000; ++i) {
    int value = Random::Range(-2, 3);
    ASSERT_GE(value, -2);
    ASSERT_LT(value, 3);
    seen.insert(value);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

// When max is not above min there is nothing to pick from, and min is returned, even for the
// reversed pair 5 and -10. Range(4, 5) holds the single value 4.
TEST(RandomTest, EmptyIntRangeGivesMin) {
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, -10), 5);
  EXPECT_EQ(Random::Range(4, 5), 4);
}

// The width, INT_MAX - INT_MIN = 4294967295, does not fit an int, so computing it in int would
// overflow.
TEST(RandomTest, WidestIntRangeDoesNotOverflow) {
  Random::Seed(3);
  for (int i = 0; i < 200; ++i) {
    int value = Random::Range(INT_MIN, INT_MAX);
    ASSERT_LT(value, INT_MAX);
  }
}

TEST(RandomTest, FloatsStayInsideTheirRange) {
  Random::Seed(11);
  for (int i = 0; i < 2000; ++i) {
    float unit = Random::Value();
    ASSERT_GE(unit, 0.0f);
    ASSERT_LT(unit, 1.0f);
    float value = Random::Range(-1.5f, 2.5f);
    // The upper bound is allowed here, unlike for Value, since scaling a float can round up onto
    // it.
    ASSERT_GE(value, -1.5f);
    ASSERT_LE(value, 2.5f);
    // The width of 6e38 exceeds the largest float, about 3.4e38; a plain max - min in float would
    // give infinity.
    float huge = Random::Range(-3.0e38f, 3.0e38f);
    ASSERT_GE(huge, -3.0e38f);
    ASSERT_LE(huge, 3.0e38f);
  }
  EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

}  // namespace
