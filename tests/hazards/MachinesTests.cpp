// Crushers, toxic pipes and electric walls: their cycles, whom they kill and how.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "FinishScene.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/hazards/machines/CrusherBehaviour.hpp"
#include "game/hazards/machines/CrusherPartciles.hpp"
#include "game/hazards/machines/ElectricWall.hpp"
#include "game/hazards/machines/ElectricWallSegment.hpp"
#include "game/hazards/machines/ToxicPipe.hpp"
#include "game/level/robbers/RobberStateManager.hpp"

namespace finishtest {
namespace {

using engine::Vec2;
using engine::Vec3;

// ---------------------------------------------------------------- crushers

struct CrusherTimes {
  bool enableOnStart = false;
  // Lengthens only the first wait. With inActiveTime 1.5 and startInterval 2, a crusher that
  // starts in first moves at 3.5 s, while its later waits last the plain 1.5 s.
  float startInterval = 0;
  float activeTime = 1;
  float inActiveTime = 1.5f;
  float movingTime = 0.5f;
  // Distance in units that the head covers between Extension() 0 and 1. The piston sprite grows by
  // the same amount.
  float size = 2;
};

// Builds crushers piece by piece instead of loading a template, so a test controls their geometry
// and times. Pipes and Walls derive from it; Walls also relies on DeathSounds() and RunTo().
class Machines : public FinishScene {
 protected:
  // A crusher at `at`, turned by `degrees` (90: it slams downwards), its head 1 unit in front
  // of it along its -x axis: a kinematic box of 1 x 2 tagged CRUSH.
  game::CrusherBehaviour& Crusher(Vec2 at, float degrees, const CrusherTimes& times) {
    engine::GameObject* root = world().CreateObject("Crusher");
    root->transform().SetPosition(at);
    root->transform().SetEulerAngles({0, 0, degrees});
    engine::GameObject* piston = world().CreateObject("Piston", &root->transform());
    auto* pistonSprite = piston->AddComponent<engine::SpriteRenderer>();
    pistonSprite->drawMode = engine::SpriteDrawMode::Sliced;
    pistonSprite->size = {0.5f, 0.4f};
    engine::GameObject* head = world().CreateObject("Head", &root->transform());
    head->SetTag("CRUSH");
    head->SetLayer(kHazardsLayer);
    // The offset is local, so the root's turn decides where the head rests. For a root at (0, 5)
    // turned 90 degrees, local (-1, 0) becomes (0, -1) and the head waits at (0, 4).
    head->transform().SetLocalPosition({-1, 0, 0});
    auto* body = head->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    // Size is local too: turned by 90 degrees the box is 2 wide and 1 high, reaching 1 unit to
    // either side of the head's centre and 0.5 above and below it.
    head->AddComponent<engine::BoxCollider2D>()->SetSize({1, 2});
    auto* crusher = root->AddComponent<game::CrusherBehaviour>();
    crusher->PistonSR = pistonSprite;
    crusher->HeadRB = body;
    // The settings are filled in after the component is added but before the first Step(), so they
    // are in place when the first frame runs.
    crusher->enableOnStart = times.enableOnStart;
    crusher->startInterval = times.startInterval;
    crusher->activeTime = times.activeTime;
    crusher->inActiveTime = times.inActiveTime;
    crusher->movingTime = times.movingTime;
    crusher->size = times.size;
    return *crusher;
  }

  // The slap pictures and the slam-face cast of a crusher made by Crusher().
  game::CrusherPartciles& Slaps(game::CrusherBehaviour& crusher) {
    auto* slaps = crusher.gameObject().AddComponent<game::CrusherPartciles>();
    slaps->crusher = &crusher;
    for (const char* name : {"Upper", "Lower"}) {
      engine::GameObject* o = world().CreateObject(name, &crusher.transform());
      auto* sprite = o->AddComponent<engine::SpriteRenderer>();
      (std::string(name) == "Upper" ? slaps->upperSlap : slaps->lowerSlap) = sprite;
    }
    // Needs the BoxCollider2D that Crusher() puts on the head. A crusher built in another way must
    // have one there as well.
    slaps->castCollider = crusher.HeadRB->gameObject().GetComponent<engine::BoxCollider2D>();
    // Crusher() puts its heads on this same layer, which is how the cast of one crusher can find
    // the head of another that faces it.
    slaps->castLayer = engine::LayerMask::Of(kHazardsLayer);
    return *slaps;
  }

