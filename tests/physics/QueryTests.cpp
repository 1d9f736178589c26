// Ray casts, shape casts and overlap tests.
#include <algorithm>
#include <cmath>
#include <limits>

#include "tests/physics/PhysicsTest.hpp"

namespace marrowby_test {
namespace {

using engine::Collider2D;
using engine::LayerMask;
using engine::RaycastHit2D;
using engine::Vec2;
namespace Physics2D = engine::Physics2D;

// NaN compares unequal to everything, itself included, so rows that use this mark have to be
// recognised with std::isnan, never with ==.
constexpr float kNoCheck = std::numeric_limits<float>::quiet_NaN();

// Colliders on all four sides of the origin, so that a ray from there picks its target by
// direction: A, B and C in a row to the right, the trigger T above, D to the left and the circle R
// below. The distances in the ray table and the corners in the outline test at the end of the file
// are worked out from these places, so moving an object means changing both.
class RayScene : public PhysicsTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because it registers the physics components and makes the world
    // that Box and Object add to.
    PhysicsTest::SetUp();
    Box("A", {3, 0}, {1, 1}, kObstacles);                                 // left face at x = 2.5
    Box("B", {6, 0}, {1, 1});                                             // left face at x = 5.5
    Box("C", {9, 0}, {2, 2}, kObstacles);                                 // left face at x = 8, top at y = 1
    Box("T", {0, 3}, {1, 1}, 0, /*trigger=*/true);                        // bottom face at y = 2.5
    // A square of side √2 has a half diagonal of 1, so turned by 45° its corners lie exactly 1
    // from its centre: -5 + 1 = -4.
    Box("D", {-5, 0}, {std::sqrt(2.0f), std::sqrt(2.0f)}, 0, false, 45);  // right corner at x = -4
    engine::GameObject* r = Object("R", {0, -4});
    r->SetLayer(kHazards);
    r->AddComponent<engine::CircleCollider2D>()->SetRadius(1);  // top at y = -3
  }
};

struct RayCase {
  const char* what;
  Vec2 origin, direction;
  float distance;
  LayerMask mask;
  const char* expected;  // "" for no hit
  // In world units along the ray, whatever the length of `direction`: {2, 0} still gives 2.5 for
  // A, not 1.25.
  float hitDistance;
  Vec2 normal;  // NaN x: not checked
};

// Runs one Raycast per row and compares collider, distance, point, fraction and normal with the
// numbers of the scene.
TEST_F(RayScene, RaysFindTheNearestColliderTheyMay) {
  const LayerMask all = LayerMask::All();
  const float inf = Physics2D::kInfinity;
  // Some rows hang on small margins. At y = 0.6 the ray clears A and B, whose tops are at 0.5, and
  // meets C, whose top is at 1. From (3, 0) it starts in the middle of A, which is left out, and
  // reaches B's face after 5.5 - 3 = 2.5.
  const RayCase cases[] = {
      {"nearest of three in a row", {0, 0}, {1, 0}, inf, all, "A", 2.5f, {-1, 0}},
      {"direction need not be unit length", {0, 0}, {2, 0}, 100, all, "A", 2.5f, {-1, 0}},
      {"too short to reach", {0, 0}, {1, 0}, 2.4f, all, "", 0, {kNoCheck, 0}},
      {"the mask leaves the nearest out", {0, 0}, {1, 0}, inf, LayerMask(~(1u << kObstacles)), "B", 5.5f, {-1, 0}},
      {"only one layer", {0, 0}, {1, 0}, inf, LayerMask::Of(kObstacles), "A", 2.5f, {-1, 0}},
      {"a circle", {0, 0}, {0, -1}, inf, LayerMask::Of(kHazards), "R", 3.0f, {0, 1}},
      {"starting inside a box passes out of it", {3, 0}, {1, 0}, inf, all, "B", 2.5f, {-1, 0}},
      {"triggers are seen", {0, 0}, {0, 1}, inf, all, "T", 2.5f, {0, -1}},
      {"a turned box", {0, 0}, {-1, 0}, inf, all, "D", 4.0f, {kNoCheck, 0}},
      {"above the low boxes", {0, 0.6f}, {1, 0}, inf, all, "C", 8.0f, {-1, 0}},
      {"between everything", {0, 0}, {1, 1}, inf, all, "", 0, {kNoCheck, 0}},
      {"mask with nothing on the way", {0, 0}, {0, -1}, inf, LayerMask::Of(kObstacles), "", 0, {kNoCheck, 0}},
      {"zero direction", {0, 0}, {0, 0}, inf, all, "", 0, {kNoCheck, 0}},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask);
    if (std::string(c.expected).empty()) {
      EXPECT_FALSE(hit);
      // The remaining checks read the collider that was hit, so a row that expects no hit ends
      // here.
      continue;
    }
    // ASSERT instead of EXPECT, since the next lines dereference hit.collider. A miss here ends
    // the whole test, not just this row.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
    EXPECT_EQ(hit.transform, &hit.collider->transform());
    EXPECT_NEAR(hit.distance, c.hitDistance, 1e-3f);
    // The direction is normalized because hitDistance is a length: for {2, 0} the point is at x =
    // 2.5, not 5.
    Vec2 expectedPoint = c.origin + c.direction.Normalized() * c.hitDistance;
    EXPECT_NEAR(hit.point.x, expectedPoint.x, 1e-3f);
    EXPECT_NEAR(hit.point.y, expectedPoint.y, 1e-3f);
    // The fraction is the distance over the ray's length, 2.5 / 100 = 0.025 in the row with a
    // finite length and a hit. An endless ray has no useful fraction to compare with.
    if (std::isfinite(c.distance)) {
      EXPECT_NEAR(hit.fraction, c.hitDistance / c.distance, 1e-4f);
    }
    // The ray at the turned box D runs straight into a corner, where two faces meet and neither
    // normal is the only right one, so that row leaves it unchecked.
    if (!std::isnan(c.normal.x)) {
      EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f);
      EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f);
    }
  }
}

