// Contact and trigger callbacks, the collision matrix.
#include "tests/physics/PhysicsTest.hpp"

namespace marrowby_test {
namespace {

using engine::Vec2;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

// The recorders write to one shared log_, one line per callback in the form "receiver event
// other", so "Ball enter Floor" is what the ball heard. Which side is told first is not part of
// the contract, so pairs of lines are compared unordered. Each recorder also keeps the collisions
// it was given in its enters and exits, for tests that look at the details.
class Contacts : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    floor_ = Box("Floor", {0, 0}, {20, 1});  // top at y = 0.5
    floorLog_ = Record(floor_);
  }
  // A ball resting on the floor, with the callbacks so far cleared.
  engine::GameObject* RestingBall(int layer = 0) {
    // The ball has radius 0.5, so its centre comes to rest at 0.5 + 0.5 = 1.0. From 1.2 it falls
    // only 0.2, and 60 steps of 0.02 s leave ample time to land and settle.
    engine::GameObject* ball = Ball("Ball", {0, 1.2f}, layer);
    ballLog_ = Record(ball);
    Step(60);
    // Empties the shared log only. The landing stays in the enters of both recorders.
    log_.clear();
    return ball;
  }
  engine::GameObject* floor_ = nullptr;
  Recorder* floorLog_ = nullptr;
  // Null until RestingBall or the test itself attaches a recorder to a ball.
  Recorder* ballLog_ = nullptr;
};

TEST_F(Contacts, ABallLandingGetsOneEnterAndLiftedAwayOneExitOnBothSides) {
  engine::GameObject* ball = Ball("Ball", {0, 3});
  ball->transform().SetPosition({0, 3, 7});  // z is the drawing depth and stays
  ballLog_ = Record(ball);
  ASSERT_TRUE(StepUntil([&] { return !log_.empty(); }));
  Step(100);  // resting: nothing more
  EXPECT_THAT(log_, UnorderedElementsAre("Ball enter Floor", "Floor enter Ball"));
  EXPECT_NEAR(Pos(ball).y, 1.0f, 0.02f);
  EXPECT_EQ(ball->transform().position().z, 7);
  // The point is 0.2 above the resting centre, inside the radius of 0.5. The second query asks at
  // the height where the ball started, which must be empty by now.
  EXPECT_EQ(engine::Physics2D::OverlapPoint({0, 1.2f}), ball->GetComponent<engine::CircleCollider2D>());
  EXPECT_EQ(engine::Physics2D::OverlapPoint({0, 3}), nullptr);  // queries follow moving bodies
  EXPECT_EQ(physics_->touchingPairCount(), 1);

  // What each side sees: the other object's parts, and its own.
  ASSERT_EQ(ballLog_->enters.size(), 1u);
  const engine::Collision2D& seen = ballLog_->enters[0];
  auto* ballBody = ball->GetComponent<engine::Rigidbody2D>();
  EXPECT_EQ(seen.gameObject, floor_);
  EXPECT_EQ(seen.collider, floor_->GetComponent<engine::BoxCollider2D>());
  // The "other" prefix marks the receiver's own parts, while collider, rigidbody and gameObject
  // belong to the object it met. The floor has no body, hence the null rigidbody below.
  EXPECT_EQ(seen.otherCollider, ball->GetComponent<engine::CircleCollider2D>());
  EXPECT_EQ(seen.rigidbody, nullptr);
  EXPECT_EQ(seen.otherRigidbody, ballBody);
  EXPECT_EQ(seen.transform, &floor_->transform());
  ASSERT_GE(seen.contactCount, 1);
  EXPECT_NEAR(seen.GetContact(0).normal.y, 1.0f, 1e-3f);  // from the floor toward the ball
  EXPECT_NEAR(seen.GetContact(0).point.y, 0.5f, 0.02f);
  // A fall from 3 to 1 ends at about 6.3 m/s, so 0 - (-6.3) gives a positive value well above the
  // limit.
  EXPECT_GT(seen.relativeVelocity.y, 3.0f);  // the floor's velocity minus the falling ball's
  ASSERT_EQ(floorLog_->enters.size(), 1u);
  const engine::Collision2D& floorSaw = floorLog_->enters[0];
  EXPECT_EQ(floorSaw.rigidbody, ballBody);
  EXPECT_EQ(floorSaw.gameObject, ball);
  // The floor gets the same contact mirrored: normal and relative velocity change sign.
  EXPECT_NEAR(floorSaw.GetContact(0).normal.y, -1.0f, 1e-3f);
  EXPECT_NEAR(floorSaw.relativeVelocity.y, -seen.relativeVelocity.y, 1e-4f);

  log_.clear();
  ball->transform().SetPosition({0, 6, 7});
  // The teleport reaches the body in this step, and the pair ends with it. The five steps after it
  // show that the exit is not repeated; the ball is still far above the floor then.
  Step();
  Step(5);
  EXPECT_THAT(log_, UnorderedElementsAre("Ball exit Floor", "Floor exit Ball"));
  ASSERT_EQ(floorLog_->exits.size(), 1u);
  EXPECT_EQ(floorLog_->exits[0].contactCount, 0);
  EXPECT_EQ(physics_->touchingPairCount(), 0);
}

