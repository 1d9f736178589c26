// Bodies: gravity and forces, moves, teleports, joints, and building them from templates.
#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/Template.hpp"
#include "tests/physics/PhysicsTest.hpp"

namespace marrowby_test {
namespace {

using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vec2;

TEST_F(PhysicsTest, GravityForcesAndMass) {
  engine::GameObject* ball = Ball("Ball", {0, 10});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  Step(50);  // one second
  // Semi-implicit Euler: 9.81 · 0.02² · (50 · 51 / 2)
  EXPECT_NEAR(Pos(ball).y, 10 - 9.81f * 0.0004f * 1275, 1e-3f);
  EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);

  rb->SetGravityScale(0);
  rb->SetVelocity({});
  EXPECT_EQ(rb->simulatedMass(), 1.0f);  // the default mass, whatever the shape
  rb->AddForce({2, 0}, engine::ForceMode2D::Impulse);
  EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-5f);
  rb->SetMass(4);
  rb->AddForce({2, 0}, engine::ForceMode2D::Impulse);
  EXPECT_NEAR(rb->velocity().x, 2.5f, 1e-5f);
  rb->SetVelocity({});
  rb->AddForce({40, 0});  // 10 m/s² for one step
  Step();
  EXPECT_NEAR(rb->velocity().x, 0.2f, 1e-4f);

  rb->SetUseAutoMass(true);  // density 1 over a circle of radius 0.5
  EXPECT_NEAR(rb->simulatedMass(), engine::kPi * 0.25f, 1e-4f);

  rb->SetAngularVelocity(90);
  EXPECT_NEAR(rb->angularVelocity(), 90, 1e-3f);
  rb->SetFreezeRotation(true);
  rb->SetAngularVelocity(0);
  rb->AddTorque(5, engine::ForceMode2D::Impulse);
  Step();
  EXPECT_EQ(rb->angularVelocity(), 0);
}

TEST_F(PhysicsTest, BodyTypesAndSimulation) {
  engine::GameObject* ball = Ball("Ball", {0, 10});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Static);
  Step(10);
  EXPECT_EQ(Pos(ball).y, 10);
  EXPECT_EQ(rb->simulatedMass(), 0);

  rb->SetBodyType(RigidbodyType2D::Kinematic);
  rb->SetVelocity({1, 0});
  Step(50);
  EXPECT_NEAR(Pos(ball).x, 1.0f, 1e-4f);  // moves by its velocity only
  EXPECT_EQ(Pos(ball).y, 10);

  rb->SetBodyType(RigidbodyType2D::Dynamic);
  rb->SetSimulated(false);
  Step(10);
  EXPECT_NEAR(Pos(ball).y, 10, 1e-5f);
  EXPECT_FALSE(engine::Physics2D::OverlapPoint({1, 10}));
  rb->SetSimulated(true);
  EXPECT_TRUE(engine::Physics2D::OverlapPoint({1, 10}));
  Step(10);
  EXPECT_LT(Pos(ball).y, 9.9f);

  rb->bodyType = RigidbodyType2D::Static;  // written directly: taken at the next step
  Step();
  float y = Pos(ball).y;
  Step(10);
  EXPECT_EQ(Pos(ball).y, y);
}

TEST_F(PhysicsTest, MovingTheTransformTeleportsTheBody) {
  engine::GameObject* ball = Ball("Ball", {0, 0});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  ball->transform().SetPosition({5, 5, 2});
  ball->transform().SetRotation(engine::Quat::RotationZ(30));
  Step();
  EXPECT_NEAR(rb->position().x, 5, 1e-5f);
  EXPECT_NEAR(rb->rotation(), 30, 1e-3f);
  EXPECT_EQ(ball->transform().position().z, 2);

  rb->SetPosition({-3, 1});  // and the other way round
  EXPECT_NEAR(Pos(ball).x, -3, 1e-5f);
  EXPECT_EQ(ball->transform().position().z, 2);
  rb->SetRotation(-45);
  EXPECT_NEAR(ball->transform().Angle2D(), -45, 1e-3f);
}

// Box2D's own step profile is never read, so its timer is replaced by one that does not ask the
// clock: a step of a busy Box2D world takes no time by that profile.
TEST(Box2DTimer, StepsDoNotAskTheClock) {
  b2World world(b2Vec2(0, -10));
  b2BodyDef def;
  def.type = b2_dynamicBody;
  b2CircleShape circle;
  circle.m_radius = 0.5f;
  for (int i = 0; i < 50; ++i) {
    def.position.Set(0.1f * static_cast<float>(i), 1.2f * static_cast<float>(i));
    world.CreateBody(&def)->CreateFixture(&circle, 1.0f);
  }
  for (int i = 0; i < 20; ++i) world.Step(0.02f, 8, 3);
  EXPECT_EQ(world.GetProfile().step, 0.0f);
  EXPECT_EQ(world.GetProfile().solve, 0.0f);
  EXPECT_EQ(b2Timer().GetMilliseconds(), 0.0f);
}

