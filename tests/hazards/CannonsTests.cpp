// Cannons and their shots, blasters and their bolts, and bombs: each machine's cycle and the
// cases where a shot or a blast meets robbers, walls and the end of the level.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "FinishScene.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Animation.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "game/hazards/Destroyable.hpp"
#include "game/hazards/Explodable.hpp"
#include "game/hazards/cannons/Blaster.hpp"
#include "game/hazards/cannons/BlasterProjectile.hpp"
#include "game/hazards/cannons/Bomb.hpp"
#include "game/hazards/cannons/BouncyProjectile.hpp"
#include "game/hazards/cannons/Cannon.hpp"
#include "game/hazards/cannons/ProximityBomb.hpp"
#include "game/hazards/cannons/TimedBomb.hpp"
#include "game/level/robbers/LineFollowerBehaviour.hpp"
#include "game/level/robbers/RobberStateManager.hpp"

namespace finishtest {
namespace {

using engine::Vec2;

constexpr int kObstaclesLayer = 8;
constexpr int kProjectilesLayer = 15;

// A level root holding the machines (shots join it), walls, robbers standing still and the
// fixture shot templates of tests/fixtures/cannons.
class Cannons : public FinishScene {
 protected:
  void SetUp() override {
    FinishScene::SetUp();
    engine::Resources::AddSearchRoot(std::string(MARROWBY_TEST_CONTENT_DIR) + "/cannons");
    NewLevel();
  }

  // A fresh level root: the machines made from now on stand in it.
  engine::GameObject* NewLevel() { return level = world().CreateObject("Level"); }
  static std::size_t ShotsIn(const engine::GameObject& root, const std::string& name) {
    std::size_t n = 0;
    for (const engine::Transform* t : root.transform().children())
      n += t->gameObject().name() == name + "(Clone)" && !t->gameObject().DestroyRequested();
    return n;
  }

  engine::GameObject* Child(const std::string& name, Vec2 at, float degrees = 0) {
    engine::GameObject* o = world().CreateObject(name, &level->transform());
    o->transform().SetPosition(at);
    o->transform().SetEulerAngles({0, 0, degrees});
    return o;
  }

  game::Cannon& MakeCannon(const std::string& shot, float start, float interval, float speed = 5, float degrees = 0,
                           Vec2 at = {0, 0}) {
    engine::GameObject* o = Child("Cannon", at, degrees);
    o->SetActive(false);
    auto* cannon = o->AddComponent<game::Cannon>();
    cannon->projectileTemplate = engine::TemplateRef(shot);
    cannon->startInterval = start;
    cannon->fireInterval = interval;
    cannon->projectileSpeed = speed;
    o->SetActive(true);
    return *cannon;
  }

  engine::GameObject* Wall(Vec2 center, Vec2 size, float degrees = 0) {
    engine::GameObject* wall = Child("Wall", center, degrees);
    wall->SetLayer(kObstaclesLayer);
    wall->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    return wall;
  }

  // The death sounds a robber asked for, kept when it is gone.
  std::shared_ptr<std::vector<std::string>> DeathSounds(engine::GameObject* robber) {
    auto kept = std::make_shared<std::vector<std::string>>();
    FakeDeathAudio* sounds = &Sounds(robber);
    State(robber).OnRobberDeath.Add([kept, sounds] { *kept = sounds->played; });
    return kept;
  }

  // A robber hanging where it is (nobody moves it).
  engine::GameObject* Standing(Vec2 at) {
    engine::GameObject* robber = Robber(at);
    Follower(robber).SetEnabled(false);
    return robber;
  }

  game::Bomb& MakeBomb(Vec2 at, float radius) {
    engine::GameObject* o = Child("Bomb", at);
    o->SetLayer(kHazardsLayer);
    auto* bomb = o->AddComponent<game::Bomb>();
    bomb->explosionRadius = radius;
    bomb->explosionMask = engine::LayerMask((1u << kRobbersLayer) | (1u << kHazardsLayer));
    return *bomb;
  }

  // A trigger circle on the bomb's object, for the bombs that are set off by contact.
  static void Trigger(game::Bomb& bomb, float radius) {
    auto* c = bomb.gameObject().AddComponent<engine::CircleCollider2D>();
    c->SetRadius(radius);
    c->SetIsTrigger(true);
  }

