// A robber's death: what each cause leaves behind and which sound it asks for, the tag rule
// of hazard colliders, and the hazard entries bound in the robber template.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "FinishScene.hpp"
#include "engine/core/Template.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/hazards/ApplyRandomVelocity.hpp"
#include "game/hazards/Explodable.hpp"
#include "game/hazards/IFreezerDirection.hpp"
#include "game/hazards/IStickToBall.hpp"
#include "game/hazards/LaserEffector.hpp"
#include "game/level/finish/FinishingPointBehaviour.hpp"
#include "game/level/robbers/LineFollowerBehaviour.hpp"
#include "game/level/robbers/RobberSlicedPart.hpp"
#include "game/level/robbers/RobberStateManager.hpp"
#include "game/level/rope/PathDrawer.hpp"

namespace finishtest {
namespace {

using engine::Vec2;
using engine::Vec3;
using game::DeathCause;

// What a death leaves, as names of fixture templates' copies ("" for nothing).
struct DeathCase {
  const char* name;
  DeathCause cause;
  // Passed on to the pieces for FALL, CRUSH and TOXIC only; the Cut row gives {2, 2} and still
  // expects randomly thrown pieces.
  Vec2 velocity;
  // False stands for a robber that something holds: the sound is still expected, but no pieces and
  // no burst.
  bool canPush;
  const char* sound;
  const char* piece;  // "Piece(Clone)" bleeding, "PieceClean(Clone)" not, "" none
  const char* trace;  // the trace under each piece
  bool collidersOn;
  const char* burst;      // at the robber
  const char* animation;  // a whole death object
};

// Off the origin, so that something left at a default position cannot pass the position checks.
const Vec2 kAt{3, 1};
// Not zero, so that a death animation which ignores the robber's rotation is told apart from one
// that takes it over.
constexpr float kRobberAngle = 30;

class DeathEffect : public FinishScene, public ::testing::WithParamInterface<DeathCase> {};

// One call of onDead is followed by nearly all checks before the next Step. The robber is then
// marked for removal but still exists, and its pieces have not been moved by physics, so positions
// and velocities are those given at creation.
TEST_P(DeathEffect, LeavesWhatItsCauseAsksFor) {
  const DeathCase& c = GetParam();
  Effects();
  engine::GameObject* robber = Robber(kAt);
  robber->transform().SetRotation(engine::Quat::RotationZ(kRobberAngle));
  Step();
  // The Ref turns false once the object is gone, which the raw pointer cannot show; it is read
  // after the final Step.
  const engine::Ref<engine::GameObject> alive(robber);
  int deaths = 0;
  State(robber).OnRobberDeath.Add([&] {
    ++deaths;
    EXPECT_TRUE(robber->transform().Find("Slot")) << "listeners still find the robber's children";
  });
  FakeDeathAudio& sounds = Sounds(robber);

  State(robber).onDead(c.cause, c.velocity, c.canPush);

  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(sounds.played, c.sound[0] ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
  EXPECT_TRUE(robber->DestroyRequested());

  // Rows without pieces look for "Piece(Clone)" here and "PieceClean(Clone)" below, so both kinds
  // are shown to be absent.
  const std::vector<engine::GameObject*> pieces = Named(c.piece[0] ? c.piece : "Piece(Clone)");
  const std::vector<engine::GameObject*> others =
      Named(std::string(c.piece) == "PieceClean(Clone)" ? "Piece(Clone)" : "PieceClean(Clone)");
  EXPECT_TRUE(others.empty()) << "only one kind of piece";
  if (!c.piece[0]) {
    EXPECT_TRUE(pieces.empty());
  } else {
    ASSERT_EQ(pieces.size(), 2u) << "one piece per sprite of the set";
    const Vec2 sizes[] = {{0.4f, 0.2f}, {0.3f, 0.3f}};  // part_a, part_b in order
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      engine::GameObject* piece = pieces[i];
      SCOPED_TRACE("piece " + std::to_string(i));
      EXPECT_EQ(piece->transform().parent(), nullptr) << "pieces outlive the robber";
      EXPECT_EQ(piece->transform().position(), Vec3(kAt));
      const float angle = piece->transform().eulerAngles().z;
      EXPECT_NEAR(angle, std::round(angle), 1e-3f) << "turned by a whole angle";
      auto* box = piece->GetComponent<engine::BoxCollider2D>();
      EXPECT_EQ(box->size, sizes[i]);
      EXPECT_EQ(box->enabled(), c.collidersOn);
      engine::Transform* trace = piece->transform().Find(c.trace);
      EXPECT_EQ(trace != nullptr, c.trace[0] != '\0') << "trace '" << c.trace << "'";
      // The presence of this component separates the two cases: a piece is expected to have either
      // a random velocity from these ranges or the given one, not both.
      auto* random = piece->GetComponent<game::ApplyRandomVelocity>();
      auto* body = piece->GetComponent<engine::Rigidbody2D>();
      // Only falling, crushing and toxic deaths pass their velocity on to the pieces.
      const bool pushed =
          (c.cause == DeathCause::FALL || c.cause == DeathCause::CRUSH || c.cause == DeathCause::TOXIC) &&
          !(c.velocity == Vec2{0, 0});
      if (!pushed) {
        ASSERT_NE(random, nullptr) << "no given velocity: a random one";
        EXPECT_EQ(random->minVelocity, Vec2(-5, 4));
        EXPECT_EQ(random->maxVelocity, Vec2(5, 8));
        EXPECT_FLOAT_EQ(random->minAngularVelocity, -300);
        EXPECT_FLOAT_EQ(random->maxAngularVelocity, 300);
      } else {
        EXPECT_EQ(random, nullptr);
        // An impulse changes velocity by impulse / mass, so the given vector is divided by the
        // piece's mass; a piece of mass 2 crushed with {4, 0} would move at {2, 0}.
        EXPECT_EQ(body->velocity(), c.velocity / body->simulatedMass()) << "pushed by an impulse";
      }
    }
  }
  for (const char* burst : {"CutBurst(Clone)", "CrushBurst(Clone)", "AcidBurst(Clone)"}) {
    const auto found = Named(burst);
    if (std::string(burst) == c.burst) {
      ASSERT_EQ(found.size(), 1u) << burst;
      EXPECT_EQ(found[0]->transform().position(), Vec3(kAt));
    } else {
      EXPECT_TRUE(found.empty()) << burst;
    }
  }
  for (const char* animation : {"LaserDeath(Clone)", "ElectricDeath(Clone)", "FreezeDeath(Clone)"}) {
    const auto found = Named(animation);
    if (std::string(animation) != c.animation) {
      EXPECT_TRUE(found.empty()) << animation;
      continue;
    }
    ASSERT_EQ(found.size(), 1u) << animation;
    EXPECT_EQ(found[0]->transform().position(), Vec3(kAt));
    const float angle = found[0]->transform().eulerAngles().z;
    // A frozen body is turned by a further random whole number of degrees, so the robber's 30 is
    // taken off before the remainder is compared with its rounded value. The other animations keep
    // the robber's angle as it is.
    if (c.cause == DeathCause::FREEZE) {
      const float turn = angle - kRobberAngle;
      EXPECT_NEAR(turn, std::round(turn), 1e-2f) << "the robber's rotation and a whole random turn";
    } else {
      EXPECT_NEAR(angle, kRobberAngle, 1e-3f);
    }
  }

  Step();
  EXPECT_FALSE(alive) << "the robber is removed at the end of the frame";
}

// CRUSH and TOXIC appear twice, differing in canPush: with false the sound stays, while pieces,
// traces and burst go. FALL and FIRE leave pieces with their colliders off. DEFUALT leaves nothing
// behind but still raises the event and removes the robber.
INSTANTIATE_TEST_SUITE_P(
    Robber, DeathEffect,
    ::testing::Values(
        DeathCase{"Default", DeathCause::DEFUALT, {0, 0}, true, "", "", "", true, "", ""},
        DeathCase{"Fall", DeathCause::FALL, {0, -3}, true, "", "PieceClean(Clone)", "", false, "", ""},
        DeathCase{"Cut",
                  DeathCause::CUT,
                  {2, 2},
                  true,
                  "juicy",
                  "Piece(Clone)",
                  "CutTrace(Clone)",
                  true,
                  "CutBurst(Clone)",
                  ""},
        DeathCase{"Fire", DeathCause::FIRE, {0, 0}, true, "juicy", "Piece(Clone)", "FireTrace(Clone)", false, "", ""},
        DeathCase{"Crush",
                  DeathCause::CRUSH,
                  {4, 0},
                  true,
                  "juicy",
                  "Piece(Clone)",
                  "CrushTrace(Clone)",
                  true,
                  "CrushBurst(Clone)",
                  ""},
        DeathCase{"CrushHeldByBall", DeathCause::CRUSH, {4, 0}, false, "juicy", "", "", true, "", ""},
        DeathCase{"Laser", DeathCause::LASER, {0, 0}, true, "laser", "", "", true, "", "LaserDeath(Clone)"},
        DeathCase{
            "Electric", DeathCause::ELECTRIC_SHOCK, {0, 0}, true, "taser", "", "", true, "", "ElectricDeath(Clone)"},
        DeathCase{"Freeze", DeathCause::FREEZE, {0, 0}, true, "freeze", "", "", true, "", "FreezeDeath(Clone)"},
        DeathCase{"Toxic",
                  DeathCause::TOXIC,
                  {0, 2},
                  true,
                  "acid",
                  "PieceClean(Clone)",
                  "AcidTrace(Clone)",
                  true,
                  "AcidBurst(Clone)",
                  ""},
        DeathCase{"ToxicHeld", DeathCause::TOXIC, {0, 2}, false, "acid", "", "", true, "", ""},
        DeathCase{"Cactus",
                  DeathCause::CACTUS,
                  {0, 0},
                  true,
                  "cactus",
                  "PieceClean(Clone)",
                  "CactusTrace(Clone)",
                  true,
                  "",
                  ""},
        DeathCase{
            "Spike", DeathCause::SPIKE, {0, 0}, true, "spike", "Piece(Clone)", "SpikeTrace(Clone)", true, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the tag rule

struct TagCase {
  // To kill, it must match the name of a DeathCause member exactly, including case and the
  // spelling DEFUALT.
  const char* tag;
  bool trigger;
  bool dies;
  const char* sound;
};

class TagRule : public FinishScene, public ::testing::WithParamInterface<TagCase> {};

TEST_P(TagRule, SolidContactWithADeathCauseTagKills) {
  const TagCase& c = GetParam();
  Effects();
  TaggedBox(c.tag, {3, 0}, {1, 1}, c.trigger);
  engine::GameObject* robber = Robber({0, 0});
  Step();
  const engine::Ref<engine::GameObject> alive(robber);
  FakeDeathAudio& sounds = Sounds(robber);
  int deaths = 0;
  State(robber).OnRobberDeath.Add([&] {
    ++deaths;
    // The fake audio is reached through the robber, which is gone after the steps below, so its
    // record is checked inside the event. That also requires the sound to be asked for before the
    // event is raised.
    EXPECT_EQ(sounds.played, c.sound[0] ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
  });

  // The robber starts three units away and is moved onto the box only after the listener is
  // attached, so no contact can happen unobserved.
  robber->transform().SetPosition({3, 0});
  Step(3);
  EXPECT_EQ(deaths, c.dies ? 1 : 0);
  EXPECT_EQ(static_cast<bool>(alive), !c.dies);
}

INSTANTIATE_TEST_SUITE_P(Hazard, TagRule,
                         ::testing::Values(TagCase{"SPIKE", false, true, "spike"}, TagCase{"CUT", false, true, "juicy"},
                                           TagCase{"DEFUALT", false, true, ""}, TagCase{"SPIKE", true, false, ""},
                                           TagCase{"spike", false, false, ""}, TagCase{"Obstacle", false, false, ""},
                                           TagCase{"Untagged", false, false, ""}),
                         [](const auto& info) {
                           // SPIKE occurs as solid and as trigger; the suffix keeps the two test
                           // names distinct, as GoogleTest requires.
                           return std::string(info.param.tag) + (info.param.trigger ? "Trigger" : "Solid");
                         });

TEST_F(FinishScene, HarmlessTagIsLoggedByName) {
  std::vector<std::string> info;
  engine::Log::SetMinimumLevel(engine::LogLevel::Info);
  engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { info.emplace_back(line); });
  TaggedBox("Obstacle", {3, 0}, {1, 1});
  engine::GameObject* robber = Robber({0, 0});
  auto alive = [](const engine::Ref<engine::GameObject>& r) { return static_cast<bool>(r); };
  const engine::Ref<engine::GameObject> ref(robber);
  Step();
  robber->transform().SetPosition({3, 0});
  Step(2);
  // The sink captures the local vector by reference, so it has to be taken out before the function
  // returns; doing it ahead of the expectations keeps that independent of their results.
  engine::Log::SetSink({});
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  EXPECT_NE(std::find(info.begin(), info.end(), "TAG: Obstacle nie nalezy do DeathCause"), info.end());
  EXPECT_TRUE(alive(ref));
}

TEST_F(FinishScene, CrushingContactPushesThePiecesWithItsVelocity) {
  // A crushing contact passes the contact's relative velocity to the pieces.
  Effects();
  TaggedBox("CRUSH", {3, 0}, {1, 1});
  engine::GameObject* robber = Robber({1, 0});
  auto* body = robber->GetComponent<engine::Rigidbody2D>();
  Step();
  // The robber is driven into the box instead of being placed on it, since a contact without
  // relative velocity would count as no given push and yield random pieces. At 0.02 s per frame,
  // ten frames allow 4 units, more than the 1.5 to the box's near side at 2.5.
  body->SetVelocity({20, 0});
  Step(10);
  const std::vector<engine::GameObject*> pieces = Named("Piece(Clone)");
  ASSERT_EQ(pieces.size(), 2u);
  for (engine::GameObject* piece : pieces)
    EXPECT_EQ(piece->GetComponent<game::ApplyRandomVelocity>(), nullptr) << "the contact's velocity pushes it";
}

// A wrecking ball that holds every robber it meets.
class HoldingBall : public engine::Component, public game::IStickToBall {
 public:
  std::vector<Vec2> hits;
  // False means that the ball keeps the robber, which leads to a crushing death without pieces.
  // The recorded points show how often and where the ball was asked.
  bool StickRobberToBall(Vec2 hit) override {
    hits.push_back(hit);
    return false;
  }
};

class PushingFreezer : public engine::Component, public game::IFreezerDirection {
 public:
  mutable int asked = 0;
  Vec2 getDirection() const override {
    ++asked;
    return {0, 6};
  }
};

TEST_F(FinishScene, BallHoldingTheRobberLeavesNoCrushedPieces) {
  Effects();
  engine::GameObject* ball = world().CreateObject("Ball");
  ball->SetTag("CRUSH");
  ball->transform().SetPosition({3, 0});
  ball->AddComponent<engine::Rigidbody2D>()->gravityScale = 0;
  ball->AddComponent<engine::CircleCollider2D>()->radius = 0.5f;
  // The holder sits on a child of the tagged ball, so the search for IStickToBall has to go down
  // through the children.
  auto* holder = world().CreateObject("Chain", &ball->transform())->AddComponent<HoldingBall>();
  engine::GameObject* robber = Robber({0, 0});
  std::vector<std::string> played;
  State(robber).OnRobberDeath.Add([&] { played = Sounds(robber).played; });
  Step();
  // The ball's near side is at 3 - 0.5 = 2.5, so a robber centred at 2.4 overlaps it and the
  // contact lies a little inside, around 2.6.
  robber->transform().SetPosition({2.4f, 0});
  Step(2);
  ASSERT_EQ(holder->hits.size(), 1u) << "the ball below the body decides";
  EXPECT_NEAR(holder->hits[0].x, 2.6f, 0.15f) << "with the first contact point";
  EXPECT_EQ(played, std::vector<std::string>{"juicy"});
  EXPECT_TRUE(Named("Piece(Clone)").empty());
  EXPECT_TRUE(Named("CrushBurst(Clone)").empty());
}

TEST_F(FinishScene, FreezerTagAsksTheFreezerForItsPush) {
  engine::GameObject* freezer = world().CreateObject("Freezer");
  auto* push = freezer->AddComponent<PushingFreezer>();
  engine::GameObject* blast = TaggedBox("FREEZE", {3, 0}, {1, 1});
  // Here the interface is above the collider: the tagged box is a child of the freezer, so the
  // search has to go up to the parent. Effects() is not called, so the frozen figure has to appear
  // without it.
  blast->transform().SetParent(&freezer->transform());
  engine::GameObject* robber = Robber({0, 0});
  std::vector<std::string> played;
  State(robber).OnRobberDeath.Add([&] { played = Sounds(robber).played; });
  Step();
  robber->transform().SetPosition({3, 0});
  Step(2);
  EXPECT_EQ(push->asked, 1);
  EXPECT_EQ(played, std::vector<std::string>{"freeze"});
  EXPECT_EQ(Named("FreezeDeath(Clone)").size(), 1u);
}

TEST_F(FinishScene, SlidingRobberDiesOnASpikeAndNeverArrives) {
  Level(1, 1, 1, 1);
  StartPlatform(0);
  game::FinishingPointBehaviour& finish = FinishPlatform({10, 0});
  Effects();
  TaggedBox("SPIKE", {5, 0}, {0.5f, 2});
  engine::GameObject* robber = Robber({0, 0});  // on the rope before the first frame
  game::PathDrawer& rope = Rope({{0, 0}, {10, 0}});
  Vec2 diedAt{-1, -1};
  State(robber).OnRobberDeath.Add([&] { diedAt = robber->transform().position().xy(); });
  Follower(robber).Initialize(&rope, 5);
  const engine::Ref<engine::GameObject> alive(robber);

  Step(150);  // 3 s: long enough to slide the whole rope twice
  EXPECT_FALSE(alive);
  // The spike is 0.5 wide, so its near side is at 4.75; the robber's front meets it while its
  // centre is about 0.3 behind.
  EXPECT_NEAR(diedAt.x, 4.45f, 0.15f) << "it dies where it meets the spike";
  EXPECT_EQ(finish.RobbersGathered, 0);
  ASSERT_EQ(outcomes_.lost.size(), 1u) << "the empty rope ends the run";
  EXPECT_EQ(outcomes_.lost[0], 0);
  EXPECT_EQ(Named("Piece(Clone)").size(), 2u);
}

TEST_F(FinishScene, SlidingRobberPassesThroughATriggerWithADeathTag) {
  Level(1, 1, 1, 1);
  StartPlatform(0);
  game::FinishingPointBehaviour& finish = FinishPlatform({10, 0});
  TaggedBox("SPIKE", {5, 0}, {0.5f, 2}, true);
  engine::GameObject* robber = Robber({0, 0});
  game::PathDrawer& rope = Rope({{0, 0}, {10, 0}});
  Follower(robber).Initialize(&rope, 5);
  Step(150);
  EXPECT_EQ(finish.RobbersGathered, 1);
  ASSERT_EQ(outcomes_.completed.size(), 1u);
  // One arrival reaches all three thresholds of 1 at once, hence three stars.
  EXPECT_EQ(outcomes_.completed[0].score, 3);
}

TEST_F(FinishScene, HazardEntriesReachTheRobberThroughTemplateBindings) {
  Effects();
  engine::GameObject* burnt = Robber({0, 0});
  engine::GameObject* lasered = Robber({0, 3});
  Step();
  // The call leads to the robber's death only through the binding in its template. No frame
  // follows, so the dead robber still exists when its sounds are read.
  burnt->GetComponent<game::Explodable>()->Explode();
  EXPECT_EQ(Sounds(burnt).played, std::vector<std::string>{"juicy"});
  EXPECT_EQ(Named("Piece(Clone)").size(), 2u) << "an explosion burns: FIRE pieces";
  EXPECT_EQ(Named("FireTrace(Clone)").size(), 2u);

  lasered->GetComponent<game::LaserEffector>()->OnLaserEnter(false);
  EXPECT_EQ(Sounds(lasered).played, std::vector<std::string>{"laser"});
  EXPECT_EQ(Named("LaserDeath(Clone)").size(), 1u);

  engine::GameObject* soaked = Robber({0, -3});
  State(soaked).onToxicEnter({1, 2});
  EXPECT_EQ(Sounds(soaked).played, std::vector<std::string>{"acid"});
  EXPECT_EQ(Named("AcidBurst(Clone)").size(), 1u);
}

TEST_F(FinishScene, AOneOffBurstIsRemovedWhenItsParticlesHaveDied) {
  Effects();
  engine::GameObject* robber = Robber({0, 0});
  Step();
  State(robber).onDead(DeathCause::CUT, {0, 0}, true);
  EXPECT_EQ(Named("CutBurst(Clone)").size(), 1u);
  // The fixture burst: 0.5 s of emission, particles of the default 5 s lifetime.
  Step(static_cast<int>(5.4f / kFrame));
  EXPECT_EQ(Named("CutBurst(Clone)").size(), 1u) << "still showing its last particles";
  // The burst can last 0.5 + 5 = 5.5 s. The first wait ends at about 5.4 s, just inside that, and
  // this one at about 5.8 s, just past it.
  Step(static_cast<int>(0.4f / kFrame));
  EXPECT_TRUE(Named("CutBurst(Clone)").empty());
}

TEST_F(FinishScene, DeathWithoutEffectsManagerStillRemovesTheRobber) {
  engine::GameObject* robber = Robber({0, 0});
  const engine::Ref<engine::GameObject> alive(robber);
  int deaths = 0;
  State(robber).OnRobberDeath.Add([&] { ++deaths; });
  // Without Effects() there is no particles manager: the lack is logged, but the event and the
  // removal must not depend on it.
  State(robber).onDead(DeathCause::CUT, {0, 0}, true);
  Step();
  EXPECT_FALSE(alive);
  EXPECT_EQ(deaths, 1);
  ASSERT_FALSE(log_.empty());
  EXPECT_NE(log_.back().find("no RobberParticlesManager"), std::string::npos) << log_.back();
}

TEST_F(FinishScene, PieceBleedsOnlyOnAHardHit) {
  Effects();
  engine::GameObject* robber = Robber({0, 5});
  State(robber).onDead(DeathCause::SPIKE, {0, 0}, true);
  Step();
  std::vector<engine::GameObject*> pieces = Named("Piece(Clone)");
  ASSERT_EQ(pieces.size(), 2u);
  auto* part = pieces[0]->GetComponent<game::RobberSlicedPart>();
  auto* blood = part->bloodParticles.get();
  ASSERT_NE(blood, nullptr);
  blood->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);  // the pieces may have met already
  ASSERT_FALSE(blood->isPlaying());
  engine::Collision2D soft;
  soft.relativeVelocity = {1, 1};  // below the threshold of 2
  // The callback is called directly with no frame in between, so no real contact can start the
  // particles. The length counts: {1, 1} is about 1.41 and stays below 2, while {0, -3} has length
  // 3 and passes, though its y is negative.
  part->OnCollisionEnter2D(soft);
  EXPECT_FALSE(blood->isPlaying());
  engine::Collision2D hard;
  hard.relativeVelocity = {0, -3};
  part->OnCollisionEnter2D(hard);
  EXPECT_TRUE(blood->isPlaying());
}

}  // namespace
}  // namespace finishtest

namespace finishtest {
namespace {

// `setting` is the raw JSON put in as the value of CutDeathSprites, `says` a fragment that the
// error must contain.
struct BrokenSprites {
  const char* setting;
  const char* says;
};

class DeathSpritesSetting : public FinishScene, public ::testing::WithParamInterface<BrokenSprites> {};

TEST_P(DeathSpritesSetting, BrokenEntryIsReportedWithItsPlace) {
  // The setting is spliced in unquoted, so it must itself be valid JSON; otherwise the text would
  // fail as JSON and not for its sprite entry.
  const std::string text =
      std::string(R"({"name": "Robber", "components": [{"type": "RobberStateManager", "CutDeathSprites": )") +
      GetParam().setting + "}]}";
  try {
    const auto parsed = engine::Template::Parse(text, "BrokenRobber", "templates/BrokenRobber.json");
    engine::BuildFromTemplateOrThrow(world(), *parsed, nullptr);
    // Reached only when nothing was thrown. Exceptions of other types are not caught here and fail
    // the test through GoogleTest.
    FAIL() << "a broken sprite set was accepted";
  } catch (const engine::ContentError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
    EXPECT_NE(message.find("CutDeathSprites"), std::string::npos) << message;
  }
}

// The rows break one thing at a time: the cause in the wrong case, a wrong key in place of
// spriteSet, a sprite name that does not exist, and an array where an object belongs.
INSTANTIATE_TEST_SUITE_P(
    Robber, DeathSpritesSetting,
    ::testing::Values(BrokenSprites{R"({"cause": "Cut", "SetLists": []})", "\"CUT\""},
                      BrokenSprites{R"({"cause": "CUT", "SetLists": [{"sprites": ["part_a"]}]})", "'sprites'"},
                      BrokenSprites{R"({"cause": "CUT", "SetLists": [{"spriteSet": ["no_such_sprite"]}]})",
                                    "no_such_sprite"},
                      BrokenSprites{R"(["part_a"])", "death sprite set"}));

}  // namespace
}  // namespace finishtest