TEST_F(PhysicsTest, ATiltedBodyKeepsItsTilt) {
  engine::GameObject* ball = Ball("Ball", {0, 0});
  ball->transform().SetRotation(engine::Quat::Euler(0, 40, 0));  // turned about y, as some pieces are
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetAngularDrag(0);
  rb->SetAngularVelocity(90);
  Step(50);
  engine::Vec3 up = ball->transform().rotation() * engine::Vec3{0, 0, 1};
  EXPECT_NEAR(std::fabs(up.z), std::cos(40 * engine::kDeg2Rad), 1e-3f);
  EXPECT_NEAR(rb->rotation(), 90, 0.1f);
}

// Moves its kinematic body a fixed amount every physics step.
class Slider : public engine::Component {
 public:
  Vec2 perStep{0.05f, 0};
  float turnPerStep = 0;
  void FixedUpdate() override {
    auto* rb = GetComponent<Rigidbody2D>();
    if (perStep.x != 0 || perStep.y != 0) rb->MovePosition(rb->position() + perStep);
    if (turnPerStep != 0) rb->MoveRotation(rb->rotation() + turnPerStep);
  }
};

TEST_F(PhysicsTest, KinematicMovesArriveExactlyAndCarryWhatRestsOnThem) {
  engine::GameObject* platform = Box("Platform", {0, 0}, {6, 0.5f});
  platform->GetComponent<engine::BoxCollider2D>()->SetFriction(1);
  auto* rb = platform->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  engine::GameObject* crate = Object("Crate", {0, 0.55f});
  crate->AddComponent<Rigidbody2D>();
  crate->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
  crate->GetComponent<engine::BoxCollider2D>()->SetFriction(1);
  Step(30);
  float crateStart = Pos(crate).x;

  auto* slider = platform->AddComponent<Slider>();
  Step(40);  // 40 moves of 0.05
  EXPECT_NEAR(Pos(platform).x, 2.0f, 1e-4f);
  EXPECT_NEAR(rb->position().x, 2.0f, 1e-4f);
  // It slips while it catches up (friction 1 gives it at most g of acceleration), then rides along.
  EXPECT_GT(Pos(crate).x - crateStart, 1.5f);
  EXPECT_LT(Pos(crate).x - crateStart, 2.05f);
  EXPECT_NEAR(Pos(crate).y, 0.5f, 0.02f);
  slider->SetEnabled(false);
  Step();
  EXPECT_EQ(rb->velocity().x, 0);  // the move's velocity is not kept
  EXPECT_NEAR(Pos(platform).x, 2.0f, 1e-4f);

  // Turning goes the short way round, even across ±180°.
  platform->transform().SetRotation(engine::Quat::RotationZ(170));
  Step();
  rb->MoveRotation(-170);
  Step();
  EXPECT_NEAR(rb->rotation(), 190, 1e-2f);
  EXPECT_NEAR(platform->transform().Angle2D(), -170, 1e-2f);
}

TEST_F(PhysicsTest, FixedJointsHoldAndBreak) {
  Box("Floor", {0, 0}, {20, 1});
  engine::GameObject* a = Object("A", {0, 5});
  a->AddComponent<Rigidbody2D>();
  a->AddComponent<engine::BoxCollider2D>();
  engine::GameObject* b = Object("B", {1, 5});  // side by side with A
  // The joint comes before the body it belongs to: it joins once the body is there.
  auto* joint = b->AddComponent<engine::FixedJoint2D>();
  joint->connectedBody = a->GetComponent<Rigidbody2D>();
  b->AddComponent<Rigidbody2D>();
  b->AddComponent<engine::BoxCollider2D>();
  EXPECT_TRUE(joint->IsHolding());
  Step(150);
  EXPECT_NEAR(Pos(b).x - Pos(a).x, 1.0f, 0.02f);  // fell together, held as they were
  EXPECT_NEAR(Pos(b).y - Pos(a).y, 0.0f, 0.02f);
  EXPECT_NEAR(Pos(a).y, 1.0f, 0.02f);
  EXPECT_TRUE(warnings_.empty());

  // Held to the world: hangs where it is until the load is too much.
  engine::GameObject* hung = Object("Hung", {10, 10});
  hung->AddComponent<Rigidbody2D>();
  hung->AddComponent<engine::BoxCollider2D>();
  engine::Ref<engine::FixedJoint2D> hook = hung->AddComponent<engine::FixedJoint2D>();
  Step(50);
  EXPECT_NEAR(Pos(hung).y, 10, 0.02f);
  EXPECT_EQ(physics_->jointCount(), 2);
  hook->breakForce = 5;  // less than its 9.81 N weight
  Step();
  EXPECT_FALSE(hook);  // broken, and destroyed at the end of the frame
  EXPECT_EQ(hung->GetComponent<engine::FixedJoint2D>(), nullptr);
  Step(20);
  EXPECT_LT(Pos(hung).y, 9.5f);

  joint->SetEnabled(false);  // released
  EXPECT_FALSE(joint->IsHolding());
  EXPECT_EQ(physics_->jointCount(), 0);
}

