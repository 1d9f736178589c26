// The rope router on small scenes: straight ropes, the step bounds of one call, bending at the
// corner the rope's last segment meets first, releasing and tightening bends, obstacles
// without markers, corners hidden behind other obstacles, the end waiting at
// walls and the rope wrapping round them, quick flicks, moves cut into frames, and the cases in which a careless order
// of the steps would draw the rope through a wall.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "RouterScene.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/platform/Log.hpp"
#include "game/level/rope/PathTypes.hpp"
#include "game/level/rope/Raycast2DPath.hpp"

namespace routertest {
namespace {

using engine::Vec2;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr Vec2 kStart{0, 0};

// The bends of a rope: every point but the start and the end.
Rope Bends(const Rope& rope) {
  if (rope.size() <= 2) return {};
  return Rope(rope.begin() + 1, rope.end() - 1);
}

// Corner markers of a box obstacle.
Vec2 BottomRight(Vec2 center, Vec2 size) { return MarkerPositions(center, size)[2]; }
Vec2 TopLeft(Vec2 center, Vec2 size) { return MarkerPositions(center, size)[0]; }
Vec2 BottomLeftOf(Vec2 center, Vec2 size) { return MarkerPositions(center, size)[3]; }

class RoutingTest : public ::testing::Test {
 protected:
  RouterScene scene;
  game::Raycast2DPath& router = scene.Router();

  // Moves the finger from `from` to `to` over `frames` frames, routing once per frame, and
  // calls `check` after each. Every routed rope is checked for segments through obstacles and
  // for bends that hold nothing.
  void Drag(Rope& rope, Vec2 from, Vec2 to, int frames, const std::function<void(const Rope&)>& check = {},
            Vec2 start = kStart) {
    for (int i = 1; i <= frames; ++i) {
      const Vec2 finger = Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames));
      router.CalculatePath(rope, finger);
      ASSERT_EQ(rope.front(), start);
      ASSERT_EQ(scene.Crossings(rope), "") << Describe(rope);
      ASSERT_EQ(scene.LooseBends(rope), "");
      if (check) check(rope);
    }
  }
};

// --- no obstacle, step bounds -------------------------------------------------------------

TEST_F(RoutingTest, WithoutObstaclesTheRopeIsAlwaysTheStraightSegmentToTheFinger) {
  Rope rope{kStart};
  for (Vec2 finger : {Vec2{3, 4}, Vec2{10, -2}, Vec2{-5, 7}, Vec2{0.2f, 0.1f}, Vec2{-30, -40}, Vec2{3, 4}}) {
    router.CalculatePath(rope, finger);
    EXPECT_THAT(rope, ElementsAre(kStart, finger));
  }
}

TEST_F(RoutingTest, ALoneStartPointIsLaidFromTheStartAndReachesAFarFingerOverTheNextFrames) {
  // Far beyond what 151 increments of 0.5 cover: the first call lays 75.5 units of it, the
  // next ones go on from there.
  Rope rope{kStart};
  const Vec2 finger{300, -40};
  Rope& result = router.CalculatePath(rope, finger);
  EXPECT_EQ(&result, &rope);  // changed in place and handed back
  ASSERT_EQ(rope.size(), 2u);
  EXPECT_NEAR(Vec2::Distance(kStart, rope.back()), 151 * 0.5f, 1e-2f);
  for (int frame = 0; frame < 4; ++frame) router.CalculatePath(rope, finger);
  EXPECT_THAT(rope, ElementsAre(kStart, finger));
}

TEST_F(RoutingTest, AnEmptyRopeIsLeftAlone) {
  Rope rope;
  router.CalculatePath(rope, {4, 4});
  EXPECT_TRUE(rope.empty());
}

struct StepCase {
  float pathStep;
  float fingerX;
  int calls;
  float expectedEndX;
};

