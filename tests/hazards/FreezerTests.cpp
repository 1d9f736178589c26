// The freezer's jet, the frozen robbers it pushes and the shards they break into.
#include <gtest/gtest.h>

#include <vector>

#include "FinishScene.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/hazards/freezer/Freezer.hpp"
#include "game/hazards/freezer/FrozenDude.hpp"
#include "game/hazards/freezer/FrozenShard.hpp"
#include "game/level/robbers/RobberStateManager.hpp"

namespace finishtest {
namespace {

using engine::Vec2;
using engine::Vec3;

// Runs freezers in small physics scenes: a jet kills robbers in front of its nozzle, leaving a
// frozen body for each, and pushes bodies that are already frozen until a hard hit breaks them
// into shards. The fixture builds nozzles and frozen bodies while they are inactive, then wakes
// them complete. A test advances the world in steps of 0.02 s and reads the outcome from component
// state, from objects found by name and from Refs, which turn false once their object is
// destroyed.
constexpr int kObstaclesLayer = 8;

class Freezers : public FinishScene {
 protected:
  // A nozzle at `at` blowing along its up direction turned by `degrees`, its body tagged FREEZE.
  game::Freezer& Nozzle(Vec2 at, float degrees, float size, float power = 1) {
    engine::GameObject* o = world().CreateObject("Freezer");
    o->SetTag("FREEZE");
    o->SetLayer(kHazardsLayer);
    o->transform().SetPosition(at);
    o->transform().SetEulerAngles({0, 0, degrees});
    // Switched off while the components are added, so that the freezer wakes with its final size
    // and power instead of the defaults.
    o->SetActive(false);
    o->AddComponent<engine::BoxCollider2D>()->size = {1, 0.5f};
    auto* freezer = o->AddComponent<game::Freezer>();
    freezer->size = size;
    freezer->powerModifier = power;
    o->SetActive(true);
    return *freezer;
  }
  // A frozen body without gravity, three shards held to it and a picture of the whole.
  game::FrozenDude& Frozen(Vec2 at, float shardLifetime = 0.5f) {
    engine::GameObject* o = world().CreateObject("Frozen");
    o->SetLayer(game::FrozenDude::kUnshatteringLayer);
    o->transform().SetPosition(at);
    o->SetActive(false);
    auto* body = o->AddComponent<engine::Rigidbody2D>();
    // Without gravity, sideways speed comes from the jet or the test alone, and vertical speed
    // should stay near zero.
    body->gravityScale = 0;
    o->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
    auto* dude = o->AddComponent<game::FrozenDude>();
    dude->FreezeExplosionParticles = engine::TemplateRef("CrushBurst");
    engine::GameObject* picture = world().CreateObject("Picture", &o->transform());
    dude->wholePicture = picture;
    // Each place is off the centre, so every shard has a clear outward direction for the shatter
    // test to compare with its velocity.
    const Vec2 places[] = {{0, 0.3f}, {0.3f, -0.2f}, {-0.3f, -0.2f}};
    for (Vec2 p : places) {
      engine::GameObject* s = world().CreateObject("Shard", &o->transform());
      s->SetLayer(kHazardsLayer + 1);  // the robber parts' layer
      s->transform().SetLocalPosition(p);
      auto* shardBody = s->AddComponent<engine::Rigidbody2D>();
      shardBody->gravityScale = 0;
      shardBody->mass = 0.1f;
      s->AddComponent<engine::CapsuleCollider2D>()->size = {0.2f, 0.4f};
      // The joint ties the shard to the parent's body; shattering is expected to disable this
      // joint, not to remove it.
      s->AddComponent<engine::FixedJoint2D>()->connectedBody = body;
      s->AddComponent<game::FrozenShard>()->lifetime = shardLifetime;
    }
    // Woken last, when the picture and all three shards are already in place.
    o->SetActive(true);
    return *dude;
  }
  // Searches the children afresh on each call. The pointers are good only until those shards are
  // destroyed, so don't keep them across steps.
  std::vector<game::FrozenShard*> Shards(game::FrozenDude& dude) {
    return dude.GetComponentsInChildren<game::FrozenShard>();
  }
};

TEST_F(Freezers, JetFreezesRobbersWithinItsReach) {
  Effects();
  // The jet blows up from (0, 0) over 4 units; each fixture robber is a circle of radius 0.3.
  Nozzle({0, 0}, 0, 4);
  struct Case {
    Vec2 at;
    bool dies;
  };
  // With a radius of 0.3, the robber at y = 4.5 starts at 4.2 and still dies, while the one at 5.3
  // starts at 5.0 and lives. Sideways, 1.1 reaches in to 0.8 and dies, and 1.5 reaches in to 1.2
  // and lives. The last case lies behind the nozzle.
  const Case cases[] = {{{0, 3.5f}, true},  {{0, 4.5f}, true},  {{0, 5.3f}, false}, {{1.1f, 2}, true},
                        {{-1.1f, 2}, true}, {{1.5f, 2}, false}, {{0, -1.5f}, false}};
  std::vector<engine::Ref<engine::GameObject>> robbers;
  std::vector<std::vector<std::string>> sounds(std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    engine::GameObject* robber = Robber(cases[i].at);
    // The sounds are copied during the death event because the robber that holds them is gone when
    // the checks run. The outer vector has its full size already, so index i is valid.
    State(robber).OnRobberDeath.Add([this, robber, &sounds, i] { sounds[i] = Sounds(robber).played; });
    robbers.emplace_back(robber);
  }
  Step(3);
  int frozen = 0;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(!robbers[i], cases[i].dies) << cases[i].at.x << ", " << cases[i].at.y;
    if (cases[i].dies) {
      EXPECT_EQ(sounds[i], std::vector<std::string>{"freeze"});
      ++frozen;
    }
  }
  EXPECT_EQ(Named("FreezeDeath(Clone)").size(), static_cast<std::size_t>(frozen)) << "one frozen body each";
}

TEST_F(Freezers, FiveRobbersAStepAtMost) {
  Nozzle({0, 0}, -90, 8);  // blowing right
  std::vector<engine::Ref<engine::GameObject>> robbers;
  // Robbers stand at x = 1 to 7, all inside the 8 units of the jet, so the limit per step decides
  // who is left, not the reach.
  for (int i = 0; i < 7; ++i) robbers.emplace_back(Robber({1.0f + static_cast<float>(i), 0}));
  auto alive = [&] {
    int n = 0;
    // A robber marked for destruction may still exist, so it is counted as dead here too.
    for (auto& r : robbers) n += r && !r->DestroyRequested();
    return n;
  };
  // Seven less five leaves two, those at x = 6 and 7; the next step takes both.
  Step();
  EXPECT_EQ(alive(), 2) << "the nearest five, the one at the nozzle too";
  EXPECT_TRUE(robbers[5] && robbers[6]);
  Step();
  EXPECT_EQ(alive(), 0);
}

TEST_F(Freezers, DirectionFollowsTheNozzle) {
  struct Case {
    float degrees, power;
    Vec2 direction;
  };
  // The result is the up direction, turned and then scaled by the power: 90 degrees turns (0, 1)
  // into (-1, 0), and power 2 makes it (-2, 0).
  for (const Case& c : {Case{0, 1, {0, 1}}, Case{90, 2, {-2, 0}}, Case{-90, 3, {3, 0}}, Case{180, 0.5f, {0, -0.5f}}}) {
    game::Freezer& freezer = Nozzle({2, 3}, c.degrees, 5, c.power);
    Step();
    EXPECT_NEAR(freezer.getDirection().x, c.direction.x, 1e-4f) << c.degrees;
    EXPECT_NEAR(freezer.getDirection().y, c.direction.y, 1e-4f) << c.degrees;
  }
}

TEST_F(Freezers, MistLastsAsLongAsTheJetIsLong) {
  game::Freezer& freezer = Nozzle({0, 0}, 0, 5);
  engine::GameObject* mist = world().CreateObject("Mist", &freezer.transform());
  mist->SetActive(false);
  auto* particles = mist->AddComponent<engine::ParticleSystem>();
  particles->playOnAwake = false;
  mist->SetActive(true);
  Step();
  // The lifetime is 0.6 s per unit of length: 5 units give 3.0 s, and 2 units give 1.2 s.
  EXPECT_FLOAT_EQ(particles->startLifetime.max, 3.0f);
  freezer.size = 2;
  Step();
  EXPECT_FLOAT_EQ(particles->startLifetime.min, 1.2f) << "a changed length shows at once";
  // The box keeps its width of 1, takes the jet's length of 2 as its height and moves up by half
  // of that, so it begins at the nozzle.
  freezer.UpdateFreezerCollider();
  auto* box = freezer.GetComponent<engine::BoxCollider2D>();
  EXPECT_EQ(box->size, Vec2(1, 2));
  EXPECT_EQ(box->offset, Vec2(0, 1));
}

TEST_F(Freezers, JetPushesAFrozenBodyIntoTheWallWhereItShatters) {
  Nozzle({0, 0}, -90, 10, 4);  // blowing right
  game::FrozenDude& dude = Frozen({2, 0});
  // The wall's near face is at x = 6.5, within the jet's 10 units, so the push lasts all the way
  // there.
  engine::GameObject* wall = TaggedBox("Obstacle", {7, 0}, {1, 6});
  wall->SetLayer(kObstaclesLayer);
  const engine::Ref<engine::GameObject> alive(&dude.gameObject());
  const engine::Ref<engine::GameObject> picture(dude.wholePicture.get());

  Step(10);
  const float speed = dude.rig->velocity().x;
  EXPECT_GT(speed, 0.5f) << "pushed along the jet";
  EXPECT_NEAR(dude.rig->velocity().y, 0, 1e-3f);
  Step(10);
  // A single kick would leave the speed unchanged; growth between steps 10 and 20 shows that the
  // push is repeated.
  EXPECT_GT(dude.rig->velocity().x, speed * 1.5f) << "every step";
  EXPECT_FALSE(dude.shattered());

  // Bounded at 200 steps, 4 s, so a body that never breaks fails the test instead of hanging it.
  for (int i = 0; i < 200 && !dude.shattered(); ++i) Step();
  ASSERT_TRUE(dude.shattered());
  EXPECT_LT(dude.transform().position().x, 6.6f) << "at the wall";
  Step();
  EXPECT_FALSE(picture) << "the whole picture goes";
  EXPECT_EQ(Named("CrushBurst(Clone)").size(), 1u) << "the shatter effect";
  for (game::FrozenShard* shard : Shards(dude)) {
    EXPECT_TRUE(shard->disconnected());
    EXPECT_FALSE(shard->GetComponent<engine::FixedJoint2D>()->enabled());
    EXPECT_TRUE(shard->GetComponent<engine::CapsuleCollider2D>()->enabled());
    const Vec2 out = shard->transform().position().xy() - dude.transform().position().xy();
    const Vec2 v = shard->GetComponent<engine::Rigidbody2D>()->velocity();
    // The body's own velocity is subtracted first, leaving the motion the shard gained by the
    // break.
    EXPECT_GT(Vec2::Dot(out, v - dude.rig->velocity()), 0) << "flying outward";
  }
  EXPECT_FALSE(dude.GetComponent<engine::BoxCollider2D>()->enabled());

  Step(25);  // the shards' lifetime of 0.5 s is over
  EXPECT_TRUE(Named("Shard").empty());
  Step(2);
  EXPECT_FALSE(alive) << "nothing left of it";
}

TEST_F(Freezers, FreezerBodyAndFrozenNeighboursPushWithoutShattering) {
  struct Case {
    const char* what;
    std::string tag;
    int layer;
    bool shatters;
  };
  const Case cases[] = {{"a freezer", "FREEZE", kHazardsLayer, false},
                        {"another frozen body", "Untagged", game::FrozenDude::kUnshatteringLayer, false},
                        {"a wall", "Untagged", kObstaclesLayer, true}};
  float x = 0;
  for (const Case& c : cases) {
    game::FrozenDude& dude = Frozen({x, 0});
    if (c.tag == "FREEZE") {
      game::Freezer& nozzle = Nozzle({x + 1.2f, 0}, 90, 0.1f, 3);  // blowing left, away from the body
      nozzle.transform().SetPosition({x + 1.2f, 0});
    } else {
      engine::GameObject* other = TaggedBox(c.tag, {x + 1.2f, 0}, {0.5f, 0.5f});
      other->SetLayer(c.layer);
    }
    Step();
    // The box neighbours begin 0.45 beyond the body's edge. At speed 3 the body covers 0.6 in ten
    // steps, enough to touch them.
    dude.rig->SetVelocity({3, 0});
    Step(10);
    EXPECT_EQ(dude.shattered(), c.shatters) << c.what;
    if (c.tag == "FREEZE") {
      EXPECT_LT(dude.rig->velocity().x, 3.0f) << "pushed back along the jet";
    }
    // Earlier bodies and neighbours stay in the world, so the next case is set up 20 units further
    // on.
    x += 20;
  }
}

TEST_F(Freezers, FrozenBodyWithoutShardsGoesAway) {
  game::FrozenDude& dude = Frozen({0, 0}, 0);
  const engine::Ref<engine::GameObject> alive(&dude.gameObject());
  // Broken by a direct call, with no collision. The 30 steps that follow last 0.6 s, longer than
  // the fixture's default lifetime of 0.5 s.
  dude.Shatter();
  Step(30);
  EXPECT_TRUE(alive) << "shards without a lifetime stay until they leave the view";
  for (game::FrozenShard* shard : Shards(dude)) engine::Destroy(&shard->gameObject());
  Step(2);  // the shards go at the end of the frame, the body in the next
  EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace finishtest