TEST_F(RayScene, TriggersCanBeLeftOutAndStartInsideCanBeReported) {
  Physics2D::SetQueriesHitTriggers(false);
  // The trigger T is the only collider straight above the origin, so with triggers left out the
  // ray finds nothing.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}));
  // Switched back on before the second half, so that each half tests one setting alone.
  Physics2D::SetQueriesHitTriggers(true);

  Physics2D::SetQueriesStartInColliders(true);
  RaycastHit2D hit = Physics2D::Raycast({3, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject().name(), "A");
  // The ray starts at the centre of A and crosses no face of it on the way in, so the hit has
  // distance 0 and a normal that points back against the ray.
  EXPECT_EQ(hit.distance, 0.0f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-6f);
  RaycastHit2D hits[4];
  // From x = 3 these are A at 0, B at 2.5 and C at 5. The buffer has room for four, so the count
  // comes from the scene and not from the buffer.
  ASSERT_EQ(Physics2D::RaycastAll({3, 0}, {1, 0}, 20, hits), 3);
  EXPECT_EQ(hits[0].collider->gameObject().name(), "A");
  EXPECT_EQ(hits[1].collider->gameObject().name(), "B");
}

// Near faces lie at 1.5, 3.5, 5.5, 7.5 and 9.5 for box0 to box4, and at 4.5 for the capsule
// between box1 and box2.
TEST_F(PhysicsTest, RaycastAllSortsByDistanceAndKeepsTheNearestThatFit) {
  // Added far to near, so that creation order does not give the answer away.
  for (int i = 4; i >= 0; --i) Box("box" + std::to_string(i), {2.0f + 2.0f * i, 0}, {1, 1}, i % 2 ? kObstacles : 0);
  // A capsule across the ray is three shapes but one collider.
  engine::GameObject* pill = Object("pill", {5, 0});
  pill->AddComponent<engine::CapsuleCollider2D>()->SetSize({1, 3});

  RaycastHit2D two[2];
  // Six colliders are on the ray but only two fit. They must be the two nearest, although box4 was
  // made first, so the choice has to be made by distance and not by the order in which colliders
  // are found.
  ASSERT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 100, two), 2);
  EXPECT_EQ(two[0].collider->gameObject().name(), "box0");
  EXPECT_EQ(two[1].collider->gameObject().name(), "box1");

  RaycastHit2D many[10];
  int n = Physics2D::RaycastNonAlloc({0, 0}, {1, 0}, 100, many);
  ASSERT_EQ(n, 6);
  const char* order[] = {"box0", "box1", "pill", "box2", "box3", "box4"};
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(many[i].collider->gameObject().name(), order[i]) << i;
    if (i > 0) {
      // Strictly less, so a collider listed twice at the same distance would fail here too.
      EXPECT_LT(many[i - 1].distance, many[i].distance);
    }
  }
  EXPECT_NEAR(many[2].distance, 4.5f, 1e-3f);  // the capsule's near face, once

  // The boxes with an odd number are on kObstacles: box1 and box3.
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 100, many, LayerMask::Of(kObstacles)), 2);
  // Faces at 1.5, 3.5 and 4.5 are within reach; the next one, at 5.5, is not.
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 4.6f, many), 3);  // the length counts
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}).size(), 6u);
  // An empty buffer is allowed: the result is the number of hits written, not the number of
  // colliders on the ray.
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 100, std::span<RaycastHit2D>()), 0);
}