TEST_F(PhysicsTest, AJointWithoutABodyIsReported) {
  Object("Loose", {0, 0})->AddComponent<engine::FixedJoint2D>();
  Step();
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_THAT(warnings_[0], testing::HasSubstr("needs a Rigidbody2D"));
  Step(3);
  EXPECT_EQ(warnings_.size(), 1u);
}

TEST_F(PhysicsTest, TemplatesNameTheComponentsAndTheirSettings) {
  auto t = engine::Template::Parse(R"({
      "name": "Saw", "tag": "CUT", "layer": "Hazards", "position": [0, 2, 0],
      "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0},
        {"type": "CircleCollider2D", "radius": 1.5, "offset": [0.5, 0], "friction": 0.1}
      ],
      "children": [
        {"name": "Blade", "position": [0, -3, 0],
         "components": [{"type": "BoxCollider2D", "size": [2, 1], "isTrigger": true}]}
      ]})",
                                   "Saw", "Saw.json");
  engine::GameObject* saw = world_->Instantiate(*t);
  ASSERT_NE(saw, nullptr);
  auto* rb = saw->GetComponent<Rigidbody2D>();
  EXPECT_EQ(rb->bodyType, RigidbodyType2D::Kinematic);
  EXPECT_EQ(saw->GetComponent<engine::CircleCollider2D>()->friction, 0.1f);
  engine::RaycastHit2D hit = engine::Physics2D::Raycast({0.5f, 10}, {0, -1}, 100, engine::LayerMask::Of(kHazards));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject().CompareTag("CUT"), true);
  EXPECT_NEAR(hit.distance, 10 - 3.5f, 1e-3f);
  engine::Collider2D* blade = engine::Physics2D::OverlapPoint({0, -1});
  ASSERT_NE(blade, nullptr);
  EXPECT_TRUE(blade->isTrigger);
  EXPECT_EQ(blade->attachedRigidbody(), rb);

  // A copy of the live object is a body of its own.
  engine::GameObject* copy = world_->Instantiate(*saw);
  copy->transform().SetPosition({20, 2, 0});
  EXPECT_NE(copy->GetComponent<Rigidbody2D>(), rb);
  EXPECT_TRUE(engine::Physics2D::OverlapPoint({20, -1}));

  try {
    auto bad = engine::Template::Parse(
        R"({"name": "Bad", "components": [{"type": "Rigidbody2D", "bodyType": "Flying"}]})", "Bad", "Bad.json");
    engine::BuildFromTemplateOrThrow(*world_, *bad, nullptr);
    FAIL() << "an unknown body type was accepted";
  } catch (const engine::ContentError& e) {
    EXPECT_THAT(e.what(), testing::HasSubstr("bodyType"));
    EXPECT_THAT(e.what(), testing::HasSubstr("\"Kinematic\""));
  }
}

TEST_F(PhysicsTest, ContactFiltersReadFromTemplates) {
  engine::ContactFilter2D f;
  engine::ReadContext ctx;
  ctx.file = "x.json";
  ctx.place = "here";
  engine::FieldTraits<engine::ContactFilter2D>::Read(
      f, nlohmann::json::parse(R"({"useTriggers": true, "useLayerMask": true, "layerMask": ["Robbers"]})"), ctx);
  EXPECT_TRUE(f.useTriggers);
  EXPECT_TRUE(f.useLayerMask);
  EXPECT_EQ(f.layerMask, engine::LayerMask::Of(kRobbers));
  EXPECT_THROW(
      engine::FieldTraits<engine::ContactFilter2D>::Read(f, nlohmann::json::parse(R"({"useTrigger": 1})"), ctx),
      engine::ContentError);
  EXPECT_THROW(engine::FieldTraits<engine::ContactFilter2D>::Read(f, nlohmann::json::parse("[1]"), ctx),
               engine::ContentError);
}

}  // namespace
}  // namespace marrowby_test