  // Live copies of a template (named "<template>(Clone)").
  game::Blaster& MakeBlaster(float length, float gap, float speed) {
    engine::GameObject* o = Child("Blaster", {0, 0});
    o->SetActive(false);
    auto* blaster = o->AddComponent<game::Blaster>();
    blaster->projectileTemplate = engine::TemplateRef("Bolt");
    blaster->projectileLength = length;
    blaster->gapLength = gap;
    blaster->projectileSpeed = speed;
    o->SetActive(true);
    return *blaster;
  }

  std::vector<engine::GameObject*> Shots(const std::string& name) const { return Named(name + "(Clone)"); }

  engine::GameObject* level = nullptr;
};

TEST_F(Cannons, FirstShotComesAfterItsHeadStartThenEveryInterval) {
  struct Case {
    float start, interval;
    int frames;  // of 0.02 s
    std::size_t shots;
  };
  const Case cases[] = {
      {0.0f, 1.0f, 1, 1},   // the first shot comes `start` seconds after the cannon is made
      {1.0f, 1.0f, 45, 0},  // a start of a whole interval: a whole interval passes first
      {1.0f, 1.0f, 55, 1},  //
      {0.5f, 1.0f, 20, 0},  //
      {0.5f, 1.0f, 30, 1},  //
      {0.0f, 1.0f, 80, 2},  // then one shot a second
  };
  for (const Case& c : cases) {
    NewLevel();
    MakeCannon("Shot", c.start, c.interval);
    Step(c.frames);
    EXPECT_EQ(ShotsIn(*level, "Shot"), c.shots)
        << "start " << c.start << ", interval " << c.interval << ", after " << c.frames << " frames";
  }
}

TEST_F(Cannons, ShotsLeaveTheMuzzleAlongItsRightDirection) {
  struct Case {
    float degrees;
    Vec2 velocity;
  };
  const Case cases[] = {{0, {6, 0}}, {90, {0, 6}}, {180, {-6, 0}}, {-45, {4.2426f, -4.2426f}}};
  std::vector<engine::GameObject*> levels;
  for (const Case& c : cases) {
    levels.push_back(NewLevel());
    game::Cannon& cannon = MakeCannon("Shot", 0, 10, 6, c.degrees, {2, 3});
    engine::GameObject* muzzle = Child("Muzzle", {0, 0});
    muzzle->transform().SetParent(&cannon.transform(), false);
    muzzle->transform().SetLocalPosition({1, 0, 0});
    muzzle->transform().SetLocalRotation(engine::Quat::Identity());
    cannon.spawnPoint = &muzzle->transform();
  }
  Step();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const Case& c = cases[i];
    engine::Transform* shotAt = levels[i]->transform().Find("Shot(Clone)");
    ASSERT_NE(shotAt, nullptr) << c.degrees;
    engine::GameObject* shot = &shotAt->gameObject();
    const Vec2 v = shot->GetComponent<engine::Rigidbody2D>()->velocity();
    EXPECT_NEAR(v.x, c.velocity.x, 1e-3f) << c.degrees;
    EXPECT_NEAR(v.y, c.velocity.y, 1e-3f) << c.degrees;
    const float a = c.degrees * 3.14159265f / 180;
    EXPECT_NEAR(shot->transform().position().x, 2 + std::cos(a), 1e-3f) << c.degrees;
    EXPECT_NEAR(shot->transform().position().y, 3 + std::sin(a), 1e-3f) << c.degrees;
  }
}

TEST_F(Cannons, TheFiringAnimationFiresAtItsShotFrame) {
  game::Cannon& cannon = MakeCannon("Shot", 0, 2);
  cannon.gameObject().SetActive(false);
  auto* animator = cannon.gameObject().AddComponent<engine::Animator>();
  animator->controller = "Cannon";
  cannon.cannonAnimator = animator;
  cannon.gameObject().SetActive(true);
  Step(3);  // the trigger is set on the first frame; the shot frame is 0.1 s into the clip
  EXPECT_TRUE(Shots("Shot").empty());
  Step(6);
  EXPECT_EQ(Shots("Shot").size(), 1u);
  Step(60);  // 1.2 s later: nothing more until the next interval, 2 s after the first
  EXPECT_EQ(Shots("Shot").size(), 1u);
  Step(45);
  EXPECT_EQ(Shots("Shot").size(), 2u);
}

TEST_F(Cannons, AShotOffTheScreenIsRemovedAndItsLevelMayGoMidFlight) {
  engine::RenderOptions options;
  options.headless = true;
  options.width = 500;
  options.height = 1000;
  engine::AddRendering(world(), options);
  engine::GameObject* view = world().CreateObject("Camera");
  view->transform().SetPosition({0, 0, -10});
  view->AddComponent<engine::Camera>()->orthographicSize = 4;  // shots are removed beyond x = 3

  MakeCannon("Shot", 0, 100, 10);
  Step();
  ASSERT_EQ(Shots("Shot").size(), 1u);
  const engine::Ref<engine::GameObject> shot(Shots("Shot").front());
  Step(14);  // at about 2.8
  EXPECT_TRUE(shot);
  Step(4);  // past 3
  EXPECT_FALSE(shot);

  // Bouncing shots and shells in the air, a timed bomb counting: then the level is gone.
  MakeCannon("BouncyShot", 0, 0.1f, 3);
  MakeCannon("Shell", 0, 0.1f, 3, 90);
  game::Bomb& bomb = MakeBomb({0, -2}, 2);
  Trigger(bomb, 1);
  bomb.gameObject().AddComponent<game::TimedBomb>()->timeToExplode = 0.3f;
  Standing({0, -2});
  Step(5);
  world().Destroy(level);
  Step(30);
  EXPECT_TRUE(Shots("BouncyShot").empty());
  EXPECT_TRUE(Shots("Shell").empty());
}

TEST_F(Cannons, ABouncingShotKeepsItsSpeedOffAWallAndCrushesRobbersOnItsWay) {
  WithSound();
  Wall({4, 0}, {1, 20});  // its face at x = 3.5
  MakeCannon("BouncyShot", 0, 100, 5, 45);
  Step();
  ASSERT_EQ(Shots("BouncyShot").size(), 1u);
  engine::GameObject* shot = Shots("BouncyShot").front();
  auto* body = shot->GetComponent<engine::Rigidbody2D>();
  auto* bouncy = shot->GetComponent<game::BouncyProjectile>();
  EXPECT_FLOAT_EQ(bouncy->speed(), 5);

  Step(60);  // reaches the wall near (3.2, 3.2), comes back up and left
  const Vec2 v = body->velocity();
  EXPECT_NEAR(v.x, -5 / std::sqrt(2.0f), 1e-3f);
  EXPECT_NEAR(v.y, 5 / std::sqrt(2.0f), 1e-3f);
  EXPECT_LT(shot->transform().position().x, 3.2f) << "it never goes into the wall";
  EXPECT_GT(shot->transform().position().y, 3.2f);

  // A robber in its way dies crushed; the shot flies on as it was.
  const Vec2 at = shot->transform().position().xy() + Vec2{-1, 1};
  engine::GameObject* robber = Standing(at);
  const engine::Ref<engine::GameObject> alive(robber);
  const auto sounds = DeathSounds(robber);
  for (int i = 0; i < 30 && alive; ++i) Step();
  EXPECT_FALSE(alive);
  EXPECT_EQ(*sounds, std::vector<std::string>{"juicy"}) << "crushed, once";
  EXPECT_TRUE(shot->GetComponent<engine::AudioSource>()->isPlaying());
  EXPECT_NEAR(body->velocity().x, -5 / std::sqrt(2.0f), 1e-3f);
  EXPECT_NEAR(body->velocity().y, 5 / std::sqrt(2.0f), 1e-3f);
}

TEST_F(Cannons, AShellGoesOffOnTheFirstWallAndTakesTheNearRobbersOnly) {
  Wall({5, 0}, {1, 4});
  engine::GameObject* near = Standing({4, 1.5f});
  engine::GameObject* far = Standing({1, 3});
  const engine::Ref<engine::GameObject> nearRef(near), farRef(far);
  MakeCannon("Shell", 0, 100, 8, 0, {-6, 0});
  Step();
  const engine::Ref<engine::GameObject> shell(Shots("Shell").front());
  Step(100);
  EXPECT_FALSE(shell);
  EXPECT_FALSE(nearRef) << "within the blast";
  EXPECT_TRUE(farRef) << "out of the blast";
}

TEST_F(Cannons, ABlastReachesItsRadiusOnlyAndGoesOffOnce) {
  struct Case {
    Vec2 at;
    bool dies;
  };
  const Case cases[] = {{{1.5f, 0}, true}, {{0, -1.9f}, true}, {{2.6f, 0}, false}, {{-2, 2}, false}};
  std::vector<engine::GameObject*> robbers;
  std::vector<engine::Ref<engine::GameObject>> refs;
  for (const Case& c : cases) {
    robbers.push_back(Standing(c.at));
    refs.emplace_back(robbers.back());
  }
  // A crate in the blast breaks.
  engine::GameObject* crate = Child("Crate", {-1, 0});
  crate->SetLayer(kHazardsLayer);
  crate->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
  crate->AddComponent<game::Destroyable>()->destroyObject = crate;
  crate->AddComponent<game::Explodable>()->onExplode.Add(
      [d = crate->GetComponent<game::Destroyable>()] { d->Destroy(); });
  const engine::Ref<engine::GameObject> crateRef(crate);

  game::Bomb& bomb = MakeBomb({0, 0}, 2);
  int blasts = 0;
  bomb.onExplosion.Add([&] { ++blasts; });
  const engine::Ref<engine::GameObject> bombRef(&bomb.gameObject());
  Step();
  bomb.Explode(true);
  bomb.Explode(true);  // a second call in the same frame: nothing
  EXPECT_EQ(blasts, 1);
  Step();
  EXPECT_FALSE(bombRef) << "a one-time bomb is gone";
  EXPECT_FALSE(crateRef);
  for (std::size_t i = 0; i < robbers.size(); ++i)
    EXPECT_EQ(!refs[i], cases[i].dies) << "robber at (" << cases[i].at.x << ", " << cases[i].at.y << ")";
}

TEST_F(Cannons, TwoBlastsInOneFrameKillARobberOnce) {
  engine::GameObject* robber = Standing({0, 0});
  FakeDeathAudio& sounds = Sounds(robber);
  game::Bomb& a = MakeBomb({1, 0}, 2);
  game::Bomb& b = MakeBomb({-1, 0}, 2);
  Step();
  a.Explode(true);
  b.Explode(true);
  EXPECT_EQ(sounds.played.size(), 1u);
  Step();
  EXPECT_TRUE(Named("Bomb").empty());
}

TEST_F(Cannons, ABlastSetsOffTheMinesInItsReachAndEachGoesOffOnce) {
  // Mines that explode when a blast reaches them: a chain runs out along the row, and a mine
  // that the chain reaches again does not go off twice.
  std::vector<game::Bomb*> mines;
  for (float x : {0.0f, 1.5f, 3.0f, 7.0f}) {
    game::Bomb& mine = MakeBomb({x, 0}, 2);
    Trigger(mine, 0.5f);
    mine.gameObject().AddComponent<game::Explodable>()->onExplode.Add([&mine] { mine.Explode(true); });
    mines.push_back(&mine);
  }
  std::vector<int> blasts(mines.size(), 0);
  for (std::size_t i = 0; i < mines.size(); ++i) mines[i]->onExplosion.Add([&blasts, i] { ++blasts[i]; });
  engine::GameObject* robber = Standing({4.5f, 0.5f});
  const engine::Ref<engine::GameObject> robberRef(robber);
  const engine::Ref<engine::GameObject> farRef(&mines[3]->gameObject());
  Step();
  mines[0]->Explode(true);
  EXPECT_EQ(blasts, (std::vector<int>{1, 1, 1, 0}));
  Step();
  EXPECT_FALSE(robberRef) << "caught by the last mine of the chain";
  EXPECT_TRUE(farRef) << "out of every blast's reach";
}

TEST_F(Cannons, AOneTimeBlastSoundOutlivesItsBombAndThenGoes) {
  WithSound();
  game::Bomb& bomb = MakeBomb({0, 0}, 1);
  engine::GameObject* sound = Child("Boom", {0, 0});
  sound->transform().SetParent(&bomb.transform(), false);
  sound->SetActive(false);
  auto* source = sound->AddComponent<engine::AudioSource>();
  source->clip = engine::SoundRef("blip");
  sound->SetActive(true);
  bomb.explosionAudio = source;
  const engine::Ref<engine::GameObject> soundRef(sound);
  Step();
  bomb.Explode(true);
  Step();
  ASSERT_TRUE(soundRef);
  EXPECT_EQ(sound->transform().parent(), nullptr);
  EXPECT_TRUE(source->isPlaying());
  const float length = source->clipLength();
  ASSERT_GT(length, 0);
  Step(static_cast<int>(std::ceil(length / kFrame)) + 2);
  EXPECT_FALSE(soundRef);
}

TEST_F(Cannons, AProximityBombIsSetOffByARobberOnly) {
  game::Bomb& bomb = MakeBomb({0, 0}, 2);
  Trigger(bomb, 0.8f);
  bomb.gameObject().AddComponent<game::ProximityBomb>()->triggerMask = engine::LayerMask::Of(kRobbersLayer);
  const engine::Ref<engine::GameObject> bombRef(&bomb.gameObject());
  engine::GameObject* bystander = Standing({1.5f, 1});
  const engine::Ref<engine::GameObject> bystanderRef(bystander);

  // A flying piece of something else passes through: nothing.
  engine::GameObject* piece = Child("Piece", {-3, 0});
  piece->SetLayer(kProjectilesLayer);
  piece->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
  piece->AddComponent<engine::CircleCollider2D>()->SetRadius(0.2f);
  piece->GetComponent<engine::Rigidbody2D>()->SetVelocity({6, 0});
  Step(30);
  EXPECT_TRUE(bombRef);
  EXPECT_TRUE(bystanderRef);

  // A robber slides in: the bomb goes off, takes both robbers, and is gone.
  engine::GameObject* robber = Standing({-3, -0.2f});
  robber->GetComponent<engine::Rigidbody2D>()->SetVelocity({5, 0});
  Step(30);
  EXPECT_FALSE(bombRef);
  EXPECT_FALSE(bystanderRef);
}

TEST_F(Cannons, ATimedBombCountsDownTicksRestsAndArmsAgain) {
  WithSound();
  game::Bomb& bomb = MakeBomb({0, 0}, 2);
  Trigger(bomb, 0.8f);
  engine::GameObject* tickObject = Child("Tick", {0, 0});
  tickObject->SetActive(false);
  auto* tick = tickObject->AddComponent<engine::AudioSource>();
  tick->clip = engine::SoundRef("blip");
  tickObject->SetActive(true);
  bomb.gameObject().SetActive(false);
  auto* timed = bomb.gameObject().AddComponent<game::TimedBomb>();
  timed->timeToExplode = 3;
  timed->timeToWait = 2;
  timed->triggerMask = engine::LayerMask::Of(kRobbersLayer);
  timed->tickSound = tick;
  bomb.gameObject().SetActive(true);
  int blasts = 0;
  bomb.onExplosion.Add([&] { ++blasts; });
  const engine::Ref<engine::GameObject> bombRef(&bomb.gameObject());

  // A robber parked far from the bomb, to be caught by the blast; one that walks through.
  engine::GameObject* victim = Standing({1.5f, 0});
  const engine::Ref<engine::GameObject> victimRef(victim);
  auto walkThrough = [&](Vec2 from) {
    engine::GameObject* r = Standing(from);
    r->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 10});
    return engine::Ref<engine::GameObject>(r);
  };
  // (The victim is 1.5 from the middle, out of the trigger's 0.8 + its own 0.3.)
  Step(5);
  EXPECT_FALSE(timed->counting());
  walkThrough({0, -4});
  Step(30);  // through and gone above the blast (it flies on to y = 2)
  ASSERT_TRUE(timed->counting());
  const double started = Now() - 0.3;  // about when it went in

  struct Tick {
    double at;  // seconds after the countdown started
    float pitch;
  };
  const Tick ticks[] = {{0.5, 1}, {1.5, 2}, {2.5, 3}};
  for (const Tick& t : ticks) {
    while (Now() < started + t.at) Step();
    EXPECT_FLOAT_EQ(tick->pitch, t.pitch) << t.at << " s into the countdown";
    EXPECT_TRUE(victimRef) << "not before the end of the countdown";
    if (t.at == 1.5) walkThrough({0, -4});  // touched again while it counts: no new countdown
  }
  while (Now() < started + 3.2) Step();
  EXPECT_EQ(blasts, 1);
  EXPECT_FALSE(victimRef);
  EXPECT_TRUE(bombRef) << "a timed bomb stays";

  // Resting: a robber passing sets nothing off; then it is armed again.
  walkThrough({0, -4});
  while (Now() < started + 4.8) Step();
  EXPECT_TRUE(timed->counting()) << "still resting, counted as busy";
  while (Now() < started + 5.5) Step();
  EXPECT_FALSE(timed->counting());
  EXPECT_EQ(blasts, 1);
  walkThrough({0, -4});
  Step(30);
  EXPECT_TRUE(timed->counting());
  while (Now() < started + 9.3) Step();
  EXPECT_EQ(blasts, 2);
}