// Queries right after a change to the transform must already use the new place, turn and scale.
// The same answers must then hold after a step.
TEST_F(PhysicsTest, AMovedStaticColliderIsSeenWhereItIsNow) {
  engine::GameObject* wall = Box("Wall", {5, 0}, {1, 4});
  ASSERT_NEAR(Physics2D::Raycast({0, 0}, {1, 0}).distance, 4.5f, 1e-3f);

  wall->transform().SetPosition({5, 10, 0});  // no physics step in between
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}));
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), nullptr);
  RaycastHit2D hit = Physics2D::Raycast({0, 10}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  // The wall is 4 high and now spans y = 8 to 12, so this point is inside until the wall is
  // turned.
  EXPECT_NE(Physics2D::OverlapPoint({5, 11.5f}), nullptr);

  wall->transform().SetRotation(engine::Quat::RotationZ(90));  // now 4 wide, 1 high
  // Lying on its side the wall spans x = 3 to 7 and y = 9.5 to 10.5.
  EXPECT_NEAR(Physics2D::Raycast({0, 10}, {1, 0}).distance, 3.0f, 1e-3f);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 11.5f}), nullptr);
  // The scale works along the wall's own axes, before the turn: its height of 4 becomes 2, and
  // that side lies along x, from 4 to 6.
  wall->transform().SetLocalScale({1, 0.5f, 1});  // 2 wide
  EXPECT_NEAR(Physics2D::Raycast({0, 10}, {1, 0}).distance, 4.0f, 1e-3f);
  Step();
  EXPECT_NEAR(Physics2D::Raycast({0, 10}, {1, 0}).distance, 4.0f, 1e-3f);
  wall->transform().SetPosition({-5, 10, 0});  // moved again, from the moving part of the index
  EXPECT_FALSE(Physics2D::Raycast({0, 10}, {1, 0}));
  EXPECT_NEAR(Physics2D::Raycast({0, 10}, {-1, 0}).distance, 4.0f, 1e-3f);
}