  // The death sounds the robber asks for, kept past its removal.
  std::shared_ptr<std::vector<std::string>> DeathSounds(engine::GameObject* robber) {
    // Owned jointly by the caller and the death callback, so it outlives the robber. It stays
    // empty when the robber never dies, and a test can compare it without caring which of the two
    // happened.
    auto heard = std::make_shared<std::vector<std::string>>();
    FakeDeathAudio* sounds = &Sounds(robber);
    // Copies the list at the moment of death, while the audio component still exists. The raw
    // pointer is read only inside this callback; a sound played after the callback has run would
    // not be in the copy.
    State(robber).OnRobberDeath.Add([heard, sounds] { *heard = sounds->played; });
    return heard;
  }

  // Steps until `seconds` of game time have passed since the scene began.
  void RunTo(double seconds) {
    while (Now() < seconds - kFrame / 2) Step();
  }
};

// The x scale serves as the visibility measure: 0 means no slap is showing. Only the upper sprite
// is read, so the lower one is not covered by tests that use this.
float SlapShown(const game::CrusherPartciles& slaps) { return slaps.upperSlap->transform().localScale().x; }

// Traces one full cycle. Starting in: out begins at 1.5 + 2 = 3.5 s, slam at 4.0, back from 5.0 to
// 5.5, out again from 7.0, slam at 7.5. Starting out: back begins at 1 + 2 = 3.0 s, the head is in
// at 3.5, leaves at 5.0 and slams at 5.5.
TEST_F(Machines, CrusherWaitsHoldsAndMovesOnItsTimes) {
  struct Case {
    const char* name;
    bool enableOnStart;
    // (time, extension) samples, then the times CrusherActivated is raised by 9 s
    std::vector<std::pair<double, float>> extension;
    // A crusher that starts out raises no slam for that, so the second case expects its first one
    // at 5.5 s. Its next is nominally due at 9.0 s, the very end of the run, and is left out
    // because the frames lost between waits and moves push it later.
    std::vector<double> slams;
  };
  // activeTime 1, inActiveTime 1.5, movingTime 0.5, startInterval 2
  const Case cases[] = {
      {"starting in: waits inActiveTime + 2 s, then slams when out",
       false,
       {{3.4, 0}, {3.75, 0.5f}, {4.5, 1}, {5.25, 0.5f}, {6.0, 0}, {7.3, 0.5f}, {7.8, 1}},
       {4.0, 7.5}},
      {"starting out: held activeTime + 2 s before the first move back",
       true,
       {{0.1, 1}, {2.9, 1}, {3.25, 0.5f}, {4.0, 0}, {5.25, 0.5f}, {6.0, 1}},
       {5.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one test body, so the scene is rebuilt by hand to give each a fresh world
    // and clock. Closing before opening keeps the pair balanced with the calls the test framework
    // makes around the body.
    TearDown();
    SetUp();
    game::CrusherBehaviour& crusher = Crusher({0, 5}, 90, {c.enableOnStart, 2, 1, 1.5f, 0.5f, 2});
    std::vector<double> slams;
    // Subscribed before any frame has run, so a slam raised on the very first frame would be
    // recorded as well.
    crusher.CrusherActivated.Add([&] { slams.push_back(Now()); });
    for (const auto& [at, expected] : c.extension) {
      // RunTo() only steps forward, which is why the samples of a case must be listed in rising
      // order of time.
      RunTo(at);
      // Each wait ends on a frame and the next move starts on the one after: moving samples
      // allow for the frames lost on the way.
      const bool held = expected == 0 || expected == 1;
      // Extension() changes by 1 in movingTime 0.5 s, or 0.04 per 0.02 s frame, so 0.2 allows five
      // frames of drift. At rest there is no motion to drift, and the value must be exact.
      EXPECT_NEAR(crusher.Extension(), expected, held ? 1e-4f : 0.2f) << "at " << at << " s";
    }
    RunTo(9);
    // Must stop the test on a mismatch, because the loop below indexes both lists by the same
    // position.
    ASSERT_EQ(slams.size(), c.slams.size());
    for (std::size_t i = 0; i < slams.size(); ++i) EXPECT_NEAR(slams[i], c.slams[i], 0.1) << "slam " << i;
  }
}

TEST_F(Machines, CrusherHeadTravelsAlongItsLocalMinusXAndThePistonGrowsBehindIt) {
  // Starting out with 5 s of hold puts the head at full extension at once, so three frames are
  // enough and no timing enters the check.
  game::CrusherBehaviour& crusher = Crusher({2, 5}, 90, {true, 0, 5, 5, 0.5f, 2});
  // Read before the first frame, while the sprite still has the width Crusher() gave it;
  // afterwards it already includes the extension.
  const float pistonWidth = crusher.PistonSR->size.x;
  Step(3);
  const Vec2 head = crusher.HeadRB->position();
  EXPECT_NEAR(head.x, 2, 1e-4f);
  EXPECT_NEAR(head.y, 5 - 1 - 2, 1e-4f) << "turned 90 degrees, local -x points down";
  EXPECT_NEAR(crusher.PistonSR->size.x, pistonWidth + 2, 1e-5f);
  EXPECT_NEAR(crusher.PistonSR->size.y, 0.4f, 1e-5f) << "only its length changes";
}

TEST_F(Machines, CrusherKillsOnlyOnItsWayDown) {
  struct Case {
    const char* name;
    CrusherTimes times;
    double robberFrom;  // when the robber is put there
    Vec2 robberAt;
    // The run ends before the crusher enters another phase. The resting head would leave at 3 s,
    // so that case stops at 2.8. The rising head is in by 0.7 s and then waits 5 s, so it cannot
    // come down again before 1.5.
    double until;
    bool dies;
  };
  // The head comes down from y = 4 to y = 2 (its box reaches 1 unit either side of x = 0).
  const Case cases[] = {
      {"under the head as it comes down", {false, 0, 2, 1, 0.5f, 2}, 0, {0, 2.2f}, 1.6, true},
      {"against the head resting out", {true, 0, 3, 3, 0.5f, 2}, 0.3, {0.9f, 2}, 2.8, false},
      {"in the way of the head going back up", {true, 0, 0.2f, 5, 0.5f, 2}, 0.3, {0, 3.2f}, 1.5, false},
      {"beside the head's way down", {false, 0, 2, 1, 0.5f, 2}, 0, {1.5f, 2.2f}, 1.6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Effects();
    Crusher({0, 5}, 90, c.times);
    // Lets the crusher reach the wanted phase before the robber exists. In the rising case the
    // head has gone back a fifth of its way by 0.3 s, to y = 3.4, so its box spans 2.9 to 3.9 and
    // already overlaps the robber placed at 3.2.
    RunTo(c.robberFrom);
    engine::GameObject* robber = Robber(c.robberAt);
    // Turns false once the object has been destroyed, so it can be tested afterwards, when the
    // plain pointer must no longer be used.
    const engine::Ref<engine::GameObject> alive(robber);
    const auto sounds = DeathSounds(robber);
    RunTo(c.until);
    if (c.dies) {
      EXPECT_FALSE(alive);
      EXPECT_EQ(*sounds, std::vector<std::string>{"juicy"}) << "crushed";
    } else {
      EXPECT_TRUE(alive);
    }
  }
}

TEST_F(Machines, TwoCrushersSlammingTogetherShowOneSlap) {
  // Face to face: the left one turned round, both out in the same frame.
  const CrusherTimes times{false, 0, 1, 0.5f, 0.5f, 1.5f};
  // Turned by 180 degrees, the left head starts at x = -3 and ends at -1.5. The right one mirrors
  // it from 3 to 1.5. With boxes 1 deep, the slam faces stop at -1 and 1, facing each other across
  // a gap of 2 units.
  game::CrusherPartciles& left = Slaps(Crusher({-4, 0}, 180, times));
  game::CrusherPartciles& right = Slaps(Crusher({4, 0}, 0, times));
  // Control case with the same times but far above the pair, with no head in front of it: its slap
  // must show, which proves that the missing one below was silenced by its opposite.
  game::CrusherPartciles& alone = Slaps(Crusher({0, 12}, 90, times));
  int slams = 0;
  for (auto* c : {left.crusher.get(), right.crusher.get(), alone.crusher.get()})
    c->CrusherActivated.Add([&] { ++slams; });
  while (slams < 3 && Now() < 2) Step();
  // The slams are due at 0.5 + 0.5 = 1.0 s; the loop's 2 s limit only keeps a broken crusher from
  // hanging the test. Without three slams the checks below would mean nothing.
  ASSERT_EQ(slams, 3) << "all three out in the same frame";
  Step(2);
  // Which of the two gives way is left open, since that may depend on update order. Only the sum
  // is fixed.
  const int shown = (SlapShown(left) > 0 ? 1 : 0) + (SlapShown(right) > 0 ? 1 : 0);
  EXPECT_EQ(shown, 1);
  EXPECT_GT(SlapShown(alone), 0) << "nothing faces it";
  EXPECT_FALSE(left.ParticlesDisabled());
  EXPECT_FALSE(right.ParticlesDisabled()) << "the silenced slap is back for the next slam";
  Step(10);
  EXPECT_EQ(SlapShown(left) + SlapShown(right), 0) << "the slap is over";
  EXPECT_EQ(left.upperSlap->color.a, 0);
}

TEST_F(Machines, ASilencedSlapShowsAgainOnTheNextSlam) {
  // Waiting in for 9 s, the crusher raises no slam of its own during the test. The slams come from
  // the direct calls to OnCrusherActivated() below.
  game::CrusherPartciles& slaps = Slaps(Crusher({0, 0}, 90, {false, 0, 9, 9, 0.5f, 1}));
  Step();
  // Silences just the next slam: the first call below uses the silence up, and the second shows
  // its slap again.
  slaps.CatchParticles();
  slaps.OnCrusherActivated();
  Step(3);
  EXPECT_EQ(SlapShown(slaps), 0);
  slaps.OnCrusherActivated();
  Step(3);
  EXPECT_GT(SlapShown(slaps), 0);
}

// The shown amount equals the value up to 0.5 and 1 - value after it, so 0.75 gives 0.25. It
// drives both the alpha and the y scale. SetParticleValue() is called directly, with no frames and
// with lowerSlap and crusher left unset.
TEST(CrusherSlap, RisesToHalfAndFadesBackOverItsTime) {
  struct Case {
    float value, shown;
  };
  const Case cases[] = {{0, 0}, {0.25f, 0.25f}, {0.5f, 0.5f}, {0.75f, 0.25f}, {1, 0}};
  engine::World world;
  engine::GameObject* root = world.CreateObject("Crusher");
  auto* slaps = root->AddComponent<game::CrusherPartciles>();
  engine::GameObject* upper = world.CreateObject("Upper", &root->transform());
  slaps->upperSlap = upper->AddComponent<engine::SpriteRenderer>();
  for (const Case& c : cases) {
    slaps->SetParticleValue(c.value);
    EXPECT_NEAR(slaps->upperSlap->color.a, c.shown, 1e-5f) << c.value;
    EXPECT_NEAR(upper->transform().localScale().y, c.shown, 1e-5f) << c.value;
  }
}

// ---------------------------------------------------------------- toxic pipes

class Pipes : public Machines {
 protected:
  void SetUp() override {
    Machines::SetUp();
    // Drops hit what their path crosses first.
    engine::SetParticleCollisionQuery([](Vec2 from, Vec2 to, float, engine::LayerMask mask) {
      // A default hit stands for a miss and is returned unchanged when the line crosses nothing in
      // the mask.
      engine::ParticleHit h;
      // The query's third argument is ignored, so a drop is tested as a point moving along a line,
      // without any thickness.
      const engine::RaycastHit2D hit = engine::Physics2D::Linecast(from, to, mask);
      if (hit) h = {true, hit.point, hit.normal, hit.fraction, &hit.collider->gameObject()};
      return h;
    });
  }
  void TearDown() override {
    // The query is installed through a free function, not on the world, so it has to be taken back
    // here or it would stay in force for later tests.
    engine::SetParticleCollisionQuery({});
    Machines::TearDown();
  }

  // A pipe at the origin spraying straight up, drop after drop in a thin line.
  game::ToxicPipe& Pipe(float duration, float interval, float rate) {
    engine::GameObject* o = world().CreateObject("Pipe");
    auto* spray = o->AddComponent<engine::ParticleSystem>();
    spray->playOnAwake = false;
    spray->rateOverTime = rate;
    spray->angle = 0;
    spray->radius = 0;
    spray->startLifetime = 2;
    spray->simulationSpace = engine::ParticleSpace::World;
    spray->collision = true;
    // The hazards layer is included so that drops also strike things that are not robbers. Without
    // it, the splash case in the acid test would have nothing to land on.
    spray->collidesWith =
        engine::LayerMask(engine::LayerMask::Of(kRobbersLayer).value | engine::LayerMask::Of(kHazardsLayer).value);
    spray->bounce = 0;
    // A drop loses its whole life at its first hit, so it strikes once. With a smaller share it
    // could hit again and add to the push that the acid test measures.
    spray->lifetimeLoss = 1;
    auto* pipe = o->AddComponent<game::ToxicPipe>();
    pipe->FloodDuration = duration;
    pipe->FloodInterval = interval;
    pipe->FloodStrenght = 6;
    return *pipe;
  }
};

TEST_F(Pipes, BurstsSprayForTheirDurationInEveryCycle) {
  WithSound();
  game::ToxicPipe& pipe = Pipe(2, 1, 20);
  engine::GameObject* loop = world().CreateObject("Loop", &pipe.transform());
  auto* sound = loop->AddComponent<engine::AudioSource>();
  sound->clip = engine::SoundRef("blip");
  sound->loop = true;
  pipe.acidLoopAudio = sound;
  pipe.loopVolumeTime = 0.5f;

  // Which frames spray, over three cycles.
  std::vector<bool> spraying;
  struct Sample {
    double at;
    float volume;
    bool playing;
  };
  // In 0.5 s, held 1 s, out 0.5 s; the next burst 3 s after the first.
  const Sample samples[] = {{0.25, 0.5f, true}, {1.0, 1, true},   {1.4, 1, true},
                            {1.8, 0.5f, true},  {2.25, 0, false}, {3.3, 0.5f, true}};
  std::size_t next = 0;
  while (Now() < 9 - kFrame / 2) {
    Step();
    // Sampled after the step, so entry i holds the state at the end of frame i + 1. Nine seconds
    // at 0.02 s per frame give about 450 entries.
    spraying.push_back(pipe.part->isEmitting());
    // Takes each sample on the first frame that reaches its time, at most one per frame. The list
    // must therefore be in rising order.
    if (next < std::size(samples) && Now() >= samples[next].at - kFrame / 2) {
      SCOPED_TRACE("at " + std::to_string(samples[next].at) + " s");
      EXPECT_EQ(sound->isPlaying(), samples[next].playing);
      if (samples[next].playing) {
        EXPECT_NEAR(sound->volume, samples[next].volume, 0.1f);
      }
      ++next;
    }
  }
  const int frames = static_cast<int>(spraying.size());
  int on = 0, starts = 0;
  for (int i = 0; i < frames; ++i) {
    on += spraying[i] ? 1 : 0;
    // Counts rising edges. The i == 0 part counts a burst that is already spraying on the first
    // frame, which has no earlier entry to compare with.
    starts += (spraying[i] && (i == 0 || !spraying[i - 1])) ? 1 : 0;
  }
  EXPECT_EQ(starts, 3);
  EXPECT_NEAR(on * kFrame, 6.0, 0.15) << "2 s of every 3 s";
  EXPECT_FALSE(spraying[static_cast<int>(2.5 / kFrame)]) << "the pause";
  EXPECT_TRUE(spraying[static_cast<int>(3.5 / kFrame)]) << "the next burst";
}

TEST_F(Pipes, AcidKillsOnlyWhatIsOnTheRobberLayerAndPushesItsRemainsAlongTheSpray) {
  struct Case {
    const char* name;
    int layer;
    bool dies;
  };
  const Case cases[] = {{"a robber", kRobbersLayer, true},
                        {"a robber-like piece on another layer", kHazardsLayer, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Effects();
    // Rate 0 keeps the flood itself from emitting, so the three drops emitted by hand are the only
    // ones and the push can be computed exactly.
    game::ToxicPipe& pipe = Pipe(5, 1, 0);
    engine::GameObject* splashes = world().CreateObject("Splash", &pipe.transform());
    auto* splash = splashes->AddComponent<engine::ParticleSystem>();
    splash->playOnAwake = false;
    splash->simulationSpace = engine::ParticleSpace::World;
    splash->startSpeed = 0;
    splash->rateOverTime = 0;  // it only emits where drops land
    splash->radius = 0;
    pipe.splash = splash;
    pipe.splashCount = 2;
    engine::GameObject* robber = Robber({0, 3});
    // Only the layer differs between the cases. The second object is otherwise a complete robber,
    // so its survival can come only from the layer check.
    robber->SetLayer(c.layer);
    const engine::Ref<engine::GameObject> alive(robber);
    Step();
    pipe.part->Emit(3);  // three drops side by side: three hits in one step
    // At 6 units a second the drops need about 0.45 s to reach the robber's lower edge at y = 2.7.
    // Forty frames are 0.8 s, enough for the hit and for the break-up to happen.
    Step(40);
    EXPECT_EQ(!alive, c.dies);
    if (c.dies) {
      EXPECT_EQ(splash->particleCount(), 0) << "no splash on a robber";
      const std::vector<engine::GameObject*> pieces = Named("PieceClean(Clone)");
      ASSERT_FALSE(pieces.empty());
      auto* body = pieces.front()->GetComponent<engine::Rigidbody2D>();
      // With a share of 0.3 this is 6 * 3 * 0.3 = 5.4 upwards. The hits of one step are summed
      // before they are applied, and dividing by the piece's mass gives its speed.
      const Vec2 push = Vec2{0, 6} * 3 * game::ToxicPipe::kPushShare;
      EXPECT_NEAR(body->velocity().x, 0, 1e-3f);
      EXPECT_NEAR(body->velocity().y, push.y / body->simulatedMass(), 1e-2f) << "0.3 x the three drops' velocity";
    } else {
      EXPECT_TRUE(Named("PieceClean(Clone)").empty());
      // Three drops land in the same step, yet exactly splashCount = 2 particles appear. One burst
      // covers the whole batch; a burst per drop would give 6.
      EXPECT_EQ(splash->particleCount(), 2) << "the drops splash where they land";
      EXPECT_NEAR(splash->particles().front().position.y, 3 - 0.3f, 0.05f);
    }
  }
}

// ---------------------------------------------------------------- electric walls

// How a segment shows its posts: "free" or "joint" at its start, "end" when its end post shows.
std::string Looks(const game::ElectricWallSegment& s) {
  // If both start sprites were enabled the text would read "freejoint", and with neither it would
  // lack a start, so a wrong mix fails the comparison instead of passing unnoticed.
  std::string look = s.startLeftSprite->enabled() ? "free" : "";
  if (s.startMiddleSprite->enabled()) look += "joint";
  if (s.endTransform->gameObject().activeSelf()) look += "+end";
  return look;
}

class Walls : public Machines {
 protected:
  game::ElectricWall& Wall(const std::vector<Vec2>& points, bool closed) {
    engine::GameObject* o = world().CreateObject("Wall");
    auto* wall = o->AddComponent<game::ElectricWall>();
    wall->segmentTemplate = engine::TemplateRef("WallSegment");
    wall->closed = closed;
    wall->killMask = engine::LayerMask::Of(kRobbersLayer);
    wall->killAreaSize = 0.2f;
    wall->endAreaOffset = 0.5f;
    wall->middleAreaOffset = 0.1f;
    // Called last, when the template, the closed flag and the offsets are already set, because
    // building the segments depends on them.
    wall->InitializePath(points);
    return *wall;
  }
};

// An open path of n posts gives n - 1 segments and a closed one gives n. A post shared by two
// segments is drawn by the one that starts there, so only the last segment of an open wall shows
// an end post.
TEST_F(Walls, SegmentsAreBuiltAlongThePathWithTheirEndsPictures) {
  struct Case {
    const char* name;
    std::vector<Vec2> points;
    bool closed;
    std::vector<std::string> looks;
  };
  const Case cases[] = {
      {"two posts", {{0, 0}, {3, 0}}, false, {"free+end"}},
      {"four posts", {{0, 0}, {3, 0}, {3, 3}, {6, 3}}, false, {"free", "joint", "joint+end"}},
      {"closed, three posts", {{0, 0}, {3, 0}, {0, 3}}, true, {"joint", "joint", "joint"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::ElectricWall& wall = Wall(c.points, c.closed);
    const auto& segments = wall.Segments();
    ASSERT_EQ(segments.size(), c.looks.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
      SCOPED_TRACE("segment " + std::to_string(i));
      EXPECT_EQ(Looks(*segments[i]), c.looks[i]);
      EXPECT_EQ(segments[i]->StartPoint(), c.points[i]);
      // The remainder matters only for a closed wall, whose last segment ends at point 0. In an
      // open wall i + 1 stays inside the list.
      const Vec2 end = c.points[(i + 1) % c.points.size()];
      EXPECT_EQ(segments[i]->EndPoint(), end);
      const bool last = i + 1 == segments.size();
      engine::Transform* next = segments[i]->nextSegmentStartTransform.get();
      if (last && !c.closed) {
        EXPECT_EQ(next, nullptr);
      } else {
        EXPECT_EQ(next, segments[(i + 1) % segments.size()]->startTransform.get());
      }
    }
    // This test keeps one scene for its cases, so the old wall is removed and a frame is run
    // before the next one is built.
    engine::Destroy(&wall.gameObject());
    Step();
  }
}

TEST_F(Walls, RebuildingReusesSegmentsAndRemovesTheRest) {
  game::ElectricWall& wall = Wall({{0, 0}, {2, 0}, {4, 0}, {6, 0}}, false);
  const engine::Ref<game::ElectricWallSegment> first(wall.Segments()[0]);
  const engine::Ref<game::ElectricWallSegment> last(wall.Segments()[2]);
  const std::vector<Vec2> shorter{{0, 1}, {5, 1}};
  wall.InitializePath(shorter);
  // The surplus children are gone only after a frame has run, so the references are checked after
  // this step.
  Step();
  ASSERT_EQ(wall.Segments().size(), 1u);
  EXPECT_EQ(wall.Segments()[0], first.get()) << "the first child is reused";
  EXPECT_EQ(Looks(*first), "free+end");
  EXPECT_FALSE(last) << "children beyond the last segment go";
  wall.InitializePath(std::vector<Vec2>{{0, 0}});
  EXPECT_TRUE(wall.Segments().empty()) << "one point makes no wall";
}

TEST_F(Walls, TheArcRunsBetweenThePostsShortOfTheirPictures) {
  game::ElectricWall& wall = Wall({{1, 1}, {1, 5}}, false);
  game::ElectricWallSegment& segment = *wall.Segments()[0];
  Step();
  const engine::SpriteRenderer& arc = *segment.electricity;
  // The posts are 4 apart, and 0.25 is kept free at either one for its picture, which leaves 3.5.
  // The shader's _scale gets the same length.
  EXPECT_NEAR(arc.size.x, 4 - 2 * 0.25f, 1e-5f);
  EXPECT_NEAR(arc.GetFloat("_scale"), 3.5f, 1e-5f);
  EXPECT_NEAR(arc.transform().position().y, 3, 1e-5f);
  EXPECT_NEAR(arc.transform().eulerAngles().z, 90, 1e-3f);
}

TEST_F(Walls, TheKillZoneReachesPastTheFreeEndsAndSparesWhatIsFarther) {
  struct Case {
    const char* name;
    Vec2 at;
    bool dies;
  };
  // A wall from (0, 0) to (4, 0); robbers are circles of 0.3, the zone 0.2 wide, 0.5 past the ends.
  const Case cases[] = {
      {"on the line", {2, 0.4f}, true},
      {"past the left post, inside the end offset", {-0.8f, 0}, true},
      {"past the right post, inside the end offset", {4.9f, 0}, true},
      {"beyond the end offset", {5.2f, 0}, false},
      {"above the line", {2, 0.6f}, false},
  };
  // The line of the zone runs from x = -0.5 to 4.5. The robber at 4.9 has its near edge at 4.6 and
  // still dies, so the zone's thickness counts beyond its ends too. At 5.2 the near edge is at
  // 4.9, out of reach.
  game::ElectricWall& wall = Wall({{0, 0}, {4, 0}}, false);
  Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* robber = Robber(c.at);
    const engine::Ref<engine::GameObject> alive(robber);
    const auto sounds = DeathSounds(robber);
    Step(2);
    EXPECT_EQ(!alive, c.dies);
    if (c.dies) {
      EXPECT_EQ(*sounds, std::vector<std::string>{"taser"});
    } else {
      // Survivors are removed because the wall is shared by the cases; one left behind would still
      // be there for the next round.
      engine::Destroy(robber);
      Step();
    }
  }
  EXPECT_EQ(Named("ElectricDeath(Clone)").size(), 3u) << "one shock each";
  EXPECT_EQ(wall.KillZone(0).from, Vec2(-0.5f, 0));
}

TEST_F(Walls, AJointIsCoveredByTheMiddleOffsetOfBothNeighbours) {
  // Both segments run 0.1 past the shared post in their own direction, the first to x = 4.1 and
  // the second from y = -0.1, so the corner has no gap. The free end keeps the larger offset of
  // 0.5.
  game::ElectricWall& wall = Wall({{0, 0}, {4, 0}, {4, 4}}, false);
  EXPECT_EQ(wall.KillZone(0).to, Vec2(4.1f, 0));
  EXPECT_EQ(wall.KillZone(1).from, Vec2(4, -0.1f));
  EXPECT_EQ(wall.KillZone(1).to, Vec2(4, 4.5f));
}

TEST_F(Walls, ASegmentSwitchesOnAndOffOnItsTimerAndKillsOnlyWhenOn) {
  // Off first for 1 s (+ 0.5 s wait), then on for 0.5 s, off for 1 s ...
  engine::GameObject* o = world().CreateObject("Blinking");
  auto* blinking = o->AddComponent<game::ElectricWall>();
  blinking->killMask = engine::LayerMask::Of(kRobbersLayer);
  blinking->killAreaSize = 0.2f;
  const engine::Template* segmentTemplate = engine::Resources::LoadTemplate("WallSegment");
  ASSERT_NE(segmentTemplate, nullptr);
  // Switched off while the child is made, so the segment does not wake before its timer settings
  // are filled in.
  o->SetActive(false);
  engine::GameObject* child = world().Instantiate(*segmentTemplate, &o->transform());
  auto* segment = child->GetComponent<game::ElectricWallSegment>();
  segment->startDisabled = true;
  segment->changeActiveState = true;
  segment->startWait = 0.5f;
  segment->inactiveTime = 1;
  segment->activeTime = 0.5f;
  o->SetActive(true);
  // No segmentTemplate is set on this wall. The two points need one segment, and InitializePath()
  // reuses the first child for it, which keeps the timer settings made above.
  blinking->InitializePath(std::vector<Vec2>{{0, 0}, {4, 0}});

  engine::GameObject* robber = Robber({2, 0.3f});
  const engine::Ref<engine::GameObject> alive(robber);
  struct Sample {
    double at;
    bool on;
  };
  // The segment is due on at 0.5 + 1 = 1.5 s, off at 2.0 and on again at 3.0. The sample at 3.0
  // lies right on the nominal switch and is expected still off.
  const Sample samples[] = {{1.4, false}, {1.6, true}, {2.1, false}, {3.0, false}, {3.2, true}};
  const double start = Now();
  for (const Sample& s : samples) {
    RunTo(start + s.at);
    EXPECT_EQ(segment->IsWallActive(), s.on) << "at " << s.at << " s";
    EXPECT_EQ(segment->electricity->gameObject().activeSelf(), s.on);
    // Only the sample at 1.4 s lies before the first switch-on. From 1.5 s the robber may be dead,
    // so its survival is not asked for later.
    if (s.at < 1.5) {
      EXPECT_TRUE(alive) << "a switched-off segment kills nothing";
    }
  }
  EXPECT_FALSE(alive) << "switched on, it shocks the robber in its line";
}

}  // namespace
}  // namespace finishtest
