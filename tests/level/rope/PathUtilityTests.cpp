// Resampling, smoothing and measuring of the rope's and the routers' point lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.hpp"
#include "game/level/rope/Bezier.hpp"
#include "game/level/rope/PathUtility.hpp"

namespace {

using engine::Vec2;
using engine::Vec3;
using game::PathUtility;

// Checks the helpers that measure, clean, split, smooth and sample point lists by feeding them
// small hand-computed paths and comparing the result point by point. Many tests walk a table of
// named cases, and the name is streamed into a failure so that the broken row can be found. Inputs
// come either as literal points or from Rope, whose x equals the point's index, so a corner can be
// recognised wherever a split has put it. ExpectSame compares whole three-dimensional lists with
// float tolerance, while the FixPath test compares exactly. The tests share no state, except that
// one replaces the log's sink for a while and must put it back.
void ExpectSame(const std::vector<Vec3>& actual, const std::vector<Vec3>& expected) {
  // Guards the indexing below against lists of different length. A failed ASSERT leaves only this
  // helper, so the calling test still runs its remaining lines.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_FLOAT_EQ(actual[i].x, expected[i].x) << "point " << i;
    EXPECT_FLOAT_EQ(actual[i].y, expected[i].y) << "point " << i;
    EXPECT_FLOAT_EQ(actual[i].z, expected[i].z) << "point " << i;
  }
}

// A zig-zag rope of `count` corners, one unit apart in x.
std::vector<Vec3> Rope(int count) {
  std::vector<Vec3> rope;
  // The y values alternate between 0 and 2: Rope(3) is (0, 0), (1, 2), (2, 0). A count of 0 gives
  // an empty path.
  for (int i = 0; i < count; ++i) rope.push_back({static_cast<float>(i), (i % 2) * 2.0f, 0});
  return rope;
}

// --- length ---

struct LengthCase {
  const char* name;
  std::vector<Vec2> path;
  float length;
};

// The bent path adds 5 + 4 + 5 = 14, and a repeated point adds a segment of length 0. Paths
// without a segment measure 0.
TEST(PathLenght, SumsTheSegmentsOfZeroOneOrManyPoints) {
  const std::vector<LengthCase> cases = {
      {"empty", {}, 0},
      {"single point", {{4, 7}}, 0},
      {"one segment", {{0, 0}, {3, 4}}, 5},
      {"bent", {{0, 0}, {3, 4}, {3, 0}, {-2, 0}}, 14},
      {"repeated point", {{1, 1}, {1, 1}, {1, 3}}, 2},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(PathUtility::PathLenght(c.path), c.length) << c.name;
}

// --- FixPath ---

struct FixCase {
  const char* name;
  std::vector<Vec2> path;
  std::vector<Vec2> fixed;
};

// A point goes only when it shares exactly the same x, or exactly the same y, with its neighbours.
// An offset of 0.0001 is enough to keep it, and a straight diagonal is kept whole.
TEST(FixPath, RemovesTheInnerPointsOfVerticalAndHorizontalRunsOnly) {
  const std::vector<FixCase> cases = {
      {"vertical run keeps its ends", {{0, 0}, {0, 1}, {0, 2}, {0, 3}}, {{0, 0}, {0, 3}}},
      {"horizontal run keeps its ends", {{-1, 5}, {1, 5}, {2, 5}}, {{-1, 5}, {2, 5}}},
      {"corner after a run stays", {{0, 0}, {0, 1}, {0, 2}, {1, 2}}, {{0, 0}, {0, 2}, {1, 2}}},
      {"runs on both sides of a corner", {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}, {{0, 0}, {0, 2}, {2, 2}}},
      {"diagonal is not a run", {{0, 0}, {1, 1}, {2, 2}}, {{0, 0}, {1, 1}, {2, 2}}},
      {"nearly equal x is not a run", {{0, 0}, {0.0001f, 1}, {0, 2}}, {{0, 0}, {0.0001f, 1}, {0, 2}}},
      {"two points", {{0, 0}, {0, 1}}, {{0, 0}, {0, 1}}},
      {"empty", {}, {}},
  };
  for (const auto& c : cases) {
    // FixPath edits its argument in place and the cases are const, so each one works on a copy.
    std::vector<Vec2> path = c.path;
    PathUtility::FixPath(path);
    // The loop below indexes both lists, so a size mismatch has to end the test here.
    ASSERT_EQ(path.size(), c.fixed.size()) << c.name;
    for (std::size_t i = 0; i < path.size(); ++i) {
      // Exact: the clean-up must not move any point it keeps.
      EXPECT_EQ(path[i].x, c.fixed[i].x) << c.name << " point " << i;
      EXPECT_EQ(path[i].y, c.fixed[i].y) << c.name << " point " << i;
    }
  }
}

// --- splitting ---

TEST(SplitPath, CutsEverySegmentIntoEqualPieces) {
  const std::vector<Vec3> line = {{0, 0, 0}, {3, 0, 0}};
  // One segment in three pieces gives 1 * 3 + 1 = 4 points, both ends included.
  ExpectSame(PathUtility::SplitPath(line, 3), {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});

  const std::vector<Vec3> bent = {{0, 0, 0}, {2, 0, 0}, {2, 4, 0}};
  // The corner (2, 0, 0) ends one segment and starts the next but appears once: 2 * 2 + 1 = 5
  // points.
  ExpectSame(PathUtility::SplitPath(bent, 2), {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 2, 0}, {2, 4, 0}});

  EXPECT_TRUE(PathUtility::SplitPath(std::vector<Vec3>{}, 30).empty());
  ExpectSame(PathUtility::SplitPath(line, 1), line);
}