TEST_F(Cannons, ABlasterStreamsBoltsThatGrowThenFly) {
  game::Blaster& blaster = MakeBlaster(1, 1, 4);
  Step();
  EXPECT_FLOAT_EQ(blaster.cycleTime(), 0.5f);
  ASSERT_EQ(Shots("Bolt").size(), 1u) << "the first bolt leaves on the first frame";
  engine::GameObject* bolt = Shots("Bolt").front();
  auto* body = bolt->GetComponent<engine::Rigidbody2D>();
  auto* projectile = bolt->GetComponent<game::BlasterProjectile>();
  Step(10);  // 0.2 s: still growing where it was made
  EXPECT_NEAR(projectile->length(), 0.8f, 0.09f);
  EXPECT_FLOAT_EQ(body->velocity().y, 0);
  EXPECT_NEAR(bolt->transform().position().y, 0, 1e-4f);
  Step(5);  // 0.3 s: full length, flying up
  EXPECT_FLOAT_EQ(projectile->length(), 1);
  EXPECT_FLOAT_EQ(body->velocity().y, 4);
  Step(12);  // 0.5 s after the first: the second
  EXPECT_EQ(Shots("Bolt").size(), 2u);
  Step(25);
  EXPECT_EQ(Shots("Bolt").size(), 3u);
}

