// The moving level pieces: paths and their creators, walkers, pendulums, rotators, the
// wrecking ball and the jelly block.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FinishScene.hpp"
#include "engine/render/Animation.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/hazards/movers/CirclePathCreator.hpp"
#include "game/hazards/movers/JellyProp.hpp"
#include "game/hazards/movers/LinearPathCreator.hpp"
#include "game/hazards/movers/PathWalker.hpp"
#include "game/hazards/movers/Pendulum.hpp"
#include "game/hazards/movers/RotateConstant.hpp"
#include "game/hazards/movers/Rotator.hpp"
#include "game/hazards/movers/StickToBall.hpp"
#include "game/hazards/movers/VertexPath.hpp"
#include "game/level/robbers/LineFollowerBehaviour.hpp"
#include "game/level/rope/PathDrawer.hpp"

namespace finishtest {
namespace {

using engine::Vec2;
using engine::Vec3;
using game::NormalCalculation;

// Checks the coordinates separately and does not stop the test, so a loop over many points reports
// all that are off, named by `what`.
void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

// Shared helpers for paths and the things that move on them. Path() fills a path at once, while
// Walker() holds its object inactive until its settings are complete.
class Movers : public FinishScene {
 protected:
  // A path object at `at`, filled from `points`.
  game::VertexPath& Path(const std::vector<Vec2>& points, Vec2 at = {0, 0}, bool closed = false,
                         NormalCalculation normals = NormalCalculation::Neighbours, bool flip = false) {
    engine::GameObject* o = world().CreateObject("Path");
    o->transform().SetPosition(at);
    auto* path = o->AddComponent<game::VertexPath>();
    // Set before InitializePath(), which reads it to decide whether to add the closing point.
    path->closedPath = closed;
    // The points are local to the object, so a path created at (10, 5) starts there when its first
    // point is (0, 0).
    path->InitializePath(points, flip, normals);
    return *path;
  }
  // A kinematic body walking `path`, set up before its first frame.
  game::PathWalker& Walker(game::VertexPath& path, game::WalkType type, float speed) {
    engine::GameObject* o = world().CreateObject("Block");
    // While the object is inactive the walker does not wake, so it finds its path, type and speed
    // already set when it is switched on below.
    o->SetActive(false);
    o->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
    auto* walker = o->AddComponent<game::PathWalker>();
    walker->path = &path;
    walker->walkType = type;
    walker->moveSpeed = speed;
    o->SetActive(true);
    return *walker;
  }
  static Vec2 At(const engine::Component& c) { return c.transform().position().xy(); }
};

// Sides of 3 and 4 units meeting at a right angle: 7 units long, with a diagonal of 5, which keeps
// the expected points and normals easy to work out by hand.
const std::vector<Vec2> kCorner{{0, 0}, {3, 0}, {3, 4}};

TEST_F(Movers, PathMeasuresItsLengthAndInterpolatesBetweenPoints) {
  game::VertexPath& path = Path(kCorner);
  // Running totals from the start, one per point: 0, then 3, then 3 + 4 = 7. The lookups below
  // search this list.
  EXPECT_EQ(path.distances, (std::vector<float>{0, 3, 7}));
  EXPECT_FLOAT_EQ(path.MaxDistance(), 7);
  struct Case {
    float distance;
    Vec2 point;
    std::pair<int, int> indices;
  };
  // Distance 5 is 2 units into the second side, hence (3, 2). Exactly 3 falls on the shared corner
  // and counts to the earlier side. Values outside 0 to 7 are held at the ends but still name a
  // valid pair of indices.
  for (const Case& c : {Case{5, {3, 2}, {1, 2}}, Case{1.5f, {1.5f, 0}, {0, 1}}, Case{3, {3, 0}, {0, 1}},
                        Case{-2, {0, 0}, {0, 1}}, Case{9, {3, 4}, {1, 2}}}) {
    ExpectNear(path.GetPointAtDistance(c.distance), c.point, "distance " + std::to_string(c.distance));
    EXPECT_EQ(path.GetIndicesAtDistance(c.distance), c.indices) << c.distance;
  }
  // Half of 7 is 3.5, which is 0.5 beyond the corner.
  ExpectNear(path.GetPointAtPercent(0.5f), {3, 0.5f}, "half way");
}

TEST_F(Movers, NormalsByEveryCalculation) {
  struct Case {
    const char* name;
    NormalCalculation type;
    bool flip;
    std::vector<Vec2> normals;
  };
  // Neighbours turns a side's direction left by 90 degrees, and the corner takes the side that
  // leaves it. Mean points from a corner to the midpoint of its two neighbours: (1.5, 2) - (3, 0)
  // = (-1.5, 2), of length 2.5, gives (-0.6, 0.8), and the ends have none. Circle normalizes the
  // point itself, so the origin gives zero and (3, 4) gives (0.6, 0.8).
  const Case cases[] = {
      {"neighbours", NormalCalculation::Neighbours, false, {{0, 1}, {-1, 0}, {-1, 0}}},
      {"neighbours flipped", NormalCalculation::Neighbours, true, {{0, -1}, {1, 0}, {1, 0}}},
      {"mean, into the corner", NormalCalculation::Mean, false, {{0, 0}, {-0.6f, 0.8f}, {0, 0}}},
      {"circle, from the origin", NormalCalculation::Circle, false, {{0, 0}, {1, 0}, {0.6f, 0.8f}}},
  };
  for (const Case& c : cases) {
    game::VertexPath& path = Path(kCorner, {0, 0}, false, c.type, c.flip);
    ASSERT_EQ(path.normals.size(), 3u) << c.name;
    for (std::size_t i = 0; i < 3; ++i)
      ExpectNear(path.normals[i], c.normals[i], std::string(c.name) + " " + std::to_string(i));
  }
  // Between two normals the direction turns, it does not shrink.
  game::VertexPath& path = Path(kCorner);
  const Vec2 halfway = path.GetNormalAtDistance(3.0f - 1e-3f);
  EXPECT_NEAR(halfway.Magnitude(), 1.0f, 1e-3f);
  // A straight blend of the two would be (-0.5, 0.5), only 0.71 long. Turning the direction keeps
  // the length at 1.
  const Vec2 turning = game::SlerpDirection({0, 1}, {-1, 0}, 0.5f);
  ExpectNear(turning, Vec2{-1, 1}.Normalized(), "a quarter turn halved");
}

TEST_F(Movers, ClosedPathReturnsToItsStart) {
  game::VertexPath& square = Path({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {0, 0}, true);
  // A closed path stores its first point again at the end, so four corners become five points and
  // the closing side is measured like the others.
  ASSERT_EQ(square.points.size(), 5u);
  EXPECT_EQ(square.points.back(), Vec2(0, 0));
  EXPECT_FLOAT_EQ(square.MaxDistance(), 8);
  // The fourth side starts at distance 6 in (0, 2) and runs down, so one unit along it is (0, 1).
  ExpectNear(square.GetPointAtDistance(7), {0, 1}, "on the closing side");
}

TEST_F(Movers, PathAnswersInWorldSpace) {
  game::VertexPath& path = Path(kCorner, {10, 5});
  // Turned after the path was filled, so the answers must go through the transform at the time of
  // the query. The end (3, 4) becomes (-4, 3), and adding (10, 5) gives (6, 8).
  path.transform().SetEulerAngles({0, 0, 90});
  ExpectNear(path.StartPoint(), {10, 5}, "start");
  ExpectNear(path.EndPoint(), {6, 8}, "end, turned a quarter");
  ExpectNear(path.GetNormalAtDistance(0), {-1, 0}, "normal turned with the object");
}

TEST_F(Movers, CircleCreatorFillsThePathOnItsObject) {
  struct Case {
    bool flip;
    float sign;
  };
  for (const Case& c : {Case{false, 1}, Case{true, -1}}) {
    engine::GameObject* o = world().CreateObject("Circle");
    o->SetActive(false);
    auto* path = o->AddComponent<game::VertexPath>();
    auto* creator = o->AddComponent<game::CirclePathCreator>();
    creator->arcAngle = 360;
    creator->resolution = 4;
    creator->startAngle = 0;
    creator->radius = 2;
    creator->flipNormals = c.flip;
    // Waking the object makes the creator fill the path beside it, using the settings made above.
    o->SetActive(true);
    // Four steps of 90 degrees give five points, since a full circle repeats its first point at
    // the end.
    const std::vector<Vec2> expected{{2, 0}, {0, 2}, {-2, 0}, {0, -2}, {2, 0}};
    ASSERT_EQ(path->points.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ExpectNear(path->points[i], expected[i], "point " + std::to_string(i));
      // The points lie 2 from the centre, so half of each is a unit vector pointing outwards;
      // flipping reverses it.
      ExpectNear(path->normals[i], expected[i] * (0.5f * c.sign), "normal " + std::to_string(i));
    }
    // The path measures its straight chords, 2 * sqrt(2) = 2.83 each and 11.3 in all, not the true
    // circumference of about 12.6.
    EXPECT_NEAR(path->MaxDistance(), 4 * 2 * std::sqrt(2.0f), 1e-3f) << "four chords";
  }
}

TEST_F(Movers, CreatorsMendSettingsThatMakeNoPath) {
  engine::GameObject* o = world().CreateObject("Arc");
  o->SetActive(false);
  auto* arc = o->AddComponent<game::VertexPath>();
  auto* creator = o->AddComponent<game::CirclePathCreator>();
  creator->resolution = 2;
  creator->arcAngle = 90;
  o->SetActive(true);
  EXPECT_EQ(creator->resolution, 3);
  // The mended resolution of 3 means three steps along the arc and thus four points.
  EXPECT_EQ(arc->points.size(), 4u);

  engine::GameObject* l = world().CreateObject("Line");
  l->SetActive(false);
  auto* line = l->AddComponent<game::VertexPath>();
  l->AddComponent<game::LinearPathCreator>()->points = {{4, 4}};
  l->SetActive(true);
  // A single point makes no line, so the creator replaces the list with this unit diagonal instead
  // of leaving the path empty.
  EXPECT_EQ(line->points, (std::vector<Vec2>{{0, 0}, {1, 1}}));
  ExpectNear(line->normals[0], Vec2{-1, 1}.Normalized(), "segment turned left");
  EXPECT_EQ(log_.size(), 2u) << "each mended setting is logged";
}

TEST_F(Movers, WalkerAtTheEnds) {
  struct Case {
    game::WalkType type;
    std::vector<float> xs;  // after 0.5, 1.5, 2.5, 3.5 s
  };
  const Case cases[] = {
      {game::WalkType::One, {0.5f, 1.5f, 2, 2}},
      {game::WalkType::Loop, {0.5f, 1.5f, 0.48f, 1.48f}},
      {game::WalkType::Reverse, {0.5f, 1.5f, 1.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    game::VertexPath& path = Path({{0, 0}, {2, 0}}, {0, 3});
    game::PathWalker& walker = Walker(path, c.type, 1);
    Step();  // placed before its first frame, then one step
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
      // The first sample adds 24 frames to the one already run, 25 * 0.02 = 0.5 s; the others
      // follow a second apart.
      Step(i == 0 ? 24 : 50);
      xs.push_back(At(walker).x);
      // The path's points have y = 0, so the 3 comes from the path object's position: the walker
      // follows world coordinates.
      EXPECT_NEAR(At(walker).y, 3, 1e-4f);
    }
    for (std::size_t i = 0; i < xs.size(); ++i)
      EXPECT_NEAR(xs[i], c.xs[i], 0.03f) << static_cast<int>(c.type) << " sample " << i;
    engine::Destroy(&walker.gameObject());
  }
}

TEST_F(Movers, ReversingWalkerIsBackAtTheStartAfterTheRoundTrip) {
  game::VertexPath& path = Path({{0, 0}, {2, 0}});
  game::PathWalker& walker = Walker(path, game::WalkType::Reverse, 1);
  // The round trip is 2 units out and 2 back at speed 1, which takes 200 frames; the extra frame
  // covers the placement at the start.
  Step(1 + 200);  // 4 s
  EXPECT_NEAR(At(walker).x, 0, 0.03f);
  // Arrival and turn do not fall on the same step, so the new direction is read two frames later.
  EXPECT_EQ(walker.moveDirection, -1) << "it is about to turn again";
  Step(2);
  EXPECT_EQ(walker.moveDirection, 1);
}

TEST_F(Movers, WalkerStartsPartWayAndObeysItsButtons) {
  game::VertexPath& path = Path({{0, 0}, {4, 0}});
  game::PathWalker& walker = Walker(path, game::WalkType::One, 2);
  // Set after Walker() has switched the object on, yet it still counts: the walker takes its place
  // on the path in the first frame, not when it wakes.
  walker.startPositionPercent = 0.5f;
  walker.moveDirection = 0;
  Step();
  EXPECT_NEAR(At(walker).x, 2, 1e-4f);
  walker.MoveLeft();
  // At speed 2, half a second moves it 1 unit, from 2 to 1.
  Step(25);
  EXPECT_NEAR(At(walker).x, 1, 0.01f);
  walker.Stop();
  Step(25);
  EXPECT_NEAR(At(walker).x, 1, 0.01f);
  walker.MoveRight();
  // Two seconds would carry it 4 units but only 3 are left, so this also checks that it stops at
  // the end.
  Step(100);
  EXPECT_NEAR(At(walker).x, 4, 0.01f) << "it waits at the end";
}

TEST_F(Movers, WalkerTurnsToThePathOrSpins) {
  // Up the right side of the corner path the normal points left: the up direction follows it.
  game::VertexPath& path = Path(kCorner);
  game::PathWalker& facing = Walker(path, game::WalkType::One, 1);
  facing.rotationType = game::RotationType::RotateToPath;
  facing.angleOffset = 10;
  // 5/7 of the length is distance 5, on the vertical side. The walker covers about 1 unit in the
  // test and stays short of 7, so the normal it follows does not change.
  facing.startPositionPercent = 5.0f / 7.0f;
  game::PathWalker& spinning = Walker(path, game::WalkType::One, 0);
  spinning.rotationType = game::RotationType::Self;
  spinning.selfRotationSpeed = 90;
  game::PathWalker& still = Walker(path, game::WalkType::One, 1);
  still.transform().SetEulerAngles({0, 0, 30});
  Step(51);
  // The normal there is (-1, 0). An up direction that points left means a turn of 90 degrees, and
  // angleOffset adds 10.
  EXPECT_NEAR(facing.transform().Angle2D(), 100, 0.5f);
  EXPECT_NEAR(spinning.transform().Angle2D(), 51 * 0.02f * 90, 0.01f);
  EXPECT_NEAR(still.transform().Angle2D(), 30, 0.01f);
}

TEST_F(Movers, WalkerWithoutAPathStandsStill) {
  engine::GameObject* o = world().CreateObject("Block");
  o->transform().SetPosition({1, 2});
  // No path and no rigid body either, so the walker must cope with both being absent.
  o->AddComponent<game::PathWalker>();
  Step(10);
  EXPECT_EQ(o->transform().position().xy(), Vec2(1, 2));
}

TEST_F(Movers, RotatorSwingsBetweenItsLimits) {
  engine::GameObject* arm = world().CreateObject("Arm");
  auto* rotator = arm->AddComponent<game::Rotator>();
  rotator->arcAngle = 30;
  rotator->startAngle = 0;
  rotator->rotationSpeed = 60;
  Step();  // placed before the first frame, then one frame (1.2 degrees)
  struct Sample {
    int frames;
    float angle;
  };
  // after 0.5 s at +30, 1.5 s at -30, 2.5 s at +30; 1.0 s back at the centre
  const Sample samples[] = {{24, 30}, {25, 0}, {25, -30}, {50, 30}, {25, 0}};
  for (const Sample& s : samples) {
    Step(s.frames);
    // One frame turns the arm by 60 * 0.02 = 1.2 degrees; the tolerance is just above that, so a
    // turn noticed one frame late still passes.
    EXPECT_NEAR(rotator->CurrentAngle(), s.angle, 1.3f) << s.frames;
  }
  // Angle2D() may report -30 as 330, so the difference is compared with whole turns taken out.
  EXPECT_NEAR(std::remainder(arm->transform().Angle2D() - rotator->CurrentAngle(), 360.0f), 0, 0.01f);
}

TEST_F(Movers, RotatorBeginsOffItsCentreAndSpinsRoundWhenFull) {
  engine::GameObject* arm = world().CreateObject("Arm");
  auto* offset = arm->AddComponent<game::Rotator>();
  offset->startAngle = 20;
  offset->arcAngle = 45;
  // Speed 0 freezes the arm where it begins, so the later angle shows the starting position alone:
  // a centre of 20 plus a start of 20.
  offset->rotationSpeed = 0;
  engine::GameObject* fan = world().CreateObject("Fan");
  auto* full = fan->AddComponent<game::Rotator>();
  full->fullCircle = true;
  // Far below the 200 degrees reached in 2 s, so a limit still in force with fullCircle set would
  // show at once.
  full->arcAngle = 10;
  full->rotationSpeed = 100;
  Step(100);  // 2 s
  EXPECT_NEAR(arm->transform().Angle2D(), 40, 0.01f) << "startAngle from a centre at startAngle";
  EXPECT_NEAR(full->CurrentAngle(), 200, 0.5f) << "no limits";
}

TEST_F(Movers, PendulumStartsAtItsPhaseAndKeepsItsPeriod) {
  struct Case {
    float startPosition;
    float startAngle;
  };
  // startPosition counts in quarter periods: 0 starts in the middle, 1 at the positive end and 3
  // at the negative end.
  for (const Case& c : {Case{0, 0}, Case{1, 45}, Case{3, -45}}) {
    engine::GameObject* pivot = world().CreateObject("Pivot");
    auto* body = pivot->AddComponent<engine::Rigidbody2D>();
    body->bodyType = engine::RigidbodyType2D::Kinematic;
    engine::GameObject* frame = world().CreateObject("Frame");
    frame->SetActive(false);
    auto* pendulum = frame->AddComponent<game::Pendulum>();
    pendulum->rotationPart = body;
    pendulum->angleRange = 45;
    pendulum->startPosition = c.startPosition;
    // The speed is in radians per second of the swing's phase, so a period is 2 * pi / pi = 2 s,
    // or 100 frames.
    pendulum->rotationSpeed = engine::kPi;  // a full swing in 2 s
    frame->SetActive(true);
    Step();
    EXPECT_NEAR(pendulum->AngleAt(0), c.startAngle, 1e-3f) << c.startPosition;
    Step(99);  // 2 s in all: back where it started
    EXPECT_NEAR(body->rotation(), c.startAngle, 0.1f) << c.startPosition;
    Step(50);  // half a period on: the other side
    // Half a period later the swing is mirrored, which also holds for the start at 0, where both
    // signs are the same.
    EXPECT_NEAR(body->rotation(), -c.startAngle, 0.1f) << c.startPosition;
    engine::Destroy(pivot);
    engine::Destroy(frame);
    Step();
  }
}

TEST_F(Movers, PendulumStretchesItsRodAndSpinsWhenFull) {
  engine::GameObject* pivot = world().CreateObject("Pivot");
  pivot->transform().SetPosition({1, 5});
  auto* body = pivot->AddComponent<engine::Rigidbody2D>();
  body->bodyType = engine::RigidbodyType2D::Kinematic;
  engine::GameObject* rod = world().CreateObject("Rod", &pivot->transform());
  auto* rodSprite = rod->AddComponent<engine::SpriteRenderer>();
  rodSprite->drawMode = engine::SpriteDrawMode::Sliced;
  rodSprite->size = {0.3f, 1};
  engine::GameObject* end = world().CreateObject("End", &pivot->transform());
  // Here the pendulum sits on the pivot itself, so the pivot is switched off until the rod, its
  // end and the length are set.
  pivot->SetActive(false);
  auto* pendulum = pivot->AddComponent<game::Pendulum>();
  pendulum->rotationPart = body;
  pendulum->rodRenderer = rodSprite;
  pendulum->rodEnd = &end->transform();
  pendulum->rodLength = 4;
  pendulum->fullCircle = true;
  pendulum->rotationSpeed = 0;
  pivot->SetActive(true);
  Step();
  // The pivot is at (1, 5) and the rod 4 long, so its end hangs at y = 1 and the sprite, centred
  // on the rod, at y = 3. Only the sprite's length is stretched.
  ExpectNear(end->transform().position().xy(), {1, 1}, "the rod's end hangs below");
  ExpectNear(rod->transform().position().xy(), {1, 3}, "the rod halfway");
  EXPECT_FLOAT_EQ(rodSprite->size.y, 4);
  EXPECT_FLOAT_EQ(rodSprite->size.x, 0.3f);
  // Changed while running: the pendulum reads its speed as it goes, not just when it wakes.
  pendulum->rotationSpeed = engine::kPi / 2;  // a quarter turn a second
  Step(50);
  EXPECT_NEAR(body->rotation(), 90, 2);
  // A quarter turn carries the end from 4 below the pivot to 4 right of it. Two degrees of error
  // at this radius are about 0.14 units, hence the wider tolerance.
  ExpectNear(end->transform().position().xy(), {5, 5}, "the end turns with it", 0.2f);
}

TEST_F(Movers, ConstantTurnDrawsItsSpeedOnce) {
  std::vector<game::RotateConstant*> cogs;
  for (int i = 0; i < 8; ++i) {
    auto* cog = world().CreateObject("Cog")->AddComponent<game::RotateConstant>();
    cog->minRotation = 30;
    cog->maxRotation = 90;
    cog->rotateAxis = {0, 0, 1};
    cogs.push_back(cog);
  }
  Step();
  const float first = cogs[0]->RotationSpeed().z;
  Step(50);
  bool differ = false;
  for (auto* cog : cogs) {
    const float speed = cog->RotationSpeed().z;
    EXPECT_GE(speed, 30);
    EXPECT_LE(speed, 90);
    // After 51 frames, or 1.02 s, the angle must equal the present speed times that time. A speed
    // drawn anew along the way would break this.
    EXPECT_NEAR(std::remainder(cog->transform().Angle2D() - speed * 1.02f, 360.0f), 0, 0.05f);
    differ = differ || speed != first;
  }
  // One differing pair is enough. With eight cogs, equal draws throughout are practically
  // impossible unless they share one value.
  EXPECT_TRUE(differ);
}

class WreckingBall : public FinishScene {
 protected:
  void SetUp() override {
    FinishScene::SetUp();
    Effects();
    ball_ = world().CreateObject("Ball");
    ball_->SetTag("CRUSH");
    ball_->SetLayer(kHazardsLayer);
    ball_->transform().SetPosition({0, 0});
    auto* body = ball_->AddComponent<engine::Rigidbody2D>();
    body->bodyType = engine::RigidbodyType2D::Kinematic;
    ball_->AddComponent<engine::CircleCollider2D>()->radius = 1;
    engine::GameObject* holder = world().CreateObject("Stick", &ball_->transform());
    holder->SetActive(false);
    stick_ = holder->AddComponent<game::StickToBall>();
    stick_->BloodSplatter = engine::TemplateRef("AcidBurst");  // a burst no crushing death makes
    // The order matters: the position in stickSRs decides which side a picture stands for, and the
    // expected numbers 0 to 3 in the test below follow it.
    for (const char* side : {"Top", "Bottom", "Right", "Left"}) {
      engine::GameObject* o = world().CreateObject(side, &ball_->transform());
      pictures_.push_back(o->AddComponent<engine::SpriteRenderer>());
      stick_->stickSRs.emplace_back(pictures_.back());
    }
    holder->SetActive(true);
  }
  engine::GameObject* ball_ = nullptr;
  game::StickToBall* stick_ = nullptr;
  std::vector<engine::SpriteRenderer*> pictures_;
};

TEST_F(WreckingBall, EachSideTakesOneRobber) {
  for (auto* picture : pictures_) EXPECT_FALSE(picture->enabled()) << "hidden until used";
  struct Case {
    Vec2 hit;
    // True means that the robber did not stick and is free to break up, either because that side
    // is already taken or because the hit names none.
    bool canPush;
    int shown;  // -1: none
  };
  const Case cases[] = {
      {{0.2f, 1}, false, 0}, {{0.3f, 0.9f}, true, -1}, {{0, -1}, false, 1}, {{1, 0.1f}, false, 2},
      {{-1, 0}, false, 3},   {{-1, 0.2f}, true, -1},   {{0, 0}, true, -1},
  };
  // The cases build on one another, since a side stays taken. The larger coordinate picks the
  // side: (0.3, 0.9) is the top again, already used by the first case, so nothing new is shown.
  for (const Case& c : cases) {
    std::vector<bool> before;
    for (auto* p : pictures_) before.push_back(p->enabled());
    EXPECT_EQ(stick_->StickRobberToBall(c.hit), c.canPush) << c.hit.x << ", " << c.hit.y;
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(pictures_[static_cast<std::size_t>(i)]->enabled(), before[static_cast<std::size_t>(i)] || i == c.shown);
  }
}

TEST_F(WreckingBall, RobberFromAboveSticksOnTopAndTheNextDiesFree) {
  // Two robbers dropped onto the top: the first stays glued, the second breaks up as usual.
  std::vector<std::size_t> piecesAfter;
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* robber = Robber({0.1f, 3});
    Step();
    // Moved from clear of the ball into contact: at 1.25 the centres are about 1.254 apart, less
    // than the radii 1 + 0.3 together.
    robber->transform().SetPosition({0.1f, 1.25f});
    Step(2);
    piecesAfter.push_back(Named("Piece(Clone)").size());
  }
  EXPECT_TRUE(stick_->Taken(game::StickToBall::Top));
  EXPECT_FALSE(stick_->Taken(game::StickToBall::Right));
  // The counts are taken while both deaths share one scene: 0 pieces after the robber that stuck,
  // 2 after the one that broke up.
  EXPECT_EQ(piecesAfter, (std::vector<std::size_t>{0, 2}));
  const std::vector<engine::GameObject*> splats = Named("AcidBurst(Clone)");
  ASSERT_EQ(splats.size(), 1u) << "one splatter, where the first robber stuck";
  EXPECT_NEAR(splats[0]->transform().position().y, 1.0f, 0.15f);
}

class Jelly : public FinishScene {
 protected:
  game::JellyProp& Block(bool slows, float value) {
    engine::GameObject* jelly = TaggedBox("Untagged", {5, 0}, {2, 2}, true);
    // Switched off so that the jelly wakes with its settings and splash assigned.
    jelly->SetActive(false);
    auto* prop = jelly->AddComponent<game::JellyProp>();
    prop->DecreasesSpeed = slows;
    prop->effectValue = value;
    engine::GameObject* splash = world().CreateObject("Splash", &jelly->transform());
    splash_ = splash->AddComponent<engine::ParticleSystem>();
    splash_->playOnAwake = false;
    splash_->loop = false;
    prop->splashParticles = splash_;
    jelly->SetActive(true);
    EXPECT_FALSE(splash_->isPlaying());
    return *prop;
  }
  engine::ParticleSystem* splash_ = nullptr;
};

struct JellyCase {
  const char* name;
  bool slows;
  // Expected speed factor inside the jelly: 1 - 0.5 when it slows and 1 + 0.5 when it speeds up.
  float inside;
};

class JellyRide : public Jelly, public ::testing::WithParamInterface<JellyCase> {};

TEST_P(JellyRide, ChangesTheSpeedOnlyInside) {
  const JellyCase& c = GetParam();
  Level(1, 1, 1, 1);
  StartPlatform(0);
  FinishPlatform({20, 0});
  game::JellyProp& jelly = Block(c.slows, 0.5f);
  engine::GameObject* robber = Robber({0, 0});
  // Added to the robber's Body child, where the jelly is expected to set its trigger; the checks
  // below read it back.
  auto* chewing = robber->transform().Find("Body")->gameObject().AddComponent<engine::Animator>();
  game::PathDrawer& rope = Rope({{0, 0}, {20, 0}});
  game::LineFollowerBehaviour& follower = Follower(robber);
  follower.Initialize(&rope, 5);
  int inside = 0, outside = 0;
  float lastX = 0, slowestStep = 100, fastestStep = 0;
  for (int i = 0; i < 200 && robber->transform().position().x < 19; ++i) {
    Step();
    const float x = robber->transform().position().x;
    // The jelly spans x = 4 to 6, so a robber of radius 0.3 touches it from 3.7 to 6.3. This band
    // is well inside and the other well outside; positions between them are skipped, as the
    // contact may be noticed a frame late there.
    if (x > 4.6f && x < 5.4f) {
      ++inside;
      EXPECT_FLOAT_EQ(follower.SpeedModifier, c.inside) << x;
      EXPECT_EQ(jelly.NumberOfRobbersInside(), 1);
      EXPECT_TRUE(chewing->GetBool(game::JellyProp::jellyTrigger)) << "it chews the jelly";
      EXPECT_TRUE(splash_->isPlaying()) << "the jelly splashed";
      slowestStep = std::min(slowestStep, x - lastX);
      fastestStep = std::max(fastestStep, x - lastX);
    } else if (x < 3.5f || x > 6.5f) {
      ++outside;
      EXPECT_FLOAT_EQ(follower.SpeedModifier, 1) << x;
      EXPECT_EQ(jelly.NumberOfRobbersInside(), 0);
      EXPECT_FALSE(chewing->GetBool(game::JellyProp::jellyTrigger)) << x;
    }
    lastX = x;
  }
  // Guards against an empty run: had the robber never moved, the checks in the loop would have
  // been skipped without failing.
  EXPECT_GT(inside, 0);
  EXPECT_GT(outside, 0);
  // Speed 5 covers 0.1 units a frame, so 0.05 when slowed and 0.15 when sped up. With the slowest
  // and the fastest step both near this value, the speed is even throughout the band.
  EXPECT_NEAR(slowestStep, 5 * kFrame * c.inside, 0.01f) << "it really moves at that speed";
  EXPECT_NEAR(fastestStep, 5 * kFrame * c.inside, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, JellyRide,
                         ::testing::Values(JellyCase{"Slowing", true, 0.5f}, JellyCase{"Speeding", false, 1.5f}),
                         [](const ::testing::TestParamInfo<JellyCase>& info) { return std::string(info.param.name); });

TEST_F(Jelly, IgnoresWhatIsNoRobber) {
  game::JellyProp& jelly = Block(true, 0.5f);
  engine::GameObject* crate = world().CreateObject("Crate");
  crate->transform().SetPosition({0, 0});
  // Without gravity the crate stays where it is put, so it does not fall out of the jelly before
  // the count is read.
  crate->AddComponent<engine::Rigidbody2D>()->gravityScale = 0;
  crate->AddComponent<engine::CircleCollider2D>()->radius = 0.3f;
  Step();
  // Starts outside and is moved in after a frame, so that it enters the jelly as a robber would.
  crate->transform().SetPosition({5, 0});
  Step(3);
  EXPECT_EQ(jelly.NumberOfRobbersInside(), 0);
}

}  // namespace
}  // namespace finishtest
