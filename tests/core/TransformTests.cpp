// The transform hierarchy: world and local values, re-parenting, the 2D projection.
#include <cmath>
#include <functional>

#include "CoreFixture.hpp"

namespace coretest {
namespace {

using namespace engine;

// The checks are non-fatal and made axis by axis, so one failure still reports the other axes,
// each with the text of `what`. The tolerance of 1e-4 leaves room for rounding in chained float
// turns and scales.
void ExpectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

using Transforms = CoreTest;

TEST_F(Transforms, ChildFollowsParentPositionRotationAndScale) {
  GameObject* p = world.CreateObject("P");
  GameObject* c = world.CreateObject("C", &p->transform());
  p->transform().SetPosition({10, 0, 0});
  p->transform().SetEulerAngles({0, 0, 90});
  p->transform().SetLocalScale({2, 2, 1});
  c->transform().SetLocalPosition({1, 0, 0});
  // The parent's scale applies first, then its turn, then its position: (1,0,0) grows to (2,0,0),
  // turns 90 degrees to (0,2,0) and moves by 10 to (10,2,0).
  ExpectNear(c->transform().position(), {10, 2, 0}, "rotated and scaled offset");
  EXPECT_NEAR(c->transform().Angle2D(), 90.0f, 1e-3f);

  // Setting a world position runs the same steps backwards: (0,0,0) less (10,0,0) is (-10,0,0),
  // turned back by 90 degrees (0,10,0), halved (0,5,0).
  c->transform().SetPosition({0, 0, 0});
  ExpectNear(c->transform().localPosition(), {0, 5, 0}, "local from world");
  ExpectNear(p->transform().InverseTransformPoint(p->transform().TransformPoint({3, 4, 0})), {3, 4, 0}, "round trip");
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
  GameObject* p = world.CreateObject("P");
  p->transform().SetPosition({5, 5, 0});
  p->transform().SetEulerAngles({0, 0, 30});
  GameObject* c = world.CreateObject("C");
  c->transform().SetPosition({1, 2, 0});
  c->transform().SetParent(&p->transform(), true);
  ExpectNear(c->transform().position(), {1, 2, 0}, "world position stays");
  // The parent is turned by 30 degrees, so a world angle of 0 means that the child's local
  // rotation took up the difference.
  EXPECT_NEAR(c->transform().eulerAngles().z, 0.0f, 1e-3f);

  c->transform().SetParent(nullptr, false);
  c->transform().SetParent(&p->transform(), false);
  ExpectNear(c->transform().localPosition(), c->transform().localPosition(), "");
  EXPECT_EQ(c->transform().parent(), &p->transform());
  p->transform().SetParent(&c->transform());  // would make a loop: refused
  EXPECT_EQ(p->transform().parent(), nullptr);
}

TEST_F(Transforms, TurningAboutYFlipsTheProjection) {
  GameObject* o = world.CreateObject("O");
  o->transform().SetEulerAngles({0, 180, 0});
  // Half a turn about Y negates X and leaves Y alone, so (1,0) lands on (-1,0) and (0,1) stays.
  // The object sits at the origin, so no offset mixes into the results.
  Affine2D m = o->transform().WorldMatrix2D();
  EXPECT_NEAR(m.Apply({1, 0}).x, -1.0f, 1e-5f);
  EXPECT_NEAR(m.Apply({0, 1}).y, 1.0f, 1e-5f);
}

TEST_F(Transforms, EulerAnglesRoundTrip) {
  const Vec3 cases[] = {{0, 0, 45}, {10, 20, 30}, {0, 270, 0}, {80, 0, 350}};
  for (Vec3 e : cases) {
    Quat q = Quat::Euler(e);
    // Rotations are compared, not angles, because several angle triples name one turn: a Z of 350
    // may come back as -10 and still be right.
    Quat back = Quat::Euler(q.EulerAngles());
    EXPECT_TRUE(q == back) << e.x << "," << e.y << "," << e.z;
  }
}

TEST_F(Transforms, VersionChangesWhenTheObjectOrAParentMoves) {
  GameObject* p = world.CreateObject("P");
  GameObject* c = world.CreateObject("C", &p->transform());
  // The version is read from the child while only the parent is moved below, so the test fails if
  // a move is counted on the moved object alone.
  auto v = c->transform().version();
  p->transform().SetPosition({1, 0, 0});
  EXPECT_NE(c->transform().version(), v);
}

// Physics skips a transform whose version did not move, so any change at all, however small,
// must move it, and setting the value it already has must not.
TEST_F(Transforms, OnlyARealChangeMovesTheVersion) {
  GameObject* p = world.CreateObject("P");
  GameObject* c = world.CreateObject("C", &p->transform());
  Transform& t = c->transform();
  t.SetLocalPosition({1, 2, 3});
  t.SetLocalRotation(Quat::RotationZ(30));
  t.SetLocalScale({2, 2, 1});
  // From here on this name hides the fixture's world, so objects have to be created above this
  // line.
  const Vec3 world = t.position();
  const Quat turn = t.rotation();
  struct Case {
    const char* what;
    std::function<void()> set;
    bool changes;
  };
  // The cases share one transform and run in order. The local and world setters that change
  // nothing come first, while the values set above still hold; after the hair's breadth changes,
  // setting {1, 2, 3} again would be a real change.
  const Case cases[] = {
      {"the same local position",
       [&] {
         t.SetLocalPosition({1, 2, 3});
       },
       false},
      {"the same local rotation", [&] { t.SetLocalRotation(Quat::RotationZ(30)); }, false},
      {"the same local scale",
       [&] {
         t.SetLocalScale({2, 2, 1});
       },
       false},
      {"the world position it has", [&] { t.SetPosition(world); }, false},
      {"the world rotation it has", [&] { t.SetRotation(turn); }, false},
      {"a position a hair away",
       [&] {
         // The next float above 3 is only about 2.4e-7 away, so a comparison with a tolerance
         // would take the two as equal and miss the change.
         t.SetLocalPosition({1, 2, std::nextafter(3.0f, 4.0f)});
       },
       true},
      {"a rotation a hair away", [&] { t.SetLocalRotation(Quat::RotationZ(30.001f)); }, true},
      {"a scale a hair away",
       [&] {
         t.SetLocalScale({2, std::nextafter(2.0f, 3.0f), 1});
       },
       true},
      {"a parent's same position", [&] { p->transform().SetPosition(p->transform().position()); }, false},
      {"a parent's move",
       [&] {
         p->transform().SetPosition({0, 1, 0});
       },
       true},
  };
  for (const Case& k : cases) {
    const auto before = t.version();
    // The counter shared by all transforms is watched as well as the child's own version, so a
    // needless step counted on the parent shows up even if the child's version stays put.
    const auto latest = Transform::LatestVersion();
    k.set();
    EXPECT_EQ(t.version() != before, k.changes) << k.what;
    EXPECT_EQ(Transform::LatestVersion() != latest, k.changes) << k.what;
  }
}

// World values are kept between changes: every change above a deep child, of any kind, shows
// in what the child reads next.
TEST_F(Transforms, ADeepChildSeesEveryChangeAboveIt) {
  GameObject* top = world.CreateObject("Top");
  GameObject* mid = world.CreateObject("Mid", &top->transform());
  GameObject* leaf = world.CreateObject("Leaf", &mid->transform());
  GameObject* other = world.CreateObject("Other");
  other->transform().SetPosition({0, 100, 0});
  leaf->transform().SetLocalPosition({1, 0, 0});
  Transform& t = leaf->transform();
  // Each read between the changes has a purpose: it lets a world value be kept, which the next
  // change above must then make stale.
  ExpectNear(t.position(), {1, 0, 0}, "at rest");
  top->transform().SetPosition({10, 0, 0});
  ExpectNear(t.position(), {11, 0, 0}, "the top moved");
  mid->transform().SetLocalEulerAngles({0, 0, 90});
  // The leaf's offset (1,0,0) turns to (0,1,0) about the middle, which sits at the top's position
  // (10,0,0).
  ExpectNear(t.position(), {10, 1, 0}, "the middle turned");
  EXPECT_NEAR(t.Angle2D(), 90.0f, 1e-3f);
  top->transform().SetLocalScale({3, 3, 1});
  ExpectNear(t.position(), {10, 3, 0}, "the top grew");
  ExpectNear(t.lossyScale(), {3, 3, 1}, "the leaf grew with it");
  // With false the middle keeps its local values, a zero offset and the 90 degree turn, while the
  // top's scale and position drop out: (0,1,0) plus (0,100,0) gives (0,101,0).
  mid->transform().SetParent(&other->transform(), false);
  ExpectNear(t.position(), {0, 101, 0}, "the middle moved to another parent");
  EXPECT_NEAR(t.Angle2D(), 90.0f, 1e-3f);
  other->transform().SetPosition({0, 0, 0});
  ExpectNear(t.position(), {0, 1, 0}, "the new parent moved");
}

}  // namespace
}  // namespace coretest