TEST_F(Contacts, ShapesOfOneColliderMakeOnePair) {
  // A lying capsule touches the floor with its box and both end circles.
  engine::GameObject* pill = Object("Pill", {0, 2});
  // Without this the capsule could tip, and its three shapes would no longer lie on the floor
  // together.
  pill->AddComponent<engine::Rigidbody2D>()->SetFreezeRotation(true);
  auto* capsule = pill->AddComponent<engine::CapsuleCollider2D>();
  capsule->SetDirection(engine::CapsuleDirection2D::Horizontal);
  capsule->SetSize({3, 1});
  EXPECT_EQ(capsule->shapeCount(), 3);
  Record(pill);
  Step(120);
  EXPECT_THAT(log_, UnorderedElementsAre("Pill enter Floor", "Floor enter Pill"));
  // Pairs are counted by collider and not by shape, so three touching shapes still give one enter
  // for each side.
  EXPECT_EQ(physics_->touchingPairCount(), 1);
}

TEST_F(Contacts, TriggersReportTriggerCallbacksOnly) {
  // At x = 30 the zone is clear of the floor, which ends at x = 10, so the log holds nothing but
  // this pair. It spans y from 4.5 to 5.5.
  engine::GameObject* zone = Box("Zone", {30, 5}, {4, 1}, 0, /*trigger=*/true);
  Record(zone);
  engine::GameObject* ball = Ball("Ball", {30, 8});
  Record(ball);
  // At y = 1.5 the top of the ball is at 2.0, below the zone's lower edge at 4.5, so it has left
  // completely. Getting there at all shows that a trigger does not stop it.
  ASSERT_TRUE(StepUntil([&] { return Pos(ball).y < 1.5f; }));
  EXPECT_THAT(log_, ElementsAre(testing::_, testing::_, testing::_, testing::_));
  // The log is cut in half because both enters must come before both exits, while the order inside
  // each half is free.
  std::vector<std::string> enters(log_.begin(), log_.begin() + 2), exits(log_.begin() + 2, log_.end());
  EXPECT_THAT(enters, UnorderedElementsAre("Ball trigger-enter Zone", "Zone trigger-enter Ball"));
  EXPECT_THAT(exits, UnorderedElementsAre("Ball trigger-exit Zone", "Zone trigger-exit Ball"));
}

// Switches a collider off from inside its own enter callback.
class SwitchOff : public engine::Component {
 public:
  engine::Collider2D* target = nullptr;
  // This runs while the enter callbacks are still being delivered. Sending the exits on the spot
  // could put them ahead of an enter that the other side has yet to receive, so they have to wait.
  void OnTriggerEnter2D(engine::Collider2D&) override { target->SetEnabled(false); }
};

TEST_F(Contacts, AColliderSwitchedOffInItsEnterStillGivesTheExitAfterIt) {
  engine::GameObject* zone = Box("Zone", {30, 5}, {4, 1}, 0, /*trigger=*/true);
  zone->AddComponent<SwitchOff>()->target = zone->GetComponent<engine::BoxCollider2D>();
  Record(zone);
  engine::GameObject* ball = Ball("Ball", {30, 5});  // starts inside
  Record(ball);
  Step();
  ASSERT_EQ(log_.size(), 4u);
  std::vector<std::string> enters(log_.begin(), log_.begin() + 2), exits(log_.begin() + 2, log_.end());
  EXPECT_THAT(enters, UnorderedElementsAre("Ball trigger-enter Zone", "Zone trigger-enter Ball"));
  EXPECT_THAT(exits, UnorderedElementsAre("Ball trigger-exit Zone", "Zone trigger-exit Ball"));
  // Six steps of falling move the ball only about 0.08, so it is still within the zone's area. The
  // log stays at four lines because a disabled collider begins no new pair.
  Step(5);
  EXPECT_EQ(log_.size(), 4u);
}