// The count is points + (pieces - 1) * (points - 1), so 12 corners in 30 pieces give 12 + 29 * 11
// = 331. An empty path needs its own answer, since the formula would give -29. Zero pieces, taken
// literally, would give 5 - 4 = 1 for five corners, fewer than the corners themselves.
TEST(SplitPath, LengthFollowsThePointAndPieceCounts) {
  EXPECT_EQ(PathUtility::SplitedPathLenght(Rope(0), 30), 0);
  EXPECT_EQ(PathUtility::SplitedPathLenght(Rope(1), 30), 1);
  EXPECT_EQ(PathUtility::SplitedPathLenght(Rope(12), 30), 12 + 29 * 11);
  EXPECT_EQ(PathUtility::SplitedPathLenght(Rope(5), 0), 5) << "fewer than one piece counts as one";
}

TEST(PathSpliter, GrowsATargetThatIsTooShort) {
  std::vector<Vec3> target(2);
  // Two segments of four pieces need 2 * 4 + 1 = 9 entries. Corner 1 then lies at index 4 and the
  // last corner at index 8.
  PathUtility::PathSpliter(Rope(3), 4, target);
  ASSERT_EQ(target.size(), 9u);
  EXPECT_FLOAT_EQ(target[4].x, 1.0f);
  EXPECT_FLOAT_EQ(target[8].x, 2.0f);
}

struct NoAllocCase {
  const char* name;
  int points;
  int steps;
  // The size of the target vector, since SplitNoAlloc fills existing entries and does not append.
  int capacity;
  // For two or more points this is (points - 1) * piecesUsed + 1.
  int written;
  int piecesUsed;  // pieces per segment actually used
};