// A body that slides a little each step is found where its shape is, to the step, however
// much room the query index gives it between two updates.
TEST_F(PhysicsTest, ASlidingBodyIsFoundExactlyWhereItIs) {
  engine::GameObject* ball = Ball("Slider", {0, 0});
  // Without gravity the ball's height stays at 0 and only the positions set below move it.
  ball->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
  for (int i = 1; i <= 40; ++i) {
    SCOPED_TRACE(i);
    const float x = 0.07f * static_cast<float>(i);
    ball->transform().SetPosition({x, 0, 0});
    Step();
    // The points lie just inside and just outside the radius of 0.5. A shape left one step behind
    // would be 0.07 off and fail: the point at x + 0.49 would be 0.56 from its centre, and the one
    // at x - 0.52 only 0.45.
    EXPECT_NE(Physics2D::OverlapPoint({x + 0.49f, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({x + 0.52f, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({x - 0.52f, 0}), nullptr);
    RaycastHit2D ahead = Physics2D::Raycast({x + 3, 0}, {-1, 0});
    ASSERT_TRUE(ahead);
    EXPECT_NEAR(ahead.distance, 2.5f, 1e-4f);
    // At 0.6 the ray is above the ball's top at 0.5, so room added around the shape in the index
    // must not count as a hit.
    EXPECT_FALSE(Physics2D::Raycast({x, 0.6f}, {1, 0}, 5)) << "a ray just above it misses";
  }
}

// A body's own collider keeps its shape while the body only slides; the step after its object
// grows or turns (itself or through a parent) the shape follows.
TEST_F(PhysicsTest, ASlidingBodysShapeFollowsItsObjectsScaleAndTurn) {
  engine::GameObject* holder = Object("Holder", {0, 0});
  engine::GameObject* o = Object("Slider", {0, 0}, 0, &holder->transform());
  auto* rb = o->AddComponent<engine::Rigidbody2D>();
  rb->SetGravityScale(0);
  o->AddComponent<engine::BoxCollider2D>()->SetSize({2, 1});
  // Each ray starts 3 units from the object's centre and points at it, so 3 less the distance is
  // the half extent on that side: a hit after 2 means a half width of 1.
  auto edge = [](engine::Vec2 from, engine::Vec2 dir) { return 3 - Physics2D::Raycast(from, dir).distance; };
  // Three steps of plain sliding first, so that the later changes meet a shape that has been kept
  // from step to step.
  for (int i = 1; i <= 3; ++i) {
    o->transform().SetLocalPosition({0.1f * static_cast<float>(i), 0, 0});
    Step();
  }
  EXPECT_NEAR(edge({3.3f, 0}, {-1, 0}), 1.0f, 1e-3f) << "half its width right of its centre";
  o->transform().SetLocalScale({2, 1, 1});
  Step();
  EXPECT_NEAR(edge({3.3f, 0}, {-1, 0}), 2.0f, 1e-3f) << "twice as wide";
  holder->transform().SetLocalScale({1, 3, 1});
  Step();
  EXPECT_NEAR(edge({0.3f, 3}, {0, -1}), 1.5f, 1e-3f) << "three times as high, through its parent";
  // Another plain slide between the growth and the turn, so the turn has to be noticed by itself.
  // The centre is now at x = 0.4, hence the ray from 3.4.
  o->transform().SetLocalPosition({0.4f, 0, 0});
  Step();
  o->transform().SetLocalRotation(engine::Quat::RotationZ(90));
  Step();
  // The world scale is taken per axis after the turn (2 by 3): its height of 1, three times
  // over, now lies along x.
  EXPECT_NEAR(edge({3.4f, 0}, {-1, 0}), 1.5f, 1e-3f) << "turned";
}

// A write to the public field shows only after a step, while the setter takes effect at once. The
// wall's centre stays at x = 5, so widths of 1, 3 and 5 put its face at 4.5, 3.5 and 2.5.
TEST_F(PhysicsTest, SettingsWrittenDirectlyAreTakenAtTheNextStep) {
  engine::GameObject* wall = Box("Wall", {5, 0}, {1, 1});
  auto* box = wall->GetComponent<engine::BoxCollider2D>();
  EXPECT_NEAR(Physics2D::Raycast({0, 0}, {1, 0}).distance, 4.5f, 1e-3f);
  box->size = {3, 1};
  // Still the old width: nothing has told the physics about the write yet.
  EXPECT_NEAR(Physics2D::Raycast({0, 0}, {1, 0}).distance, 4.5f, 1e-3f);
  Step();
  EXPECT_NEAR(Physics2D::Raycast({0, 0}, {1, 0}).distance, 3.5f, 1e-3f);
  box->SetSize({5, 1});  // at once
  EXPECT_NEAR(Physics2D::Raycast({0, 0}, {1, 0}).distance, 2.5f, 1e-3f);
  wall->SetLayer(kHazards);
  Step();
  // Both masks are tried, as the collider has to leave its old layer as well as join the new one.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 100, LayerMask::Of(0)));
  EXPECT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 100, LayerMask::Of(kHazards)));
}

// Made in the order far to near, so hits sorted by distance cannot come from the order of
// creation. A sweep along x with a half height of 0.5 reaches up to y = 0.5: it touches Near,
// whose bottom is at 0.4, and passes under Miss.
class CastScene : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Box("Far", {9, 0}, {1, 1});
    Box("Miss", {7, 1.2f}, {1, 1});  // bottom at y = 0.7: out of reach of a 0.5 sweep
    Box("Mid", {6, 0}, {1, 1});
    Box("Near", {4, 0.9f}, {1, 1});  // bottom-left corner at (3.5, 0.4)
  }
  // Reads the collider of every hit in the span, so pass only the filled part of a buffer, as
  // {hits, 3} does with one of five.
  static std::vector<std::string> Names(std::span<const RaycastHit2D> hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.collider->gameObject().name());
    return out;
  }
};

