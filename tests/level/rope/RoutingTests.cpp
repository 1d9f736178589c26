// The rope router on small scenes: straight ropes, the step bounds of one call, bending at
// the corner nearest to where a ray struck, unwrapping by the turn and sweep tests, obstacles
// without markers, corners hidden behind other obstacles, and the cases in which a careless
// order of the steps would draw the rope through a wall.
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

// Bottom-right corner marker of a box obstacle.
Vec2 BottomRight(Vec2 center, Vec2 size) { return MarkerPositions(center, size)[2]; }
Vec2 TopLeft(Vec2 center, Vec2 size) { return MarkerPositions(center, size)[0]; }

class RoutingTest : public ::testing::Test {
 protected:
  RouterScene scene;
  game::Raycast2DPath& router = scene.Router();

  // Moves the finger from `from` to `to` over `frames` frames, routing once per frame, and
  // calls `check` after each. Every routed rope is checked for segments through obstacles.
  void Drag(Rope& rope, Vec2 from, Vec2 to, int frames, const std::function<void(const Rope&)>& check = {}) {
    for (int i = 1; i <= frames; ++i) {
      const Vec2 finger = Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames));
      router.CalculatePath(rope, finger);
      ASSERT_EQ(rope.front(), kStart);
      ASSERT_EQ(scene.Crossings(rope), "") << Describe(rope);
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

TEST_F(RoutingTest, ALoneStartPointReachesAFarFingerInOneStep) {
  // Far beyond what 151 increments of 0.5 would cover.
  Rope rope{kStart};
  const Vec2 finger{300, -40};
  Rope& result = router.CalculatePath(rope, finger);
  EXPECT_EQ(&result, &rope);  // changed in place and handed back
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
  // The ray from the start strikes the left face above its middle: the top-left corner is
  // nearest and sees the finger.
  const Vec2 finger{8, 1.5f};
  Rope rope{kStart};
  router.CalculatePath(rope, finger);
  if (GetParam().expectBend)
    EXPECT_THAT(rope, ElementsAre(kStart, TopLeft(center, size), finger));
  else
    EXPECT_THAT(rope, ElementsAre(kStart));  // cannot pass, does not bend: nothing changes
}

INSTANTIATE_TEST_SUITE_P(Containers, StruckObstacleTest,
                         ::testing::Values(ContainerCase{true, true}, ContainerCase{false, false}));

TEST_F(RoutingTest, AStruckObstacleWithoutMarkersLeavesALongerRopeWhereItIs) {
  scene.Obstacle({5, 0}, {2, 2}, /*withContainer=*/false);
  Rope rope{kStart, {3.9f, 0}};
  router.CalculatePath(rope, {8, 0});
  EXPECT_THAT(rope, ElementsAre(kStart, Vec2{3.9f, 0}));
}

TEST_F(RoutingTest, AStruckObstacleWhoseNearestCornerIsTheLastBendAddsNoBend) {
  const Vec2 center{5, 3}, size{2, 2};
  scene.Obstacle(center, size);
  const Vec2 corner = BottomRight(center, size);
  const Rope before{kStart, corner, {8, 6}};
  // From the corner, the target up left lies behind the obstacle's right face, low down:
  // the struck point's nearest marker is the corner itself.
  Rope rope = before;
  router.RecalculatePathStep(rope, {4.5f, 5});
  EXPECT_EQ(rope, before);
}

TEST_F(RoutingTest, ACornerHiddenBehindAnotherObstacleBendsAroundThatOneFirst) {
  // The ray to the finger strikes A; A's nearest corner is hidden from the start by B, so
  // the rope bends at B's corner and its end goes to A's corner for now.
  const Vec2 centerA{10, 0}, sizeA{2, 2};
  const Vec2 centerB{5, 0.475f}, sizeB{1, 0.45f};
  scene.Obstacle(centerA, sizeA);
  scene.Obstacle(centerB, sizeB);
  Rope rope{kStart};
  router.CalculatePath(rope, {12, 0.5f});
  EXPECT_THAT(rope, ElementsAre(kStart, TopLeft(centerB, sizeB), TopLeft(centerA, sizeA)));
  EXPECT_EQ(scene.Crossings(rope), "");
}

TEST_F(RoutingTest, AHiddenCornerIsNotTakenWhenTheWayToItIsBlockedToo) {
  // As above, but a third obstacle lies between the start and B's corner: bending there
  // would draw the rope through it, so nothing changes.
  scene.Obstacle({10, 0}, {2, 2});
  scene.Obstacle({5, 0.475f}, {1, 0.45f});
  scene.Obstacle({2, 0.37f}, {0.4f, 0.06f}, /*withContainer=*/false);
  Rope rope{kStart};
  router.CalculatePath(rope, {12, 0.5f});
  EXPECT_THAT(rope, ElementsAre(kStart));
}

// --- unwrapping ---------------------------------------------------------------------------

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

TEST_F(UnwrapTest, TheTurnTestDropsALaterBendEvenWhenTheSweepWouldKeepIt) {
  // Below the line through both bends the rope would turn the other way at B, and A sees
  // the target. A small block in the fan from A over B to the target keeps the sweep from
  // dropping B: only the turn test does it.
  scene.Obstacle({11.6f, 1.4f}, {0.2f, 0.2f}, /*withContainer=*/false);
  Rope rope{kStart, a, b, {12, 6}};
  const Vec2 q{14, 1};
  router.FixPathLenght(rope, q, {12, 6}, b);
  EXPECT_THAT(rope, ElementsAre(kStart, a, q));
}

TEST_F(UnwrapTest, TheFirstBendStaysWhenOnlyTheTurnTestWouldDropIt) {
  // The same turn at the first bend: the end moves to the target, the bend stays while a
  // block lies in the fan from the start over the bend to the target...
  scene.Obstacle({6.6f, 0.6f}, {0.2f, 0.1f}, /*withContainer=*/false);
  Rope rope{kStart, a, {8, 4}};
  const Vec2 q{8, 0.5f};
  router.FixPathLenght(rope, q, {8, 4}, a);
  EXPECT_THAT(rope, ElementsAre(kStart, a, q));
}

TEST_F(UnwrapTest, TheSweepDropsTheFirstBendOnceTheFanIsClear) {
  // ...and goes once the fan is clear.
  Rope rope{kStart, a, {8, 4}};
  const Vec2 q{8, 0.5f};
  router.FixPathLenght(rope, q, {8, 4}, a);
  EXPECT_THAT(rope, ElementsAre(kStart, q));
}

TEST_F(UnwrapTest, NoBendIsDroppedWhileTheRopeStillTurnsTheSameWay) {
  const Rope before{kStart, a, b, {12, 6}};
  Rope rope = before;
  router.FixPathLenght(rope, {12.5f, 6}, {12, 6}, b);
  EXPECT_EQ(rope, before);
}

// --- steps that would otherwise draw the rope through a wall ------------------------------

TEST_F(UnwrapTest, DroppingALaterBendNeverDropsTheOneBeforeIt) {
  // The turn test drops B; the fan from A over B to the target is clear, but the start does
  // not see the target past A's corner: A must stay.
  Rope rope{kStart, a, b, {12, 6}};
  const Vec2 q{20, 3.5f};
  router.RecalculatePathStep(rope, q);
  EXPECT_THAT(rope, ElementsAre(kStart, a, q));
  EXPECT_EQ(scene.Crossings(rope), "");
}

TEST_F(RoutingTest, TheFirstBendKeepsTheEndWhenItCannotSeeTheTarget) {
  // The rope turns the other way at its first bend and the start sees the target over the
  // obstacle, but the bend does not: the end may not jump there.
  const Vec2 center{5, 2}, size{2, 2};
  scene.Obstacle(center, size);
  const Vec2 corner = MarkerPositions(center, size)[3];  // bottom-left (3.9, 0.9)
  Rope rope{kStart, corner, {5.5f, 0.6f}};
  router.RecalculatePathStep(rope, {5, 4});
  ASSERT_GE(rope.size(), 3u);
  EXPECT_EQ(rope[1], corner);
  EXPECT_EQ(scene.Crossings(rope), "") << Describe(rope);
}

TEST_F(RoutingTest, AHorizontalSlideThatBendsTheRopeIsNotUndoneByTheVerticalOne) {
  // The end sits right of the obstacle, the target straight left beyond it: the horizontal
  // slide bends the rope under the obstacle to its bottom-left corner.
  const Vec2 center{5, 2}, size{2, 2};
  scene.Obstacle(center, size);
  const std::vector<Vec2> corners = MarkerPositions(center, size);
  const Vec2 start{10, 0};
  Rope rope{start, corners[2], {6.15f, 1.1f}};
  const Vec2 q{3.5f, 1.1f};
  router.RecalculatePathStep(rope, q);
  EXPECT_THAT(rope, ElementsAre(start, corners[2], corners[3], q));
  EXPECT_EQ(scene.Crossings(rope), "");
}

TEST_F(RoutingTest, AfterASlideBentTheRopeTheEndIsNotMovedOnFromTheOldBend) {
  // A two-point rope: the horizontal slide clips A's bottom-left corner and bends there. The
  // start itself sees the target just under that corner, but the new bend does not see it
  // past B's top-right corner.
  scene.Obstacle({5, 1}, {2, 3});
  scene.Obstacle({10, -2.5f}, {3, 2});
  Rope rope{kStart, {14.5f, -1.85f}};
  router.RecalculatePathStep(rope, {15, -1.93f});
  EXPECT_EQ(scene.Crossings(rope), "") << Describe(rope);
  ASSERT_EQ(rope.size(), 3u);
  EXPECT_EQ(rope[1], Vec2(3.9f, -0.6f));
}

// --- queries ------------------------------------------------------------------------------

TEST_F(RoutingTest, RaycastHitSomethingCountsOnlyHitsNearerThanThePoint) {
  scene.Obstacle({5, 0}, {2, 2});
  const engine::RaycastHit2D hit = engine::Physics2D::Raycast(kStart, {1, 0}, 100, scene.ObstacleMask());
  ASSERT_TRUE(hit);
  EXPECT_TRUE(game::Raycast2DPath::RaycastHitSomething({8, 0}, kStart, hit));
  EXPECT_FALSE(game::Raycast2DPath::RaycastHitSomething({3, 0}, kStart, hit));
  EXPECT_FALSE(game::Raycast2DPath::RaycastHitSomething({4, 0}, kStart, hit));  // exactly at the hit
  EXPECT_FALSE(game::Raycast2DPath::RaycastHitSomething({8, 0}, kStart, engine::RaycastHit2D{}));
}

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

class SweepTest : public RoutingTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(SweepTest, ObstacleBetweenLooksAtTheWholeFan) {
  // Fan from (0, 0) to the points from (6, 2) to (6, -2).
  scene.Obstacle(GetParam().block, {0.2f, 0.2f}, false);
  EXPECT_EQ(router.ObstacleBetween({6, -2}, kStart, {6, 2}, 3), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Fans, SweepTest,
                         ::testing::Values(SweepCase{{3, 0}, true},          // in the middle of the fan
                                           SweepCase{{3, 0.9f}, true},       // near its upper edge
                                           SweepCase{{5.5f, -1.83f}, true},  // on the last ray, to the target itself
                                           SweepCase{{3, 2.5f}, false},      // above it
                                           SweepCase{{7, 0}, false},         // beyond its far side
                                           SweepCase{{-1, 0}, false}));      // behind the origin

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