TEST_F(Contacts, ADestroyedColliderSendsItsExitToTheOneLeft) {
  RestingBall();
  world_->Destroy(floor_);
  Step();  // destroyed at the end of this frame
  // The floor has a recorder too, but it is being destroyed and gets no exit of its own.
  EXPECT_THAT(log_, ElementsAre("Ball exit Floor"));
  Step(5);
  EXPECT_EQ(log_.size(), 1u);
  EXPECT_EQ(physics_->touchingPairCount(), 0);
}

TEST_F(Contacts, SwitchingAColliderOffAndOnEndsAndBeginsAgain) {
  RestingBall();
  auto* floorBox = floor_->GetComponent<engine::BoxCollider2D>();
  floorBox->SetEnabled(false);  // at once, no step needed
  // Outside a step the exits are sent from within SetEnabled itself. The enters further down do
  // need a step, since new contacts are found there.
  EXPECT_THAT(log_, UnorderedElementsAre("Ball exit Floor", "Floor exit Ball"));
  log_.clear();
  floorBox->SetEnabled(true);
  Step();
  EXPECT_THAT(log_, UnorderedElementsAre("Ball enter Floor", "Floor enter Ball"));
}

TEST_F(Contacts, InactiveObjectsAndDisabledComponentsGetNoCalls) {
  engine::GameObject* ball = RestingBall();
  // Disabling the recorder and then deactivating its object leaves the floor as the only side that
  // can be told.
  ballLog_->SetEnabled(false);
  ball->SetActive(false);
  EXPECT_THAT(log_, ElementsAre("Floor exit Ball"));
  log_.clear();
  // This brings back the object and its collider but not the recorder, which was disabled
  // separately. The new contact is therefore logged by the floor alone.
  ball->SetActive(true);
  Step();
  EXPECT_THAT(log_, ElementsAre("Floor enter Ball"));
}

TEST_F(Contacts, TheBodysObjectHearsAboutItsChildColliders) {
  engine::GameObject* cart = Object("Cart", {0, 3});
  engine::GameObject* left = Object("Left", {-1, 0}, 0, &cart->transform());
  engine::GameObject* right = Object("Right", {1, 0}, 0, &cart->transform());
  left->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
  right->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
  // The body comes after its colliders and takes them over.
  auto* body = cart->AddComponent<engine::Rigidbody2D>();
  body->SetFreezeRotation(true);
  EXPECT_EQ(body->attachedColliderCount(), 2);
  EXPECT_EQ(left->GetComponent<engine::BoxCollider2D>()->attachedRigidbody(), body);
  engine::RaycastHit2D hit = engine::Physics2D::Raycast({1, 10}, {0, -1});
  ASSERT_TRUE(hit);
  // The hit names the child that owns the collider, while its rigidbody is the one on the cart.
  EXPECT_EQ(hit.collider->gameObject().name(), "Right");
  EXPECT_EQ(hit.rigidbody, body);

  Record(cart);
  Record(left);
  Step(120);
  // Each child collider makes its own pair with the floor. The cart, as owner of the body, hears
  // both; Left hears its own, and Right has no recorder. The floor is told the collider's object,
  // so it logs Left and Right and not Cart.
  EXPECT_THAT(log_, UnorderedElementsAre("Cart enter Floor", "Cart enter Floor", "Left enter Floor", "Floor enter Left",
                                         "Floor enter Right"));
  // Half of the 0.5 box above the floor's top: 0.5 + 0.25.
  EXPECT_NEAR(Pos(left).y, 0.75f, 0.02f);
  EXPECT_NEAR(Pos(right).x - Pos(left).x, 2.0f, 1e-4f);
  EXPECT_NEAR(Pos(right).y, Pos(left).y, 1e-4f);

  // Without the body the colliders stay where they are, as static ones.
  body->SetEnabled(false);
  EXPECT_EQ(left->GetComponent<engine::BoxCollider2D>()->attachedRigidbody(), nullptr);
  // The colliders still follow their parent's transform: Right is now at 5 + 1 = 6, where the ray
  // finds it without a step in between.
  cart->transform().SetPosition({5, 0.75f, 0});
  float y = Pos(left).y;
  hit = engine::Physics2D::Raycast({6, 10}, {0, -1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject().name(), "Right");
  EXPECT_EQ(hit.rigidbody, nullptr);
  Step(20);
  EXPECT_NEAR(Pos(left).y, y, 1e-5f);
}

TEST_F(PhysicsTest, TheCollisionMatrixComesFromTheProjectFile) {
  // Item 0 is valid, item 1 names an unknown layer and item 2 is not a pair. Each bad item costs
  // one warning and is skipped, and the good one still applies, in both directions.
  ApplyProject(nlohmann::json::parse(R"({"ignore": [["Robbers", "Obstacles"], ["Nope", "Default"], 5],
                                         "gravity": [0, -20]})"));
  MakeWorld();
  ASSERT_EQ(warnings_.size(), 2u);
  EXPECT_THAT(warnings_[0], HasSubstr("'ignore' item 1"));
  EXPECT_THAT(warnings_[1], HasSubstr("'ignore' item 2"));
  EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(kRobbers, kObstacles));
  EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(kObstacles, kRobbers));
  EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(kRobbers, kRobbers));
  EXPECT_FALSE(engine::Physics2D::GetLayerCollisionMask(kRobbers).Contains(kObstacles));
  EXPECT_EQ(engine::Physics2D::gravity().y, -20);

  Box("Floor", {0, 0}, {20, 1}, kObstacles);
  engine::GameObject* robber = Ball("Robber", {-2, 2}, kRobbers);
  engine::GameObject* plain = Ball("Plain", {2, 2});
  Record(plain);
  Step(60);
  // Under gravity 20 a free fall of 1.2 s covers about 14, so the robber is far below the floor.
  // Plain, on a layer that is not ignored, rests on it.
  EXPECT_LT(Pos(robber).y, -2.0f);
  EXPECT_NEAR(Pos(plain).y, 1.0f, 0.02f);
  EXPECT_THAT(log_, ElementsAre("Plain enter Floor"));

  // Changed while touching: the pair ends at the next step and the ball falls through.
  engine::Physics2D::IgnoreLayerCollision(0, kObstacles);
  Step(30);
  EXPECT_THAT(log_, ElementsAre("Plain enter Floor", "Plain exit Floor"));
  EXPECT_LT(Pos(plain).y, -0.5f);
}