TEST_F(CastScene, CircleCastHitsInOrderWithContactPointsAndNormals) {
  RaycastHit2D hits[5];
  int n = Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 20, hits);
  ASSERT_EQ(n, 3);
  EXPECT_THAT(Names({hits, 3}), testing::ElementsAre("Near", "Mid", "Far"));
  // Near: the circle meets the corner when its centre is 0.3 short of it (0.3² + 0.4² = 0.5²).
  EXPECT_NEAR(hits[0].distance, 3.2f, 0.01f);
  // The contact point is the corner itself. The normal points from there to the circle's centre:
  // (3.2 - 3.5, 0 - 0.4) / 0.5 = (-0.6, -0.8).
  EXPECT_NEAR(hits[0].point.x, 3.5f, 0.02f);
  EXPECT_NEAR(hits[0].point.y, 0.4f, 0.02f);
  EXPECT_NEAR(hits[0].normal.x, -0.6f, 0.02f);
  EXPECT_NEAR(hits[0].normal.y, -0.8f, 0.02f);
  // The centroid is where the circle's centre stands at the moment of contact, not the point that
  // is touched.
  EXPECT_NEAR(hits[0].centroid.x, 3.2f, 0.01f);
  // Flat faces are met one radius early: 5.5 - 0.5 = 5 for Mid and 8.5 - 0.5 = 8 for Far.
  EXPECT_NEAR(hits[1].distance, 5.0f, 0.01f);
  EXPECT_NEAR(hits[1].normal.x, -1.0f, 1e-3f);
  EXPECT_NEAR(hits[1].point.x, 5.5f, 0.02f);
  EXPECT_NEAR(hits[2].distance, 8.0f, 0.01f);
  EXPECT_NEAR(hits[1].fraction, 5.0f / 20, 1e-3f);

  RaycastHit2D first[2];
  EXPECT_EQ(Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 20, first), 2);
  EXPECT_THAT(Names(first), testing::ElementsAre("Near", "Mid"));
  // This sweep stops 0.1 before it would touch Mid at 5, which leaves only Near.
  EXPECT_EQ(Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 4.9f, hits), 1);
  EXPECT_EQ(Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}).collider->gameObject().name(), "Near");
}

TEST_F(CastScene, BoxCastHitsInOrder) {
  RaycastHit2D hits[5];
  int n = Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 20, hits);
  ASSERT_EQ(n, 3);
  EXPECT_THAT(Names({hits, 3}), testing::ElementsAre("Near", "Mid", "Far"));
  // The leading face starts at x = 0.5 and Near's left face is at 3.5. The box's top at 0.5 is
  // above Near's bottom at 0.4, so faces meet here, where the circle met the corner only at 3.2.
  EXPECT_NEAR(hits[0].distance, 3.0f, 0.02f);  // face to face, less the contact skin
  EXPECT_NEAR(hits[1].distance, 5.0f, 0.02f);
  EXPECT_NEAR(hits[1].normal.x, -1.0f, 1e-3f);
  EXPECT_NEAR(hits[2].distance, 8.0f, 0.02f);
  // Turned on its side the box is 0.2 high and slips under Near.
  EXPECT_EQ(Physics2D::BoxCast({0, 0}, {0.2f, 1}, 90, {1, 0}, 20, hits), 2);
  EXPECT_EQ(hits[0].collider->gameObject().name(), "Mid");
  // The turned box is 1 long in the direction of travel, so it still meets Mid after 5.5 - 0.5 =
  // 5.
  EXPECT_NEAR(hits[0].distance, 5.0f, 0.02f);
  EXPECT_EQ(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 20, hits, LayerMask::Of(kObstacles)), 0);
}

