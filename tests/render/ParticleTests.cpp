// Particle systems: emission by rate and bursts, the cycle, stopping, and collisions
// through the pluggable physics query.
#include "RenderTest.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/Random.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace rendertest {
namespace {

using engine::ParticleSystem;

class HitLog : public engine::Component, public engine::ParticleCollisionReceiver {
 public:
  std::vector<std::pair<engine::GameObject*, engine::Vec3>> hits;
  void OnParticleCollision(engine::GameObject& other, engine::Vec3 v) override { hits.push_back({&other, v}); }
};

class ParticleTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    engine::Random::Seed(7);
  }
  void TearDown() override {
    engine::SetParticleCollisionQuery({});
    RenderTest::TearDown();
  }
  ParticleSystem* System(bool play = false) {
    engine::GameObject* go = world.CreateObject("Sparks");
    go->SetActive(false);  // set up before it wakes, as a template would
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = play;
    ps->rateOverTime = 0;
    ps->startLifetime = 1;
    ps->startSpeed = 2;
    ps->loop = false;
    ps->duration = 1;
    go->SetActive(true);
    return ps;
  }
};

TEST_F(ParticleTest, RateAndBurstsEmitWhatTheyPromise) {
  ParticleSystem* ps = System();
  ps->rateOverTime = 30;
  ps->startLifetime = 10;
  ps->bursts = {{0.0f, 5}, {0.5f, 3, 2, 0.1f}};  // 5 at once; 3 at 0.5 s and again at 0.6 s
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  ps->Simulate(0.4f);
  EXPECT_EQ(ps->particleCount(), 5 + 12);
  ps->Simulate(0.6f);  // to the end of the 1-second cycle
  EXPECT_EQ(ps->particleCount(), 5 + 30 + 6);
  EXPECT_FALSE(ps->isEmitting());  // no loop: emission ends with the cycle
  ps->Simulate(1);
  EXPECT_EQ(ps->particleCount(), 5 + 30 + 6);
}

TEST_F(ParticleTest, ParticlesMoveFallAndDie) {
  ParticleSystem* ps = System();
  ps->shape = engine::ParticleShape::Edge;
  ps->radius = 0;  // all from the object, straight up (+y)
  ps->gravityModifier = 1;
  ps->simulationSpace = engine::ParticleSpace::World;
  ps->transform().SetPosition({3, 0, 0});
  ps->Emit(1);
  ps->Simulate(0.5f);
  ASSERT_EQ(ps->particleCount(), 1);
  const auto& p = ps->particles()[0];
  EXPECT_NEAR(p.position.x, 3, 1e-4f);
  EXPECT_NEAR(p.position.y, 2 * 0.5f - 0.5f * 9.81f * 0.25f, 0.1f);  // thrown up, falling back
  // World space: moving the object leaves the particle where it is.
  ps->transform().SetPosition({-3, 0, 0});
  ps->Simulate(0.1f);
  EXPECT_NEAR(ps->particles()[0].position.x, 3, 1e-4f);
  ps->Simulate(0.5f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, StopLetsParticlesFinishUnlessCleared) {
  ParticleSystem* ps = System();
  ps->loop = true;
  ps->rateOverTime = 20;
  engine::GameObject* child = world.CreateObject("Smoke", &ps->transform());
  auto* kid = child->AddComponent<ParticleSystem>();
  kid->playOnAwake = false;
  ps->Play();  // with children
  EXPECT_TRUE(kid->isPlaying());
  ps->Simulate(0.5f);
  int live = ps->particleCount();
  EXPECT_GT(live, 0);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(kid->isPlaying());
  EXPECT_TRUE(ps->IsAlive());
  ps->Simulate(0.2f, false);
  EXPECT_EQ(ps->particleCount(), live);  // no new ones, the old ones live on
  ps->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
  // A system that plays on waking starts by itself.
  EXPECT_TRUE(System(true)->isPlaying());
}

TEST_F(ParticleTest, CollisionsReachTheOwnerAndTheObjectHit) {
  engine::GameObject* wall = world.CreateObject("Wall");
  HitLog* wallLog = wall->AddComponent<HitLog>();
  // The game wires this to the physics circle cast; here a floor at y = -1.
  int queries = 0;
  engine::SetParticleCollisionQuery([&](engine::Vec2 from, engine::Vec2 to, float r, engine::LayerMask mask) {
    ++queries;
    engine::ParticleHit hit;
    if (to.y - r > -1 || !mask.Contains(wall->layer())) return hit;
    hit.hit = true;
    hit.fraction = (from.y - r + 1) / (from.y - to.y);
    hit.point = {engine::Vec2::Lerp(from, to, hit.fraction).x, -1};  // on the floor's surface
    hit.normal = {0, 1};
    hit.object = wall;
    return hit;
  });
  ParticleSystem* ps = System();
  HitLog* own = ps->gameObject().AddComponent<HitLog>();
  ps->shape = engine::ParticleShape::Edge;
  ps->radius = 0;
  ps->startSpeed = 0;
  ps->gravityModifier = 1;
  ps->startLifetime = 5;
  ps->collision = false;
  ps->Emit(3);
  ps->Simulate(1);
  EXPECT_EQ(queries, 0);  // collision off: no queries, particles fall through
  EXPECT_LT(ps->particles()[0].position.y, -2);
  ps->Clear();
  ps->collision = true;
  ps->bounce = 0;
  ps->Emit(3);
  ps->Simulate(1);
  ASSERT_FALSE(own->hits.empty());
  EXPECT_EQ(own->hits[0].first, wall);
  EXPECT_LT(own->hits[0].second.y, 0);  // falling when it hit
  EXPECT_EQ(wallLog->hits.size(), own->hits.size());
  EXPECT_EQ(wallLog->hits[0].first, &ps->gameObject());
  for (const auto& p : ps->particles()) EXPECT_GE(p.position.y, -1.0f - 0.5f);
  // Once per object and step: three particles landing together make one call.
  std::vector<engine::ParticleCollisionEvent> events;
  ps->Clear();
  own->hits.clear();
  ps->transform().SetPosition({0, -0.99f, 0});
  ps->Emit(3);
  ps->Simulate(1.0f / 60);
  EXPECT_EQ(own->hits.size(), 1u);
  EXPECT_EQ(ps->GetCollisionEvents(*wall, events), 3);
  // Layers outside collidesWith are not hit.
  wall->SetLayer(3);
  ps->collidesWith = engine::LayerMask(~(1u << 3));
  own->hits.clear();
  ps->Emit(2);
  ps->Simulate(0.2f);
  EXPECT_TRUE(own->hits.empty());
}

}  // namespace
}  // namespace rendertest