// The pieces used are the smaller of the steps asked for and (capacity - 1) / (points - 1) rounded
// down. With 667 points, 19999 / 666 still allows 30; with 668, 19999 / 667 falls just short of
// 30, so 29 are used and 667 * 29 + 1 = 19344 points are written.
TEST(SplitNoAlloc, FitsTheSplitIntoTheBufferLoweringThePiecesWhenNeeded) {
  const std::vector<NoAllocCase> cases = {
      {"single point", 1, 30, 20000, 1, 1},
      {"single point, one entry", 1, 30, 1, 1, 1},
      {"one segment fits exactly", 2, 3, 4, 4, 3},
      {"one segment, one entry too few", 2, 3, 3, 3, 2},
      {"three points in a small array", 3, 5, 6, 5, 2},
      {"three points fill the array", 3, 5, 7, 7, 3},
      {"buffer as long as the path", 4, 30, 4, 4, 1},
      {"a drawn rope", 12, 30, 20000, 331, 30},
      {"longest rope at full detail", 667, 30, 20000, 19981, 30},
      {"one corner more", 668, 30, 20000, 19344, 29},
      {"very long rope", 2000, 30, 20000, 19991, 10},
  };
  for (const auto& c : cases) {
    const std::vector<Vec3> rope = Rope(c.points);
    // Rope has no negative coordinates, so an entry still holding -7 was not written.
    std::vector<Vec3> target(static_cast<std::size_t>(c.capacity), Vec3{-7, -7, -7});
    // Remembered so that a reallocation shows up as a changed address, even if the size stayed the
    // same.
    const Vec3* storage = target.data();

    const int written = PathUtility::SplitNoAlloc(rope, c.steps, target);

    EXPECT_EQ(written, c.written) << c.name;
    EXPECT_EQ(target.data(), storage) << c.name << ": no new storage";
    EXPECT_EQ(target.size(), static_cast<std::size_t>(c.capacity)) << c.name;
    // Must stop the test before the reads below, which use written as an index into the target.
    ASSERT_LE(written, c.capacity) << c.name;
    // The corners sit every `piecesUsed` entries and the end is the last point written.
    for (int i = 0; i + 1 < c.points; ++i) {
      const Vec3 at = target[static_cast<std::size_t>(i * c.piecesUsed)];
      ASSERT_FLOAT_EQ(at.x, rope[static_cast<std::size_t>(i)].x) << c.name << " corner " << i;
      ASSERT_FLOAT_EQ(at.y, rope[static_cast<std::size_t>(i)].y) << c.name << " corner " << i;
    }
    EXPECT_FLOAT_EQ(target[static_cast<std::size_t>(written - 1)].x, rope.back().x) << c.name;
    EXPECT_FLOAT_EQ(target[static_cast<std::size_t>(written - 1)].y, rope.back().y) << c.name;
    // A completely filled buffer has no entry after the last point to look at.
    if (written < c.capacity) {
      EXPECT_FLOAT_EQ(target[static_cast<std::size_t>(written)].x, -7.0f) << c.name << ": nothing past the end";
    }
  }
}

TEST(SplitNoAlloc, WritesInnerPointsEvenlyAlongEachSegment) {
  const std::vector<Vec3> rope = {{0, 0, 0}, {4, 0, 0}, {4, -8, 0}};
  std::vector<Vec3> target(9);
  ASSERT_EQ(PathUtility::SplitNoAlloc(rope, 4, target), 9);
  ExpectSame(target,
             {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {4, -2, 0}, {4, -4, 0}, {4, -6, 0}, {4, -8, 0}});
}

TEST(SplitNoAlloc, EmptyPathWritesNothing) {
  std::vector<Vec3> target(3, Vec3{5, 5, 5});
  EXPECT_EQ(PathUtility::SplitNoAlloc(std::vector<Vec3>{}, 30, target), 0);
  EXPECT_FLOAT_EQ(target[0].x, 5.0f);
}

// Five corners do not fit into three entries even with one piece per segment, so the first three
// corners are kept and the rope's end is lost. A buffer with no entries gets nothing and stays
// empty.
TEST(SplitNoAlloc, ABufferShorterThanThePathKeepsItsStartAndWarns) {
  std::vector<std::string> warnings;
  // The sink holds a reference to the local warnings list, so it must be replaced before this test
  // returns. No ASSERT may come between the two SetSink calls, because a failure there would leave
  // the reference dangling.
  engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
  });
  const std::vector<Vec3> rope = Rope(5);
  std::vector<Vec3> target(3);
  std::vector<Vec3> none;
  const int written = PathUtility::SplitNoAlloc(rope, 30, target);
  const int writtenToNothing = PathUtility::SplitNoAlloc(rope, 30, none);
  engine::Log::SetSink({});

  EXPECT_EQ(written, 3);
  ExpectSame(target, {rope[0], rope[1], rope[2]});
  EXPECT_EQ(writtenToNothing, 0);
  EXPECT_TRUE(none.empty());
  // One warning for each of the two calls, the one with the empty buffer included.
  EXPECT_EQ(warnings.size(), 2u);
}