TEST_F(Cannons, ABoltBurnsWhatItMeetsAndSinksIntoWalls) {
  engine::GameObject* robber = Standing({0, 2});
  const engine::Ref<engine::GameObject> robberRef(robber);
  const auto sounds = DeathSounds(robber);
  Wall({0, 6}, {4, 1});  // its face at y = 5.5
  MakeBlaster(2, 100, 5);
  Step();
  const engine::Ref<engine::GameObject> bolt(Shots("Bolt").front());
  auto* projectile = Shots("Bolt").front()->GetComponent<game::BlasterProjectile>();
  Step(30);
  EXPECT_FALSE(robberRef) << "the robber in its way";
  EXPECT_EQ(*sounds, std::vector<std::string>{"laser"});
  // Head at the wall: the bolt gets shorter as its tail comes on.
  while (bolt && Shots("Bolt").front()->transform().position().y + projectile->length() < 5.4f) Step();
  ASSERT_TRUE(bolt);
  Step(5);
  ASSERT_TRUE(bolt);
  const float tail = Shots("Bolt").front()->transform().position().y;
  // Cut at its head each step, before the step's move: at most one step's travel in.
  EXPECT_NEAR(tail + projectile->length(), 5.5f, 5 * kFrame + 0.01f) << "it never pokes through";
  EXPECT_LT(projectile->length(), 2.0f);
  Step(40);
  EXPECT_FALSE(bolt) << "gone once its tail reaches the wall";
}

TEST_F(Cannons, ABoltMadeInsideAWallIsGoneOnItsFirstStep) {
  Wall({0, 0}, {3, 3});
  MakeBlaster(1, 1, 4);
  Step();
  ASSERT_EQ(Shots("Bolt").size(), 1u);
  const engine::Ref<engine::GameObject> bolt(Shots("Bolt").front());
  Step();
  EXPECT_FALSE(bolt);
}

}  // namespace
}  // namespace finishtest