class StepBoundTest : public RoutingTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepBoundTest, ALongerRopeMovesItsEndByPathStepAtMost151TimesPerCall) {
  const StepCase& c = GetParam();
  router.pathStep = c.pathStep;
  Rope rope{kStart, {1, 0}};
  for (int i = 0; i < c.calls; ++i) router.CalculatePath(rope, {c.fingerX, 0});
  ASSERT_EQ(rope.size(), 2u);
  EXPECT_NEAR(rope.back().x, c.expectedEndX, 1e-3f);
  EXPECT_FLOAT_EQ(rope.back().y, 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, StepBoundTest,
                         ::testing::Values(StepCase{0.5f, 200, 1, 1 + 151 * 0.5f},  // 75.5 units, then the call stops
                                           StepCase{0.5f, 200, 2, 1 + 302 * 0.5f},  // the next call goes on from there
                                           StepCase{0.5f, 50, 1, 50},               // within reach: lands on the finger
                                           StepCase{0.5f, 76.5f, 1, 76.5f},         // exactly 151 increments
                                           StepCase{0.25f, 200, 1, 1 + 151 * 0.25f}  // a shorter step goes less far
                                           ));

class BadStepTest : public RoutingTest, public ::testing::WithParamInterface<float> {};

TEST_P(BadStepTest, ABrokenPathStepIsReportedOnceAndTheDefaultUsed) {
  std::vector<std::string> warnings;
  engine::Log::SetSink([&](engine::LogLevel level, std::string_view m) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(m);
  });
  router.pathStep = GetParam();
  Rope rope{kStart, {1, 0}};
  router.CalculatePath(rope, {200, 0});
  router.CalculatePath(rope, {400, 0});
  engine::Log::SetSink({});
  ASSERT_EQ(rope.size(), 2u);
  EXPECT_NEAR(rope.back().x, 1 + 302 * 0.5f, 1e-3f);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("pathStep"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Steps, BadStepTest,
                         ::testing::Values(0.0f, -0.5f, std::numeric_limits<float>::quiet_NaN(),
                                           std::numeric_limits<float>::infinity()));

TEST_F(RoutingTest, ATargetThatIsNotANumberLeavesTheRopeAsItIs) {
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  for (Rope rope : {Rope{kStart}, Rope{kStart, {2, 2}}}) {
    const Rope before = rope;
    router.CalculatePath(rope, {std::numeric_limits<float>::quiet_NaN(), 1});
    EXPECT_EQ(rope, before);
  }
  engine::Log::SetSink({});
}

// --- bending ------------------------------------------------------------------------------

TEST_F(RoutingTest, DraggingPastAnEdgeAddsOneBendAtTheNearestCornerAndDraggingBackDropsIt) {
  // The finger goes up past the obstacle's bottom-right corner: the ray from the start first
  // strikes the bottom face next to that corner.
  const Vec2 center{5, 3}, size{2, 2};
  scene.Obstacle(center, size);
  const Vec2 corner = BottomRight(center, size);
  Rope rope{kStart};
  router.CalculatePath(rope, {8, 0});

  bool bent = false;
  Drag(rope, {8, 0}, {8, 8}, 40, [&](const Rope& r) {
    const Rope bends = Bends(r);
    ASSERT_LE(bends.size(), 1u) << Describe(r);
    if (!bends.empty()) {
      EXPECT_EQ(bends[0], corner) << Describe(r);
      bent = true;
    }
  });
  EXPECT_TRUE(bent);
  EXPECT_THAT(rope, ElementsAre(kStart, corner, Vec2{8, 8}));

  // Back down: the only bend is the first one, dropped by the sweep once nothing lies
  // between the start, the corner and the finger.
  Drag(rope, {8, 8}, {8, 0}, 40);
  EXPECT_THAT(rope, ElementsAre(kStart, Vec2{8, 0}));
}

TEST_F(RoutingTest, WrappingTwoObstaclesAndUnwrappingDropsTheBendsInReverseOrder) {
  // A staircase: the rope bends under A's corner, then under B's, and unwinds the same way.
  const Vec2 centerA{5, 2}, centerB{10, 3}, size{2, 2};
  scene.Obstacle(centerA, size);
  scene.Obstacle(centerB, size);
  const Vec2 a = BottomRight(centerA, size), b = BottomRight(centerB, size);
  Rope rope{kStart};
  router.CalculatePath(rope, {14, -1});

  std::vector<Rope> seen{{}};
  auto record = [&](const Rope& r) {
    if (Bends(r) != seen.back()) seen.push_back(Bends(r));
  };
  Drag(rope, {14, -1}, {14, 8}, 45, record);
  EXPECT_THAT(rope, ElementsAre(kStart, a, b, Vec2{14, 8}));
  Drag(rope, {14, 8}, {14, -1}, 45, record);
  EXPECT_THAT(rope, ElementsAre(kStart, Vec2{14, -1}));
  EXPECT_THAT(seen, ElementsAre(Rope{}, Rope{a}, Rope{a, b}, Rope{a}, Rope{}));
}

struct ContainerCase {
  bool withContainer;
  bool expectBend;
};

class StruckObstacleTest : public RoutingTest, public ::testing::WithParamInterface<ContainerCase> {};

TEST_P(StruckObstacleTest, OnlyAnObstacleWithCornerMarkersBendsTheRope) {
  const Vec2 center{5, 0}, size{2, 2};
  scene.Obstacle(center, size, GetParam().withContainer);
  // The end runs into the left face above its middle, slides up it and round the top-left
  // corner toward the finger.
  const Vec2 finger{8, 1.5f};
  Rope rope{kStart};
  router.CalculatePath(rope, finger);
  router.CalculatePath(rope, finger);  // the finger rests there a frame
  if (GetParam().expectBend) {
    EXPECT_THAT(rope, ElementsAre(kStart, TopLeft(center, size), finger));
  } else {
    // The rope cannot pass and does not bend: the end is held on this side.
    ASSERT_EQ(rope.size(), 2u) << Describe(rope);
    EXPECT_LT(rope.back().x, 4.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Containers, StruckObstacleTest,
                         ::testing::Values(ContainerCase{true, true}, ContainerCase{false, false}));

TEST_F(RoutingTest, AnObstacleWithoutMarkersStopsTheEndAtItsWall) {
  scene.Obstacle({5, 0}, {2, 2}, /*withContainer=*/false);
  Rope rope{kStart, {3.9f, 0}};
  router.CalculatePath(rope, {8, 0});
  ASSERT_EQ(rope.size(), 2u);
  EXPECT_NEAR(rope.back().x, 4 - game::Raycast2DPath::kWallGap, 1e-4f);
  EXPECT_NEAR(rope.back().y, 0, 1e-4f);
}

TEST_F(RoutingTest, TheRopeBendsAtTheCornerItsLastSegmentMeetsFirst) {
  // The rope comes up the obstacle's right side from its bottom-right corner; the finger goes
  // over to the upper left. Swinging round, the last segment meets the top-right corner
  // first (a ray to the finger strikes the right face low down, nearest to the bend itself).
  const Vec2 center{5, 3}, size{2, 2};
  scene.Obstacle(center, size);
  const std::vector<Vec2> corners = MarkerPositions(center, size);
  Rope rope{kStart, corners[2], {8, 6}};
  router.RecalculatePathStep(rope, {4.5f, 5});
  EXPECT_THAT(rope, ElementsAre(kStart, corners[2], corners[1], Vec2{4.5f, 5}));
  EXPECT_EQ(scene.Crossings(rope), "");
}

// The end, above and right of A, moves straight down past A's right side in one long step:
// the rope's last segment sweeps down past B's corners and A's at once.
class HiddenCornerTest : public RoutingTest {
 protected:
  const Vec2 centerA{10, 0}, sizeA{2, 2};
  const Vec2 centerB{5, 0.475f}, sizeB{1, 0.45f};
  const Vec2 end{12, 3}, target{12, 0.3f};
  void SetUp() override {
    scene.Obstacle(centerA, sizeA);
    scene.Obstacle(centerB, sizeB);
  }
};

TEST_F(HiddenCornerTest, ACornerHiddenBehindAnotherObstacleBendsAroundThatOneFirst) {
  // The ray to the target strikes A; the corner of A the segment meets first is hidden from
  // the start by B, so the rope bends round B first, then over A to the target.
  Rope rope{kStart, end};
  router.MoveEnd(rope, target);
  EXPECT_THAT(rope, ElementsAre(kStart, TopLeft(centerB, sizeB), MarkerPositions(centerA, sizeA)[1], target));
  EXPECT_EQ(scene.Crossings(rope), "");
  EXPECT_EQ(scene.LooseBends(rope), "");
}

TEST_F(HiddenCornerTest, AHiddenCornerIsNotTakenWhenTheWayToItIsBlockedToo) {
  // As above, but an obstacle without markers lies between the start and B's corner: bending
  // there would draw the rope through it, so nothing changes.
  scene.Obstacle({2, 0.37f}, {0.4f, 0.06f}, /*withContainer=*/false);
  Rope rope{kStart, end};
  router.MoveEnd(rope, target);
  EXPECT_THAT(rope, ElementsAre(kStart, end));
}

// --- releasing and tightening bends -------------------------------------------------------

// A (x 4..6, y 1..3) and B (x 9..11, y 2..4) form a staircase under which the rope can bend.
class UnwrapTest : public RoutingTest {
 protected:
  const Vec2 size{2, 2};
  const Vec2 a = BottomRight({5, 2}, size);   // (6.1, 0.9)
  const Vec2 b = BottomRight({10, 3}, size);  // (11.1, 1.9)
  void SetUp() override {
    scene.Obstacle({5, 2}, size);
    scene.Obstacle({10, 3}, size);
  }
};

struct ReleaseCase {
  const char* name;
  bool throughB;             // the rope bends at B as well as at A
  Vec2 end;                  // where the end has gone
  std::vector<Vec2> blocks;  // small obstacles without markers, 0.2 x 0.2
  int released;              // how many bends go, from the last one back
};

class ReleaseTest : public UnwrapTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ReleaseTest, TheLastBendGoesExactlyWhenItsTriangleHoldsNothing) {
  const ReleaseCase& c = GetParam();
  for (Vec2 block : c.blocks) scene.Obstacle(block, {0.2f, 0.2f}, /*withContainer=*/false);
  Rope rope = c.throughB ? Rope{kStart, a, b, c.end} : Rope{kStart, a, c.end};
  const Rope before = rope;
  router.FixPathLenght(rope, rope.size() - 2);
  Rope expected = before;
  expected.erase(expected.end() - 1 - c.released, expected.end() - 1);
  EXPECT_EQ(rope, expected) << Describe(rope);
}

INSTANTIATE_TEST_SUITE_P(Ends, ReleaseTest,
                         ::testing::Values(
                             // Still turning the same way at B: B holds its own obstacle.
                             ReleaseCase{"still_wrapped", true, {12.5f, 6}, {}, 0},
                             // Past the line through both bends the rope turns the other way at B, but the start
                             // does not see the end past A: B goes, A stays.
                             ReleaseCase{"past_b", true, {20, 3.5f}, {}, 1},
                             // Far below that line the straight rope from the start passes under both: both go.
                             ReleaseCase{"under_both", true, {14, 1}, {}, 2},
                             // The same, but a block lies in the triangle A, B, end: dropping B would pull the rope
                             // through it (and the rope cannot bend at a block without markers), so B stays.
                             ReleaseCase{"over_a_block", true, {14, 1}, {{11.6f, 1.4f}}, 0},
                             // The first bend is no different: it goes once its triangle is clear...
                             ReleaseCase{"first_bend", false, {8, 0.5f}, {}, 1},
                             // ...and stays while a block lies in it.
                             ReleaseCase{"first_bend_over_a_block", false, {8, 0.5f}, {{6.6f, 0.62f}}, 0}),
                         [](const ::testing::TestParamInfo<ReleaseCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(RoutingTest, ABendHoldingOnlyAnotherObstacleGivesWayToThatOnesCorners) {
  // The rope bends under P's bottom-left corner, but turns away from P there: all its bend
  // holds is Q, lower down. The tight rope runs over Q's top corners instead.
  scene.Obstacle({5, 6}, {2, 2});  // P
  const Vec2 q{5, 0}, size{2, 2};
  scene.Obstacle(q, size);  // Q
  const std::vector<Vec2> qCorners = MarkerPositions(q, size);
  Rope rope{kStart, BottomLeftOf({5, 6}, {2, 2}), {10, 0}};
  router.FixPathLenght(rope, 1);
  EXPECT_THAT(rope, ElementsAre(kStart, qCorners[0], qCorners[1], Vec2{10, 0}));
  EXPECT_EQ(scene.Crossings(rope), "");
  EXPECT_EQ(scene.LooseBends(rope), "");
}

// --- steps that would otherwise draw the rope through a wall ------------------------------

TEST_F(UnwrapTest, DroppingALaterBendNeverDropsTheOneBeforeIt) {
  // B holds nothing once the end has gone round to the right; the start does not see the
  // target past A's corner: A must stay.
  Rope rope{kStart, a, b, {12, 6}};
  const Vec2 q{20, 3.5f};
  router.RecalculatePathStep(rope, q);
  EXPECT_THAT(rope, ElementsAre(kStart, a, q));
  EXPECT_EQ(scene.Crossings(rope), "");
}

TEST_F(RoutingTest, ATargetBeyondAWallLeadsTheEndRoundTheObstacle) {
  // The end is under the obstacle and the target above it: the end cannot pass through. It is
  // led round the obstacle's nearer side, the rope bending at both its corners there, and
  // never cuts through it, whatever the start and the bend see.
  const Vec2 center{5, 2}, size{2, 2};
  scene.Obstacle(center, size);
  const std::vector<Vec2> corners = MarkerPositions(center, size);
  Rope rope{kStart, corners[3], {5.5f, 0.6f}};
  router.RecalculatePathStep(rope, {5, 4});
  EXPECT_THAT(rope, ElementsAre(kStart, corners[2], corners[1], Vec2{5, 4}));
  EXPECT_EQ(scene.Crossings(rope), "") << Describe(rope);
  EXPECT_EQ(scene.LooseBends(rope), "");
}

struct WallCase {
  const char* name;
  Vec2 end;     // the rope is the start and this end
  Vec2 finger;  // where the finger goes, in one frame
  Rope expected;
};

class WallTest : public RoutingTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallTest, TheRopeWrapsRoundAnObstacleOrTheEndWaitsAtItsWall) {
  // An obstacle x 4..6, y -1..1, the start far up on the left.
  scene.Obstacle({5, 0}, {2, 2});
  const WallCase& c = GetParam();
  const Vec2 start{-6, 3};
  Rope rope{start, c.end};
  router.CalculatePath(rope, c.finger);
  router.CalculatePath(rope, c.finger);  // the finger rests there a frame: the end catches up
  ASSERT_EQ(rope.size(), c.expected.size()) << Describe(rope);
  for (std::size_t i = 0; i < rope.size(); ++i) {
    EXPECT_NEAR(rope[i].x, c.expected[i].x, 1e-3f) << Describe(rope);
    EXPECT_NEAR(rope[i].y, c.expected[i].y, 1e-3f) << Describe(rope);
  }
  EXPECT_EQ(scene.Crossings(rope), "");
  EXPECT_EQ(scene.LooseBends(rope), "");
}

constexpr float kGap = game::Raycast2DPath::kWallGap;

INSTANTIATE_TEST_SUITE_P(
    Walls, WallTest,
    ::testing::Values(
        // Straight through the obstacle to beyond it: the rope goes over its top, bent at the
        // top-right corner, and the end is at the finger.
        WallCase{"through_it", {2, 0.5f}, {8, 0.5f}, {{-6, 3}, MarkerPositions({5, 0}, {2, 2})[1], {8, 0.5f}}},
        // Slanting into it, the finger stopping inside: no corner sees the finger, and the end
        // waits where it met the left face.
        WallCase{"slanting_into_it", {2, -0.5f}, {5, 0.5f}, {{-6, 3}, {4 - kGap, -0.5f + 2 / 3.0f}}},
        // From above toward a finger inside: the end waits above where it met the top face, and
        // stays there while the finger rests (it does not creep along the face).
        WallCase{"down_onto_the_top", {3, 1.5f}, {5.5f, 0.5f}, {{-6, 3}, {3 + 2.5f * 0.5f, 1 + kGap}}}),
    [](const ::testing::TestParamInfo<WallCase>& info) { return std::string(info.param.name); });

TEST_F(RoutingTest, ARopeThreadingBetweenTwoCornersStaysStraight) {
  // The rope runs from the start just under A's bottom-left corner and just over B's top-left
  // one, and its end moves a little further along: it needs no bend.
  scene.Obstacle({5, 1}, {2, 3});
  scene.Obstacle({10, -2.5f}, {3, 2});
  Rope rope{kStart, {14.5f, -1.85f}};
  router.RecalculatePathStep(rope, {15, -1.93f});
  EXPECT_THAT(rope, ElementsAre(kStart, Vec2{15, -1.93f}));
  EXPECT_EQ(scene.Crossings(rope), "");
}

// --- quick flicks, and moves cut into frames ----------------------------------------------

struct FlickCase {
  const char* name;
  std::vector<Vec2> frames;  // the finger in each frame, the press first
  Rope bends;                // the bends after the last frame
  std::vector<Vec2> back;    // then the finger goes slowly round the slab over these
};

class FlickTest : public RoutingTest, public ::testing::WithParamInterface<FlickCase> {};

TEST_P(FlickTest, QuickFlicksLeaveNoBendThatHoldsNothing) {
  // One slab, x -2.5..2.5, y -0.625..0.625; the start high above its left end. The finger
  // moves seven to nine units a frame, as a frame hitch in a fast swipe gives.
  const Vec2 center{0, 0}, size{5, 1.25f};
  scene.Obstacle(center, size);
  const Vec2 start{-2, 10};
  Rope rope{start};
  for (Vec2 finger : GetParam().frames) {
    router.CalculatePath(rope, finger);
    ASSERT_EQ(scene.LooseBends(rope), "") << "finger at " << ::testing::PrintToString(finger);
    ASSERT_EQ(scene.Crossings(rope), "") << Describe(rope);
  }
  EXPECT_EQ(Bends(rope), GetParam().bends) << Describe(rope);
  // Slowly back to the start, round the slab: the rope straightens out.
  Vec2 finger = GetParam().frames.back();
  for (Vec2 to : GetParam().back) {
    Drag(rope, finger, to, 40, {}, start);
    finger = to;
  }
  EXPECT_THAT(rope, ElementsAre(start, finger));
}

INSTANTIATE_TEST_SUITE_P(Flicks, FlickTest,
                         ::testing::Values(
                             // Down round the right end and straight back up through the slab: the rope went to
                             // the top-right corner, the bottom-right one and the top-right one again, a fold that
                             // nothing held and that stayed all the way back to the start. The end is led back round
                             // the slab's right end to the finger above it, and the rope unwinds.
                             FlickCase{"down_and_back_up",
                                       {{-1.5f, 9.5f}, {0.74f, 2.91f}, {2.98f, -3.67f}, {1.9f, 2.32f}},
                                       {},
                                       {{4, -2}, {4, 3}, {-1.7f, 9.7f}}},
                             // Down past the left end and on under the slab: the first bend stayed at the top-left
                             // corner although the start sees the bottom-left one.
                             FlickCase{"down_past_the_left_end",
                                       {{-1.5f, 9.5f}, {-6.05f, 4.23f}, {-2.47f, -3.88f}, {1.1f, -11.99f}},
                                       {MarkerPositions({0, 0}, {5, 1.25f})[3]},
                                       {{-5, -3}, {-5, 5}, {-1.7f, 9.7f}}}),
                         [](const ::testing::TestParamInfo<FlickCase>& info) { return std::string(info.param.name); });

struct SplitCase {
  const char* name;
  Vec2 via;   // the rope is drawn from the start over here...
  Vec2 from;  // ...to here, slowly
  Vec2 to;    // then the finger moves here
};

// Each cut of the move is routed in a scene of its own, by a router of its own.
class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, AMoveGivesTheSameRopeInOneFrameOrInSeveral) {
  // A pillar x -0.625..0.625, y -6..0; the start high above it.
  const SplitCase& c = GetParam();
  const Vec2 start{0, 10};
  std::vector<Rope> results;
  for (int frames : {1, 4, 8}) {
    RouterScene own;  // one at a time: a scene is the current world while it lives
    own.Obstacle({0, -3}, {1.25f, 6});
    game::Raycast2DPath& ownRouter = own.Router();
    Rope rope{start};
    ownRouter.CalculatePath(rope, start + Vec2{0.2f, -0.2f});
    for (int i = 1; i <= 10; ++i) ownRouter.CalculatePath(rope, Vec2::Lerp(start, c.via, i / 10.0f));
    for (int i = 1; i <= 10; ++i) ownRouter.CalculatePath(rope, Vec2::Lerp(c.via, c.from, i / 10.0f));
    for (int i = 1; i <= frames; ++i)
      ownRouter.CalculatePath(rope, Vec2::Lerp(c.from, c.to, static_cast<float>(i) / static_cast<float>(frames)));
    EXPECT_EQ(own.Crossings(rope), "") << Describe(rope);
    results.push_back(rope);
  }
  EXPECT_EQ(results[1], results[0]) << "4 frames: " << Describe(results[1]) << "\n1 frame: " << Describe(results[0]);
  EXPECT_EQ(results[2], results[0]) << "8 frames: " << Describe(results[2]) << "\n1 frame: " << Describe(results[0]);
}

INSTANTIATE_TEST_SUITE_P(Moves, SplitTest,
                         ::testing::Values(
                             // Straight through the pillar from its right side to its left.
                             SplitCase{"through_the_pillar", {-2.54f, 2.72f}, {5.52f, -3.92f}, {-4.7f, -3.88f}},
                             // Round under its foot.
                             SplitCase{"under_its_foot", {0.86f, 2.7f}, {3.02f, -6.56f}, {-1.8f, -5.55f}}),
                         [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// A finger dragged straight from the start through a pillar, as a player drags the rope
// straight to the finish: the rope goes round the pillar and its end comes out on the far side
// at the finger, whichever number of frames the drag takes.
TEST(StraightDragTest, AStraightDragThroughAPillarEndsAtTheFingerBentRoundThePillar) {
  // A pillar x 4.5..5.5, y -2..2; the drag passes a little above its middle.
  const Vec2 center{5, 0}, size{1, 4};
  const std::vector<Vec2> corners = MarkerPositions(center, size);
  const Vec2 press{0.2f, 0}, finger{10, 0.3f};
  std::vector<Rope> results;
  for (int frames : {1, 4, 8}) {
    RouterScene own;  // one at a time: a scene is the current world while it lives
    own.Obstacle(center, size);
    game::Raycast2DPath& ownRouter = own.Router();
    Rope rope{kStart};
    ownRouter.CalculatePath(rope, press);
    for (int i = 1; i <= frames; ++i) {
      ownRouter.CalculatePath(rope, Vec2::Lerp(press, finger, static_cast<float>(i) / static_cast<float>(frames)));
      ASSERT_EQ(own.Crossings(rope), "") << frames << " frames: " << Describe(rope);
      ASSERT_EQ(own.LooseBends(rope), "") << frames << " frames";
    }
    EXPECT_THAT(rope, ElementsAre(kStart, corners[0], corners[1], finger)) << frames << " frames";
    results.push_back(rope);
  }
  EXPECT_EQ(results[1], results[0]);
  EXPECT_EQ(results[2], results[0]);
}

// --- no two equal points in a row ---------------------------------------------------------

TEST_F(RoutingTest, APressExactlyOnTheFirstPointLeavesTheStartAlone) {
  Rope rope{kStart};
  router.CalculatePath(rope, kStart);
  EXPECT_THAT(rope, ElementsAre(kStart));
  // The drag goes on from there as from any press.
  Drag(rope, kStart, {3, 4}, 4);
  EXPECT_THAT(rope, ElementsAre(kStart, Vec2{3, 4}));
}

TEST_F(RoutingTest, AFingerBackExactlyOnACornerTheRopeBendsAtEndsTheRopeThere) {
  // The rope runs under the obstacle, up its right side and over its top; the finger, inside
  // the obstacle, comes down exactly onto the bottom-right corner, where the rope bends.
  const Vec2 center{5, 3}, size{2, 2};
  scene.Obstacle(center, size);
  const std::vector<Vec2> corners = MarkerPositions(center, size);
  Rope rope{kStart, corners[2], corners[1], {5.4815f, 4.2308f}};
  for (int frame = 0; frame < 2; ++frame) {  // the finger rests there a frame: the end catches up
    router.CalculatePath(rope, corners[2]);
    for (std::size_t i = 1; i < rope.size(); ++i) ASSERT_FALSE(rope[i] == rope[i - 1]) << Describe(rope);
  }
  EXPECT_THAT(rope, ElementsAre(kStart, corners[2]));
  EXPECT_EQ(scene.Crossings(rope), "");
  // And away again round the same corner.
  Drag(rope, corners[2], {8, 8}, 10);
  EXPECT_THAT(rope, ElementsAre(kStart, corners[2], Vec2{8, 8}));
}

// --- queries ------------------------------------------------------------------------------

TEST_F(RoutingTest, CastRayOnObstacleReachesExactlyToTheMovingPoint) {
  scene.Obstacle({5, 0}, {2, 2});
  EXPECT_TRUE(router.CastRayOnObstacle(kStart, {4.5f, 0}));
  EXPECT_FALSE(router.CastRayOnObstacle(kStart, {3.5f, 0}));
  EXPECT_FALSE(router.CastRayOnObstacle(kStart, kStart));
}

TEST_F(RoutingTest, RaysSeeOnlyTheLayersOfTheMask) {
  scene.Obstacle({5, 0}, {2, 2}, true, kDecorLayer);
  Rope rope{kStart};
  router.CalculatePath(rope, {8, 0});
  EXPECT_THAT(rope, ElementsAre(kStart, Vec2{8, 0}));
}

struct SweepCase {
  Vec2 block;  // centre of a 0.2 × 0.2 block
  bool expected;
};

class HoldsTest : public RoutingTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(HoldsTest, HoldsObstacleLooksAtTheWholeTriangle) {
  // The bend (6, 2) between (0, 0) and (6, -2).
  scene.Obstacle(GetParam().block, {0.2f, 0.2f}, false);
  EXPECT_EQ(router.HoldsObstacle(kStart, {6, 2}, {6, -2}), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Triangles, HoldsTest,
                         ::testing::Values(SweepCase{{3, 0}, true},          // in the middle of the triangle
                                           SweepCase{{3, 0.9f}, true},       // near its upper edge
                                           SweepCase{{5.5f, -1.83f}, true},  // across the straight way past the bend
                                           SweepCase{{3, 2.5f}, false},      // above it
                                           SweepCase{{7, 0}, false},         // beyond its far side
                                           SweepCase{{-1, 0}, false}));      // behind the start

// --- hookup to the rope drawer ------------------------------------------------------------

class FakeDrawer : public engine::Component, public game::IPathCreatorHost {
 public:
  std::vector<game::CreatePath> creators;
  void AddPathCreator(game::CreatePath creator) override { creators.push_back(std::move(creator)); }
};

TEST(RouterHookup, BeforeTheFirstFrameTheRouterJoinsTheDrawersChain) {
  RouterScene scene;
  engine::GameObject* rope = scene.world().CreateObject("Rope");
  auto* drawer = rope->AddComponent<FakeDrawer>();
  auto* router = rope->AddComponent<game::Raycast2DPath>();
  router->rayCastMask = scene.ObstacleMask();
  EXPECT_TRUE(drawer->creators.empty());
  scene.world().Step(1.0f / 60.0f);
  ASSERT_EQ(drawer->creators.size(), 1u);

  Rope points{kStart};
  Rope& routed = drawer->creators[0](points, {3, 4});
  EXPECT_EQ(&routed, &points);
  EXPECT_THAT(points, ElementsAre(kStart, Vec2{3, 4}));

  // A router removed on its own leaves the rope as it is.
  scene.world().Destroy(router);
  scene.world().Step(1.0f / 60.0f);
  drawer->creators[0](points, {5, 5});
  EXPECT_THAT(points, ElementsAre(kStart, Vec2{3, 4}));
}

TEST(RouterHookup, WithoutADrawerStartDoesNothing) {
  RouterScene scene;
  scene.Router();
  scene.world().Step(1.0f / 60.0f);  // must not fail
  SUCCEED();
}

}  // namespace
}  // namespace routertest