// --- smoothing ---

TEST(SmoothPath, RunsForwardInPlaceSoEachPointSeesItsSmoothedPredecessor) {
  std::vector<Vec3> zigzag = {{0, 0, 0}, {3, 27, 0}, {6, 0, 0}, {9, 27, 0}, {12, 0, 0}};
  PathUtility::SmoothPath(zigzag, 5);
  // A pass reading only the old values would give y = 9, 18, 9.
  ExpectSame(zigzag, {{0, 0, 0}, {3, 9, 0}, {6, 12, 0}, {9, 13, 0}, {12, 0, 0}});

  std::vector<Vec3> peak = {{0, 0, 0}, {3, 3, 0}, {6, 0, 0}};
  PathUtility::SmoothPath(peak, 3);
  ExpectSame(peak, {{0, 0, 0}, {3, 1, 0}, {6, 0, 0}});
}

TEST(SmoothPath, TouchesOnlyTheGivenCountAndKeepsItsEnds) {
  std::vector<Vec3> zigzag = {{0, 0, 0}, {3, 27, 0}, {6, 0, 0}, {9, 27, 0}, {12, 0, 0}};
  // With a count of 4 the point at index 3 is the end of the smoothed stretch and keeps its 27,
  // though the vector goes on after it.
  PathUtility::SmoothPath(zigzag, 4);
  ExpectSame(zigzag, {{0, 0, 0}, {3, 9, 0}, {6, 12, 0}, {9, 27, 0}, {12, 0, 0}});

  // Two points are both ends, so there is nothing between them to smooth.
  std::vector<Vec3> pair = {{0, 0, 0}, {3, 27, 0}};
  PathUtility::SmoothPath(pair, 2);
  ExpectSame(pair, {{0, 0, 0}, {3, 27, 0}});

  std::vector<Vec3> shortBuffer = {{0, 0, 0}, {3, 3, 0}, {6, 0, 0}};
  PathUtility::SmoothPath(shortBuffer, 50);  // a count past the end stops at the end
  ExpectSame(shortBuffer, {{0, 0, 0}, {3, 1, 0}, {6, 0, 0}});
}

TEST(SmoothPath, RepeatedPassesMatchSmoothAndSmoothNoAlloc) {
  const std::vector<Vec3> zigzag = {{0, 0, 0}, {3, 27, 0}, {6, 0, 0}, {9, 27, 0}, {12, 0, 0}};
  std::vector<Vec3> byHand = zigzag;
  for (int i = 0; i < 3; ++i) PathUtility::SmoothPath(byHand, 5);

  std::vector<Vec3> noAlloc = zigzag;
  PathUtility::SmoothNoAlloc(noAlloc, 5, 3);
  ExpectSame(noAlloc, byHand);

  std::vector<Vec3> smoothed = zigzag;
  std::vector<Vec3>& same = PathUtility::Smooth(smoothed, 3);
  // Smooth returns the vector it was given, not a copy, so the caller's own list has changed.
  EXPECT_EQ(&same, &smoothed);
  ExpectSame(smoothed, byHand);
}

// --- more vertices ---

TEST(DoubleVerrtices, PutsMidpointsBetweenNeighbours) {
  // n points become 2n - 1, here 3 to 5. The midpoint is taken in z as well: (2, 4, 0) and (6, 4,
  // 2) give (4, 4, 1).
  const std::vector<Vec3> points = {{0, 0, 0}, {2, 4, 0}, {6, 4, 2}};
  ExpectSame(PathUtility::DoubleVerrtices(points), {{0, 0, 0}, {1, 2, 0}, {2, 4, 0}, {4, 4, 1}, {6, 4, 2}});
  ExpectSame(PathUtility::DoubleVerrtices(std::vector<Vec3>{{1, 2, 3}}), {{1, 2, 3}});
  EXPECT_TRUE(PathUtility::DoubleVerrtices(std::vector<Vec3>{}).empty());
}