// The circle starts at the centre of Mid and moves away from Near, so Far is the only other
// collider in its way.
TEST_F(CastScene, CastsStartingInsideAColliderLeaveItOutUnlessAskedTo) {
  RaycastHit2D hits[5];
  ASSERT_EQ(Physics2D::CircleCast({6, 0}, 0.25f, {1, 0}, 20, hits), 1);
  EXPECT_EQ(hits[0].collider->gameObject().name(), "Far");
  Physics2D::SetQueriesStartInColliders(true);
  ASSERT_EQ(Physics2D::CircleCast({6, 0}, 0.25f, {1, 0}, 20, hits), 2);
  EXPECT_EQ(hits[0].collider->gameObject().name(), "Mid");
  // As with rays, a collider around the start is reported at distance 0, with a normal against the
  // direction of travel.
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-6f);
}

// Along x, Solid covers -1 to 1, Zone 0 to 2 and Coin 4.5 to 5.5. Points between 0 and 1 are
// therefore in a solid collider and a trigger at once, each on its own layer.
class OverlapScene : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Box("Solid", {0, 0}, {2, 2}, kObstacles);
    Box("Zone", {1, 0}, {2, 2}, 0, /*trigger=*/true);  // covers the right half of Solid and more
    engine::GameObject* coin = Object("Coin", {5, 0});
    coin->SetLayer(kHazards);
    coin->AddComponent<engine::CircleCollider2D>();  // radius 0.5
  }
  // Gives "" for null, so an overlap that finds nothing fails its comparison instead of crashing
  // the test.
  static std::string Name(const Collider2D* c) { return c ? c->gameObject().name() : ""; }
};

TEST_F(OverlapScene, PointsAndCircles) {
  Collider2D* found[4];
  ASSERT_EQ(Physics2D::OverlapPointAll({0.5f, 0}, found), 2);
  EXPECT_EQ(Name(found[0]), "Solid");  // creation order
  EXPECT_EQ(Name(found[1]), "Zone");
  // Solid is on kObstacles, so the mask for layer 0 passes over it although it was made first.
  EXPECT_EQ(Name(Physics2D::OverlapPoint({0.5f, 0}, LayerMask::Of(0))), "Zone");
  EXPECT_EQ(Name(Physics2D::OverlapPoint({-0.5f, 0})), "Solid");
  EXPECT_EQ(Name(Physics2D::OverlapPoint({5.4f, 0})), "Coin");
  EXPECT_EQ(Physics2D::OverlapPoint({3.5f, 3}), nullptr);
  // Two colliders hold this point, but the result never exceeds the buffer's size.
  EXPECT_EQ(Physics2D::OverlapPointAll({0.5f, 0}, std::span<Collider2D*>(found, 1)), 1);

  EXPECT_EQ(Name(Physics2D::OverlapCircle({5.9f, 0}, 0.5f)), "Coin");  // centres 0.9 apart, radii 1
  EXPECT_EQ(Physics2D::OverlapCircle({6.1f, 0}, 0.5f), nullptr);
  EXPECT_EQ(Name(Physics2D::OverlapCircle({-0.5f, 1.4f}, 0.5f)), "Solid");  // 0.4 above its top
  EXPECT_EQ(Physics2D::OverlapCircle({-0.5f, 1.6f}, 0.5f), nullptr);
  // A radius of 3 around x = 1 ends at 4, short of the coin's edge at 4.5; a radius of 4 reaches
  // it.
  EXPECT_EQ(Physics2D::OverlapCircleAll({1, 0}, 3, found), 2);
  EXPECT_EQ(Physics2D::OverlapCircleAll({1, 0}, 4, found), 3);

  Physics2D::SetQueriesHitTriggers(false);
  EXPECT_EQ(Physics2D::OverlapPointAll({0.5f, 0}, found), 1);
  EXPECT_EQ(Name(found[0]), "Solid");
}