TEST_F(PhysicsTest, BrokenPhysicsSettingsAreLoggedAndKeepTheirDefaults) {
  struct Case {
    const char* physics;
    const char* says;  // in the one logged error
  };
  const Case cases[] = {
      {R"({"gravity": "down"})", "physics, 'gravity': expected a 2D vector [x, y], got \"down\"; keeping 0"},
      {R"({"ignore": {"Robbers": "Obstacles"}})", "physics, 'ignore': expected a list of [layerA, layerB] pairs"},
      {R"({"ignore": [["Robbers", 40]]})", "physics, 'ignore' item 0, item 1: expected a whole number from 0 to 31"},
      {R"({"velocityIterations": 0})", "'velocityIterations': expected a whole number from 1 to 100, got 0; keeping 8"},
      {R"({"positionIterations": 2.5})", "'positionIterations': expected a whole number from 1 to 100"},
      {R"({"queriesHitTriggers": "yes"})", "'queriesHitTriggers': expected true or false, got \"yes\"; keeping true"},
      {R"([1, 2])", "project.json: physics: expected an object of settings, got [1,2]; the physics defaults stay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.physics);
    // Each case must log exactly one message, so those of the case before have to go first.
    warnings_.clear();
    ApplyProject(nlohmann::json::parse(c.physics));
    MakeWorld();
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_THAT(warnings_[0], HasSubstr(c.says));
    // All the defaults are checked in every case, so a bad value must neither be taken over nor
    // disturb the settings beside it.
    EXPECT_EQ(physics_->velocityIterations, 8);
    EXPECT_EQ(physics_->positionIterations, 3);
    EXPECT_TRUE(physics_->queriesHitTriggers);
    EXPECT_FLOAT_EQ(engine::Physics2D::gravity().y, -9.81f);
    // This matters most for the 'ignore' cases: the object form names both layers, but must not be
    // read as a pair.
    EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(kRobbers, kObstacles));
  }
}

TEST_F(PhysicsTest, ChangingTheObjectLayerRefilters) {
  Box("Floor", {0, 0}, {20, 1}, kObstacles);
  engine::Physics2D::IgnoreLayerCollision(kRobbers, kObstacles);
  engine::GameObject* ball = Ball("Ball", {0, 1.2f}, kRobbers);
  Step(30);
  EXPECT_LT(Pos(ball).y, 1.0f);
  // The ball's collider already exists with the filter of its old layer. Changing the layer has to
  // renew it, or the ball would fall through the floor again.
  ball->SetLayer(0);
  ball->transform().SetPosition({0, 1.2f, 0});
  Step(60);
  EXPECT_NEAR(Pos(ball).y, 1.0f, 0.02f);
}

}  // namespace
}  // namespace marrowby_test