TEST(IncreaseVertices, DoublesRepeatedly) {
  const std::vector<Vec3> points = {{0, 0, 0}, {8, 0, 0}, {8, 8, 0}};
  const std::vector<Vec3> twice = PathUtility::IncreaseVertices(points, 2);
  ASSERT_EQ(twice.size(), 9u);  // 3 -> 5 -> 9
  // Two doublings cut each segment into four, so indices 0 to 4 cover the first one in steps of 8
  // / 4 = 2, and index 6 is the middle of the second.
  for (int i = 0; i <= 4; ++i) EXPECT_FLOAT_EQ(twice[static_cast<std::size_t>(i)].x, 2.0f * i);
  EXPECT_FLOAT_EQ(twice[6].y, 4.0f);
  EXPECT_EQ(PathUtility::IncreaseVertices(points, 3).size(), 17u);
  ExpectSame(PathUtility::IncreaseVertices(points, 0), points);
}

// --- Bezier sampling ---

struct CurveCase {
  const char* name;
  int controls;
  float smoothness;
  std::size_t samples;
};

// Smoothness is raised to at least 1, then rounded with halves going to the even number, then
// multiplied by the control count. So 2.5 with three controls gives 2 * 3 = 6 samples, where
// rounding halves up would give 9.
TEST(MakeSmoothCurve, SamplesSmoothnessRoundedTimesTheControlCount) {
  const std::vector<CurveCase> cases = {
      {"whole", 4, 3.0f, 12},
      {"below one is raised to one", 4, 0.2f, 4},
      {"negative is raised to one", 3, -5.0f, 3},
      {"2.5 rounds to even 2", 3, 2.5f, 6},
      {"3.5 rounds to even 4", 3, 3.5f, 12},
      {"1.4 rounds down", 2, 1.4f, 2},
      {"1.6 rounds up", 2, 1.6f, 4},
      {"no control points", 0, 5.0f, 0},
  };
  for (const auto& c : cases) {
    const std::vector<Vec3> controls = Rope(c.controls);
    const std::vector<Vec3> curve = PathUtility::MakeSmoothCurve(controls, c.smoothness);
    ASSERT_EQ(curve.size(), c.samples) << c.name;
    // Calling front or back on an empty vector is undefined, so the case without control points
    // ends here.
    if (curve.empty()) continue;
    EXPECT_FLOAT_EQ(curve.front().x, controls.front().x) << c.name;
    EXPECT_FLOAT_EQ(curve.back().x, controls.back().x) << c.name;
    EXPECT_FLOAT_EQ(curve.back().y, controls.back().y) << c.name;
  }
}

TEST(MakeSmoothCurve, FollowsTheBezierCurveOfItsControlPoints) {
  const std::vector<Vec3> quadratic = {{0, 0, 0}, {2, 4, 0}, {4, 0, 0}};
  const std::vector<Vec3> three = PathUtility::MakeSmoothCurve(quadratic, 1);
  // The three samples lie at t = 0, 0.5 and 1. The middle one is a quarter of each end plus half
  // the control point, (2, 2), so the curve does not pass through (2, 4).
  ExpectSame(three, {{0, 0, 0}, {2, 2, 0}, {4, 0, 0}});

  const Vec2 a1{0, 0}, c1{1, 3}, c2{4, 3}, a2{5, 0};
  const std::vector<Vec3> cubic = {a1, c1, c2, a2};
  const std::vector<Vec3> curve = PathUtility::MakeSmoothCurve(cubic, 2);
  ASSERT_EQ(curve.size(), 8u);
  for (std::size_t i = 0; i < curve.size(); ++i) {
    // Eight samples have seven gaps, so dividing by 7 puts the last sample exactly at t = 1.
    const Vec2 expected = game::Bezier::Evaluate(a1, c1, c2, a2, static_cast<float>(i) / 7.0f);
    EXPECT_NEAR(curve[i].x, expected.x, 1e-5f) << "sample " << i;
    EXPECT_NEAR(curve[i].y, expected.y, 1e-5f) << "sample " << i;
  }

  const std::vector<Vec3> one = PathUtility::MakeSmoothCurve(std::vector<Vec3>{{3, 4, 5}}, 3);
  // A lone control point still yields 1 * 3 samples, all at the same place.
  ExpectSame(one, {{3, 4, 5}, {3, 4, 5}, {3, 4, 5}});
}

}  // namespace