// The probe spans x = 0.65 to 1.15, across Solid's right edge at 1 and inside Zone. It never
// appears in its own results.
TEST_F(OverlapScene, ColliderOverlapFollowsTheContactFilter) {
  engine::GameObject* probe = Box("Probe", {0.9f, 0}, {0.5f, 0.5f});
  const Collider2D& box = *probe->GetComponent<engine::BoxCollider2D>();
  Collider2D* found[4];
  ASSERT_EQ(box.Overlap(engine::ContactFilter2D::NoFilter(), found), 2);
  EXPECT_EQ(Name(found[0]), "Solid");
  EXPECT_EQ(Name(found[1]), "Zone");
  ASSERT_EQ(box.Overlap(engine::ContactFilter2D{}, found), 1);  // solid ones only
  EXPECT_EQ(Name(found[0]), "Solid");
  // This filter lets triggers through but keeps only layer 0, which leaves Zone and drops Solid.
  engine::ContactFilter2D defaultLayer = engine::ContactFilter2D::NoFilter().SetLayerMask(LayerMask::Of(0));
  ASSERT_EQ(Physics2D::OverlapCollider(box, defaultLayer, found), 1);
  EXPECT_EQ(Name(found[0]), "Zone");
  probe->transform().SetPosition({3.5f, 3, 0});
  // No step has run since the move, so the overlap works from the probe's present place.
  EXPECT_EQ(box.Overlap(engine::ContactFilter2D::NoFilter(), found), 0);
}

// A circle cannot be stretched, so it takes the larger of the two scales, 3, for its radius, while
// its offset is scaled per axis.
TEST_F(PhysicsTest, ScaleAndOffsetShapeTheColliders) {
  engine::GameObject* o = Object("Scaled", {0, 0});
  o->transform().SetLocalScale({2, 3, 1});
  auto* circle = o->AddComponent<engine::CircleCollider2D>();  // radius 0.5 × 3
  EXPECT_NEAR(Physics2D::Raycast({-10, 0}, {1, 0}).distance, 10 - 1.5f, 1e-3f);
  circle->SetOffset({1, 0});  // in the object's scaled space: 2 units right
  EXPECT_NEAR(Physics2D::Raycast({-10, 0}, {1, 0}).distance, 10 + 2 - 1.5f, 1e-3f);

  engine::GameObject* b = Box("Box", {0, 20}, {1, 1}, 0, false, 45);
  engine::Bounds2D bounds = b->GetComponent<engine::BoxCollider2D>()->bounds();
  EXPECT_NEAR(bounds.size().x, std::sqrt(2.0f), 1e-3f);
  EXPECT_NEAR(bounds.center().y, 20, 1e-4f);
  // The scale comes before the turn. With half sides of 2 and 1, the width is 2 · (2 + 1) · cos
  // 45° = 3·√2.
  b->transform().SetLocalScale({4, 2, 1});  // a 4 × 2 box turned by 45°: 3·√2 across
  bounds = b->GetComponent<engine::BoxCollider2D>()->bounds();
  EXPECT_NEAR(bounds.size().x, 3 * std::sqrt(2.0f), 1e-3f);
}

TEST_F(PhysicsTest, ConcavePolygonsAndEdges) {
  engine::GameObject* l = Object("L", {0, 0});
  l->AddComponent<engine::PolygonCollider2D>()->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  auto* poly = l->GetComponent<engine::PolygonCollider2D>();
  // A concave outline has to be held as several convex shapes. How many is left open here, as long
  // as there is more than one.
  EXPECT_GE(poly->shapeCount(), 2);
  EXPECT_FALSE(poly->OverlapPoint({1.5f, 1.5f}));  // in the notch
  EXPECT_TRUE(poly->OverlapPoint({0.5f, 1.5f}));
  EXPECT_TRUE(poly->OverlapPoint({1.5f, 0.5f}));
  EXPECT_NEAR(Physics2D::Raycast({1.5f, 3}, {0, -1}).distance, 2.0f, 1e-3f);  // the notch floor
  EXPECT_NEAR(Physics2D::Raycast({3, 1.5f}, {-1, 0}).distance, 2.0f, 1e-3f);  // the inner wall
  RaycastHit2D hits[4];
  EXPECT_EQ(Physics2D::RaycastAll({-1, 0.5f}, {1, 0}, 10, hits), 1);  // two pieces on the ray, one collider

  engine::GameObject* edge = Object("Edge", {0, -10});
  edge->AddComponent<engine::EdgeCollider2D>()->SetPoints({{-5, 0}, {0, 1}, {5, 0}});
  // The peak of the edge is at y = -10 + 1 = -9, which is 4 below the first start and 6 above the
  // second. An edge is hit from both sides.
  EXPECT_NEAR(Physics2D::Raycast({0, -5}, {0, -1}).distance, 4.0f, 1e-3f);  // from above
  EXPECT_NEAR(Physics2D::Raycast({0, -15}, {0, 1}).distance, 6.0f, 1e-3f);  // and from below
  EXPECT_EQ(Physics2D::OverlapPoint({0, -9.5f}), nullptr);                  // no inside

  // Nothing may have warned so far, so that the single warning below must come from the flat
  // polygon.
  EXPECT_TRUE(warnings_.empty());
  engine::GameObject* bad = Object("Flat", {0, 30});
  // Three points on one line enclose no area: the collider ends up without shapes, and the warning
  // names its object.
  bad->AddComponent<engine::PolygonCollider2D>()->SetPoints({{0, 0}, {1, 0}, {2, 0}});
  EXPECT_EQ(bad->GetComponent<engine::PolygonCollider2D>()->shapeCount(), 0);
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_THAT(warnings_[0], testing::HasSubstr("Flat"));
}

TEST_F(PhysicsTest, QueriesWithoutPhysicsFindNothing) {
  // The fixture's world goes first, so that its physics cannot answer the queries below.
  world_.reset();
  engine::World bare;
  bare.CreateObject("Wall")->AddComponent<engine::BoxCollider2D>();
  EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}));
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

// The collider exists before the physics does, so adding the subsystem has to pick up colliders
// already in the world. The ray is cast without any step in between.
TEST_F(PhysicsTest, PhysicsAddedLaterTakesOverTheColliders) {
  world_.reset();
  engine::World late;
  engine::GameObject* wall = late.CreateObject("Wall");
  wall->transform().SetPosition({5, 0, 0});
  wall->AddComponent<engine::BoxCollider2D>();
  late.AddSubsystem<engine::PhysicsSystem>();
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject().name(), "Wall");
}

// Outlines in world units, as traces and level tools draw them.
TEST_F(RayScene, OutlinesAreTheShapesWhereTheyStand) {
  auto outline = [this](const char* name) {
    auto outlines = world_->Find(name)->GetComponent<Collider2D>()->WorldOutlines();
    EXPECT_EQ(outlines.size(), 1u) << name;
    // An empty result is returned as such, so the size checks below fail instead of front() being
    // called on nothing.
    return outlines.empty() ? std::vector<Vec2>{} : outlines.front();
  };
  // Looks for a corner anywhere in the list, so neither the starting corner nor the direction of
  // the outline matters. The size checks before it rule out extra points.
  auto near = [](std::vector<Vec2> points, Vec2 p) {
    return std::any_of(points.begin(), points.end(), [p](Vec2 q) { return (q - p).Magnitude() < 1e-3f; });
  };
  std::vector<Vec2> c = outline("C");
  ASSERT_EQ(c.size(), 4u);
  for (Vec2 corner : {Vec2{8, -1}, Vec2{10, -1}, Vec2{10, 1}, Vec2{8, 1}}) EXPECT_TRUE(near(c, corner));

  std::vector<Vec2> d = outline("D");  // turned by 45 degrees: its corners lie on the axes
  ASSERT_EQ(d.size(), 4u);
  for (Vec2 corner : {Vec2{-4, 0}, Vec2{-6, 0}, Vec2{-5, 1}, Vec2{-5, -1}}) EXPECT_TRUE(near(d, corner));

  std::vector<Vec2> r = outline("R");
  // A circle's outline is a ring of 16 points, each of them on the radius.
  ASSERT_EQ(r.size(), 16u);
  for (Vec2 p : r) EXPECT_NEAR((p - Vec2{0, -4}).Magnitude(), 1.0f, 1e-3f);

  auto* gone = world_->Find("C")->GetComponent<Collider2D>();
  gone->SetEnabled(false);
  EXPECT_TRUE(gone->WorldOutlines().empty()) << "a collider out of the physics world has no outline";
}

}  // namespace
}  // namespace marrowby_test
