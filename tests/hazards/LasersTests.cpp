// Saws, lasers, laser timers, levers and tasers: each machine's cycle in a small scene.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "FinishScene.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/FieldTraits.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/hazards/LaserEffector.hpp"
#include "game/hazards/dressing/PlatformSpriteAdjuster.hpp"
#include "game/hazards/lasers/Laser.hpp"
#include "game/hazards/lasers/LaserBehaviour.hpp"
#include "game/hazards/lasers/LaserParticles.hpp"
#include "game/hazards/lasers/LaserSwitch.hpp"
#include "game/hazards/lasers/Saw.hpp"
#include "game/hazards/lasers/Switch.hpp"
#include "game/hazards/lasers/Taser.hpp"
#include "game/level/robbers/RobberStateManager.hpp"

namespace finishtest {
namespace {

using engine::Vec2;
using engine::Vec3;

// Runs each machine through its cycle in a scene of walls, bodies and robbers: saws that spin and
// grind, beams that measure their length and burn, a timer and a lever that switch beams, and a
// taser that sparks on contact. The shared fixture builds the parts and records what the machines
// do to others, as counters on crates and death sounds copied from robbers. Steps last 0.02 s, so
// the tests turn step counts into times and allow for changes that show one step late.
constexpr int kObstaclesLayer = 8;
// Bodies on this layer can touch machines without being robbers, which lets tests check that a
// machine ignores them or merely grinds on them.
constexpr int kPartsLayer = 12;
// Beams see walls and robbers. The hazards layer is left out, so a beam cannot be stopped by its
// emitter's own collider.
const engine::LayerMask kBeamMask(1u << kObstaclesLayer | 1u << kRobbersLayer);

class Machines : public FinishScene {
 protected:
  // A box without a rigid body. Crates, saws and levers start from it too and then change the
  // name, layer or trigger setting.
  engine::GameObject* Wall(Vec2 center, Vec2 size) {
    engine::GameObject* wall = world().CreateObject("Wall");
    wall->SetLayer(kObstaclesLayer);
    wall->transform().SetPosition(center);
    wall->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    return wall;
  }

  // A moving body with a round collider (not a robber unless on the robber layer).
  engine::GameObject* Body(const std::string& name, Vec2 at, int layer) {
    engine::GameObject* body = world().CreateObject(name);
    body->SetLayer(layer);
    body->transform().SetPosition(at);
    // Without gravity the body stays where it is put, so contact depends on the chosen position
    // and not on time.
    body->AddComponent<engine::Rigidbody2D>()->gravityScale = 0;
    body->AddComponent<engine::CircleCollider2D>()->radius = 0.3f;
    return body;
  }

  // Something in the beam that counts the laser's calls.
  struct Target {
    engine::GameObject* object;
    int entered = 0, exploded = 0;
  };
  Target& Crate(Vec2 center, Vec2 size) {
    engine::GameObject* crate = Wall(center, size);
    crate->SetName("Crate");
    auto* effector = crate->AddComponent<game::LaserEffector>();
    // Each target is allocated by itself, so its address holds when the vector grows. The two
    // callbacks below keep that address.
    targets_.push_back(std::make_unique<Target>(Target{crate}));
    Target* t = targets_.back().get();
    effector->onLaserEnter.Add([t] { ++t->entered; });
    effector->onLaserExplosion.Add([t] { ++t->exploded; });
    // The counters belong to the fixture, so they can still be read after the crate itself is
    // destroyed.
    return *t;
  }

  // Gives the object the component that makes a switchable beam hum on it instead of burning.
  static void MakePlatform(engine::GameObject& object) { object.AddComponent<game::PlatformSpriteAdjuster>(); }

  engine::AudioSource* Loop(engine::GameObject* holder, const std::string& name) {
    engine::GameObject* o = world().CreateObject(name, &holder->transform());
    auto* source = o->AddComponent<engine::AudioSource>();
    source->clip = engine::SoundRef("blip");
    // Looping keeps the source playing until a machine stops it, so isPlaying tells the machine's
    // state and not the length of the clip.
    source->loop = true;
    return source;
  }

  engine::ParticleSystem* Sparks(engine::GameObject* holder, const std::string& name) {
    engine::GameObject* o = world().CreateObject(name, &holder->transform());
    auto* sparks = o->AddComponent<engine::ParticleSystem>();
    return sparks;
  }

  // A switchable emitter at `at` whose beam (0.2 wide) runs straight down, with its sounds,
  // sparks at the beam's end and a collider of its own. Set up before it wakes.
  game::LaserBehaviour& Emitter(Vec2 at, bool withTimer = false) {
    engine::GameObject* root = world().CreateObject("Emitter");
    root->transform().SetPosition(at);
    // Off until every reference is set, because the laser uses its sprites, sounds and collider
    // from the moment it wakes.
    root->SetActive(false);
    engine::GameObject* beam = world().CreateObject("Beam", &root->transform());
    auto* sprite = beam->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = engine::SpriteRef("part_a");
    sprite->drawMode = engine::SpriteDrawMode::Sliced;
    // Only the width is given; the laser fills in the length when it measures the beam.
    sprite->size = {0.2f, 0};
    engine::GameObject* shine = world().CreateObject("Shine", &beam->transform());
    auto* glow = shine->AddComponent<engine::SpriteRenderer>();
    glow->drawMode = engine::SpriteDrawMode::Sliced;
    glow->size = {0.6f, 0};
    endSparks_ = Sparks(beam, "EndSparks");
    engine::GameObject* collider = world().CreateObject("Collider", &root->transform());
    // This layer is outside kBeamMask; on the obstacle layer the box could block the beam at its
    // source.
    collider->SetLayer(kHazardsLayer);
    auto* box = collider->AddComponent<engine::BoxCollider2D>();
    box->isTrigger = true;

    auto* particles = root->AddComponent<game::LaserParticles>();
    particles->particles.emplace_back(endSparks_);
    auto* laser = root->AddComponent<game::LaserBehaviour>();
    laser->particles = particles;
    laser->beamTransform = &beam->transform();
    // The same transform serves as the beam and as the point it starts from.
    laser->beamBegin = &beam->transform();
    laser->beamSpriteRenderer = sprite;
    laser->shineSpriteRenderer = glow;
    laser->laserEndParticles = &endSparks_->transform();
    laser->laserCollider = box;
    laser->interactionAudio = Loop(root, "Burn");
    laser->idleAudio = Loop(root, "Hum");
    laser->raycastMask = kBeamMask;
    // Added before waking, to the same object as the laser it switches. Without a timer, timer_ is
    // left as it was.
    if (withTimer) timer_ = root->AddComponent<game::LaserSwitch>();
    root->SetActive(true);
    return *laser;
  }

  // The death sounds a robber asked for, kept past its removal.
  const std::vector<std::string>& DeathSounds(engine::GameObject* robber) {
    // A deque keeps references to its elements valid when more are added at the end; with a
    // vector, a second robber could leave the first reference dangling.
    std::vector<std::string>& kept = deathSounds_.emplace_back();
    FakeDeathAudio* sounds = &Sounds(robber);
    // Copies the sounds while the robber still exists, since its audio component goes with it.
    // Until the robber dies the returned list is empty.
    State(robber).OnRobberDeath.Add([&kept, sounds] { kept = sounds->played; });
    return kept;
  }

  std::vector<std::unique_ptr<Target>> targets_;
  std::deque<std::vector<std::string>> deathSounds_;
  engine::ParticleSystem* endSparks_ = nullptr;
  game::LaserSwitch* timer_ = nullptr;
};

// ---------------------------------------------------------------- saw

TEST_F(Machines, SawSpinsItsBladeBySpeedAndDirection) {
  // The sign of the speed gives the direction, so one case turns each way.
  for (float speed : {90.0f, -45.0f}) {
    engine::GameObject* saw = world().CreateObject("Saw");
    engine::GameObject* blade = world().CreateObject("Blade", &saw->transform());
    blade->transform().SetLocalEulerAngles({0, 0, 10});
    auto* spin = saw->AddComponent<game::Saw>();
    spin->rotationTransform = &blade->transform();
    spin->rotationSpeed = speed;
    Step();  // the first frame: its Update turns the blade already
    const float before = blade->transform().localEulerAngles().z;
    Step(50);  // one second
    float turned = blade->transform().localEulerAngles().z - before;
    // Brings the difference into -180 to 180, so a wrapped angle still shows the true turn: from
    // 9.1 to 324.1 is 315, which becomes -45.
    turned = std::remainder(turned, 360.0f);
    EXPECT_NEAR(turned, speed, 0.5f) << speed;
  }
}

TEST_F(Machines, SawGrindsUntilAQuarterSecondAfterTheLastContact) {
  WithSound();
  engine::GameObject* saw = Wall({0, 0}, {2, 2});
  saw->SetLayer(kHazardsLayer);
  saw->SetActive(false);
  auto* grinder = saw->AddComponent<game::Saw>();
  engine::AudioSource* sound = Loop(saw, "Grind");
  grinder->grinderSound = sound;
  // Woken once the grinding sound is attached; with no contact yet, it must stay quiet.
  saw->SetActive(true);
  Step();
  EXPECT_FALSE(grinder->IsGrinding());

  // Three pieces fall onto the blade 0.1 s apart (each one's contact begins on the next step).
  std::vector<double> contacts;
  std::vector<float> startTimes;
  double stopped = -1;
  for (int frame = 0; frame < 60; ++frame) {
    // Five frames are 0.1 s, shorter than the grinding time, so each new contact comes while the
    // sound from the last one is still running.
    if (frame == 0 || frame == 5 || frame == 10) {
      Body("Piece", {0.5f - frame * 0.1f, 0}, kPartsLayer);
      // The body is created between steps and can touch the blade in the next one at the earliest,
      // hence one frame later than now.
      contacts.push_back(Now() + kFrame);
    }
    // The state before and after the step is compared to catch the moments of starting and
    // stopping. A restart between contacts would add a second start time.
    const bool wasGrinding = sound->isPlaying();
    Step();
    if (!wasGrinding && sound->isPlaying()) startTimes.push_back(sound->time());
    if (wasGrinding && !sound->isPlaying() && stopped < 0) stopped = Now();
  }
  ASSERT_EQ(startTimes.size(), 1u) << "the contacts refill one grinding sound, not three";
  EXPECT_GT(startTimes[0], 0.0f) << "it starts at a random point of its clip";
  EXPECT_LT(startTimes[0], sound->clipLength());
  ASSERT_GT(stopped, 0) << "it stops after the last contact";
  // The time counts from the last contact, not the first. Up to two frames more are allowed, since
  // both the contact and the stop are noticed in whole steps.
  EXPECT_GE(stopped - contacts.back(), game::Saw::kGrindTime - 1e-3);
  EXPECT_LE(stopped - contacts.back(), game::Saw::kGrindTime + 2 * kFrame + 1e-3);
  EXPECT_FALSE(grinder->IsGrinding());
}

// ---------------------------------------------------------------- fixed laser

class FixedLaser : public Machines {
 protected:
  // A laser 1 wide at the origin firing along +y, burning robbers and stopped by walls.
  game::Laser& Make() {
    engine::GameObject* root = world().CreateObject("Laser");
    engine::GameObject* origin = world().CreateObject("Origin", &root->transform());
    // The beam hangs below the origin, and the origin below the root, so turning the origin turns
    // the beam sprite with it.
    engine::GameObject* beam = world().CreateObject("Beam", &origin->transform());
    auto* sprite = beam->AddComponent<engine::SpriteRenderer>();
    sprite->drawMode = engine::SpriteDrawMode::Sliced;
    auto* laser = root->AddComponent<game::Laser>();
    // Half the width, 0.5, is what the beam reaches to each side of its axis.
    laser->laserWidth = 1;
    laser->laserOrigin = &origin->transform();
    laser->raycastMask = kBeamMask;
    laser->beamSprite = sprite;
    return *laser;
  }
};

TEST_F(FixedLaser, BeamStopsAtTheFirstObstacleOrRunsAHundredUnits) {
  struct Case {
    const char* name;
    std::vector<Vec2> walls;  // 2 wide, 1 high, centred here
    float length;
  };
  // A wall is 1 high, so its near face lies 0.5 before its centre: a centre at 10 stops the beam
  // at 9.5, and one at 6 at 5.5. The wall beside the beam spans x = 2 to 4, clear of the beam's
  // edge at 0.5.
  const Case cases[] = {
      {"nothing in its way", {}, game::Laser::kNoHitLength},
      {"one wall", {{0, 10}}, 9.5f},
      {"the nearer of two walls", {{0, 20}, {0, 6}}, 5.5f},
      {"a wall beside the beam is no obstacle", {{3, 6}}, game::Laser::kNoHitLength},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<engine::GameObject*> walls;
    for (Vec2 at : c.walls) walls.push_back(Wall(at, {2, 1}));
    game::Laser& laser = Make();
    Step();
    const engine::SpriteRenderer& beam = *laser.beamSprite;
    EXPECT_NEAR(laser.distance, c.length, 1e-3f);
    EXPECT_NEAR(beam.size.y, c.length, 1e-3f);
    EXPECT_FLOAT_EQ(beam.size.x, 1.0f);
    // The sprite is centred on its transform, so it must move half the length forward to begin at
    // the origin.
    EXPECT_NEAR(beam.transform().position().y, c.length / 2, 1e-3f) << "the sprite sits halfway along";
    engine::Destroy(&laser.gameObject());
    for (auto* w : walls) engine::Destroy(w);
    // Lets the destruction happen, so that walls from this case cannot stop the next beam.
    Step();
  }
}

TEST_F(FixedLaser, TurnedEmitterBurnsAlongItsOwnUp) {
  Effects();
  Wall({-8, 0}, {1, 4});
  game::Laser& laser = Make();
  laser.laserOrigin->SetLocalRotation(engine::Quat::RotationZ(90));  // up is now -x
  // The robber covers y = 0.3 to 0.9: clear of the axis, so the measured length still ends at the
  // wall, yet inside the half width of 0.5, so it burns.
  engine::GameObject* robber = Robber({-4, 0.6f});
  const engine::Ref<engine::GameObject> alive(robber);
  Step();
  // The wall's near face is at x = -7.5, and half of that is the sprite's -3.75.
  EXPECT_NEAR(laser.distance, 7.5f, 1e-3f);
  EXPECT_NEAR(laser.beamSprite->transform().position().x, -3.75f, 1e-3f);
  EXPECT_FALSE(alive);
}

TEST_F(FixedLaser, BurnsAtMostFiveRobbersAStepWithFire) {
  Effects();
  Wall({0, 12}, {2, 1});
  // Six robbers beside the beam's axis, inside its width: the ray passes them, the beam burns.
  std::vector<engine::Ref<engine::GameObject>> robbers;
  std::vector<const std::vector<std::string>*> sounds;
  for (int i = 0; i < 6; ++i) {
    // They alternate sides at x = 0.6 and -0.6, from y = 1 to 8.5. Each reaches in to 0.3 from the
    // axis, so all six lie in the beam and none blocks it.
    engine::GameObject* r = Robber({i % 2 ? 0.6f : -0.6f, 1.0f + 1.5f * i});
    robbers.emplace_back(r);
    // Requested before the first step, because the robbers may die in it.
    sounds.push_back(&DeathSounds(r));
  }
  engine::GameObject* beyond = Robber({0, 14});  // behind the wall
  const engine::Ref<engine::GameObject> safe(beyond);
  game::Laser& laser = Make();
  Step();
  // The wall is centred at 12 and 1 high, so its near face is at 11.5.
  EXPECT_NEAR(laser.distance, 11.5f, 1e-3f) << "the robbers beside the axis do not stop the beam";
  int burnt = 0;
  for (std::size_t i = 0; i < robbers.size(); ++i)
    if (!robbers[i]) {
      ++burnt;
      EXPECT_EQ(*sounds[i], std::vector<std::string>{"juicy"}) << "the fixed beam burns (FIRE)";
    }
  // Six are in reach and five may burn in a step, so the one at y = 8.5 is left for the second
  // step.
  EXPECT_EQ(burnt, game::Laser::kMaxBurnt);
  EXPECT_TRUE(robbers[5]) << "the farthest waits for the next step";
  Step();
  EXPECT_FALSE(robbers[5]);
  Step(10);
  EXPECT_TRUE(safe) << "the wall shields what lies behind it";
}

TEST_F(FixedLaser, ARobberBurntInALongFrameDiesOnce) {
  Effects();
  engine::GameObject* robber = Robber({0.3f, 4});
  int deaths = 0;
  State(robber).OnRobberDeath.Add([&deaths] { ++deaths; });
  Make();
  // One long frame holds three physics steps, but a burnt robber is removed later than the step
  // that burns it. The beam meets it again meanwhile, and its death must still be reported once.
  world().StepFrames(1, 3 * kFrame);  // three physics steps before the robber is removed
  EXPECT_EQ(deaths, 1);
}

// ---------------------------------------------------------------- switchable laser

TEST_F(Machines, SwitchableBeamHandsWhatItHitsToItsEffectorEveryStep) {
  WithSound();
  for (bool explosion : {false, true}) {
    SCOPED_TRACE(explosion ? "exploding beam" : "plain beam");
    Target& crate = Crate({0, 0}, {2, 1});
    game::LaserBehaviour& laser = Emitter({0, 10});
    // Set after the emitter woke but before the first step, so the three hits counted below all
    // use it.
    laser.PerformExplosion = explosion;
    Step(3);
    // Three steps give three calls: the effector is told again for as long as it is hit, not just
    // on entry. The other counter must stay at zero.
    EXPECT_EQ(explosion ? crate.exploded : crate.entered, 3);
    EXPECT_EQ(explosion ? crate.entered : crate.exploded, 0);
    // The cast is a circle as wide as the beam, radius 0.1, and stops when its edge touches: 10 -
    // 0.5 - 0.1 = 9.4.
    const float length = 10 - 0.5f - 0.1f;  // to the crate's top, less the cast's radius
    EXPECT_NEAR(laser.BeamDistance(), length, 1e-3f);
    EXPECT_NEAR(laser.shineSpriteRenderer->size.y, length, 1e-3f);
    EXPECT_FLOAT_EQ(laser.beamSpriteRenderer->size.x, 0.2f) << "the width stays";
    // The beam runs down, so the sparks at its end sit at minus its length in local space.
    EXPECT_NEAR(laser.laserEndParticles->localPosition().y, -length, 1e-3f);
    EXPECT_TRUE(laser.interactionAudio->isPlaying()) << "it burns what is not a platform";
    EXPECT_FALSE(laser.idleAudio->isPlaying());
    engine::Destroy(&laser.gameObject());
    engine::Destroy(crate.object);
    // Clears the emitter and the crate before the other kind of beam is tried in the same place.
    Step();
  }
}

TEST_F(Machines, SwitchableBeamHumsOnPlatformsAndOnNothing) {
  WithSound();
  engine::GameObject* platform = Wall({0, 0}, {2, 1});
  // Apart from this component, the wall is like any other; the component alone changes the sound
  // from burning to humming.
  MakePlatform(*platform);
  game::LaserBehaviour& laser = Emitter({0, 10});
  Step(2);
  EXPECT_TRUE(laser.idleAudio->isPlaying());
  EXPECT_FALSE(laser.interactionAudio->isPlaying());

  // At x = 0.2 the robber's edge crosses the axis, and at y = 5 it is nearer than the platform, so
  // the beam now ends on it and changes its sound.
  const std::vector<std::string>& sounds = DeathSounds(Robber({0.2f, 5}));  // steps into the beam
  Step();
  EXPECT_TRUE(laser.interactionAudio->isPlaying());
  EXPECT_FALSE(laser.idleAudio->isPlaying());
  EXPECT_EQ(sounds, std::vector<std::string>{"laser"}) << "the robber's binding: LASER";

  engine::Destroy(platform);
  Step(2);  // the robber is gone too: nothing in the way
  EXPECT_TRUE(laser.idleAudio->isPlaying());
  EXPECT_FALSE(laser.interactionAudio->isPlaying());
  // With nothing hit, the length falls back to the laser's full reach.
  EXPECT_FLOAT_EQ(laser.BeamDistance(), laser.maxDistance);
}

TEST_F(Machines, SwitchableBeamMeasuresItselfBeforeTheFirstFrame) {
  struct Case {
    const char* name;
    bool ignoreTag;
    float wallY;  // top face of a wall below the emitter at y = 30
    float initial, afterFirstStep;
  };
  // The first measurement is a plain distance, capped at 20, that passes over IgnoreLaser objects.
  // The step then casts the beam's full width and does stop at them. A top face at 22 gives 8 and
  // then 7.9; the ignored one at 25 gives 20 and then 4.9. With nothing in reach, 20 grows to 40.
  const Case cases[] = {
      {"a wall within reach", false, 22, 8, 8 - 0.1f},
      {"an IgnoreLaser object", true, 25, 20, 5 - 0.1f},
      {"nothing within 20", false, -100, 20, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case names the top face, and the wall is 1 high, so its centre goes half a unit lower.
    engine::GameObject* wall = Wall({0, c.wallY - 0.5f}, {2, 1});
    if (c.ignoreTag) wall->SetTag(std::string(game::LaserBehaviour::kIgnoreTag));
    game::LaserBehaviour& laser = Emitter({0, 30});
    Step();  // measured before the first step, measured again by it
    EXPECT_NEAR(laser.initialDistance, c.initial, 1e-3f);
    EXPECT_NEAR(laser.BeamDistance(), c.afterFirstStep, 1e-3f);
    engine::Destroy(&laser.gameObject());
    engine::Destroy(wall);
    Step();
  }
}

TEST_F(Machines, BeamSwitchedOffWithARobberInItSparesTheRobberUntilItComesBack) {
  WithSound();
  Wall({0, 0}, {2, 1});
  game::LaserBehaviour& laser = Emitter({0, 10});
  // The crate stands in the beam above the wall and counts the hits, two after two steps.
  Target& crate = Crate({0, 4}, {0.5f, 0.5f});
  Step(2);
  ASSERT_EQ(crate.entered, 2);
  ASSERT_TRUE(endSparks_->isPlaying());

  // Switching off must take effect within the call: the checks that follow run without a step in
  // between.
  laser.DisableLaser();
  EXPECT_FALSE(laser.enabled());
  EXPECT_FALSE(laser.laserCollider->enabled());
  EXPECT_FLOAT_EQ(laser.BeamDistance(), 0.0f);
  EXPECT_FLOAT_EQ(laser.laserEndParticles->localPosition().y, 0.0f);
  EXPECT_FALSE(laser.interactionAudio->isPlaying());
  EXPECT_FALSE(laser.idleAudio->isPlaying());
  EXPECT_FALSE(endSparks_->isEmitting());

  engine::Destroy(crate.object);
  engine::GameObject* robber = Robber({0, 6});  // hangs right in the dark beam
  const engine::Ref<engine::GameObject> alive(robber);
  Step(10);
  EXPECT_TRUE(alive);
  // The count outlives the crate. Staying at two shows that the dark beam made no more calls.
  EXPECT_EQ(crate.entered, 2);
  EXPECT_FLOAT_EQ(laser.BeamDistance(), 0.0f);
  EXPECT_FALSE(laser.idleAudio->isPlaying()) << "silent while off";

  laser.EnableLaser();
  EXPECT_TRUE(laser.laserCollider->enabled());
  EXPECT_TRUE(endSparks_->isPlaying());
  // No cast radius is taken off here, unlike the length a step gives: the robber's top is at 6.3,
  // so the beam is 3.7 long.
  EXPECT_NEAR(laser.BeamDistance(), 10 - 6 - 0.3f, 1e-3f) << "measured again at once";
  // Switching on measures the beam, but the robber dies in the step that follows.
  Step();
  EXPECT_FALSE(alive);
}

// ---------------------------------------------------------------- laser timer

TEST_F(Machines, LaserTimerCyclesFromItsStartInterval) {
  struct Case {
    const char* name;
    float startInterval, activeTime, inactiveTime;
    bool enableOnStart;
    std::vector<float> states;  // seconds of each state, the first one first
  };
  // The start interval lengthens the first state only: on first gives 1 + 2 = 3 s, then 1 s off
  // and 2 s on in turn; off first gives 0.5 + 2 = 2.5 s.
  const Case cases[] = {
      {"on first, with a start interval", 1, 2, 1, true, {3, 1, 2, 1, 2}},
      {"off first, with a start interval", 0.5f, 1, 2, false, {2.5f, 1, 2, 1}},
      {"no start interval", 0, 0.5f, 0.5f, true, {0.5f, 0.5f, 0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::LaserBehaviour& laser = Emitter({0, 10}, true);
    // The timer is already awake, so these values count because it reads them in its first step,
    // not on waking.
    timer_->startInterval = c.startInterval;
    timer_->activeTime = c.activeTime;
    timer_->inactiveTime = c.inactiveTime;
    timer_->enableOnStart = c.enableOnStart;
    Step();
    EXPECT_EQ(laser.enabled(), c.enableOnStart);
    std::vector<double> changes{Now() - kFrame};  // the first state began with the first step
    bool on = laser.enabled();
    // A state needs a change at both ends, so n states take n + 1 entries. The limit of 30 s
    // covers all three cases together, whose states add up to 17.5 s.
    while (changes.size() <= c.states.size() && Now() < 30) {
      Step();
      if (laser.enabled() != on) {
        on = laser.enabled();
        changes.push_back(Now());
      }
    }
    ASSERT_EQ(changes.size(), c.states.size() + 1);
    for (std::size_t i = 0; i < c.states.size(); ++i) {
      // A state ends on the first step past its time (no carry-over): up to one step longer.
      const double lasted = changes[i + 1] - changes[i];
      EXPECT_GE(lasted, c.states[i] - 1e-3) << "state " << i;
      // One step more than the set time is allowed, because a state can end only on a step.
      EXPECT_LE(lasted, c.states[i] + kFrame + 1e-3) << "state " << i;
    }
    engine::Destroy(&laser.gameObject());
    Step();
  }
}

// ---------------------------------------------------------------- lever

class Lever : public Machines {
 protected:
  game::Switch& Make() {
    WithSound();
    engine::GameObject* lever = Wall({0, 0}, {1, 1});
    lever->SetName("Lever");
    lever->SetLayer(kHazardsLayer);
    // As a trigger, the lever notices bodies without pushing them, so they can pass through it and
    // come back.
    lever->GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    lever->SetActive(false);
    engine::GameObject* arm = world().CreateObject("Arm", &lever->transform());
    auto* armSprite = arm->AddComponent<engine::SpriteRenderer>();
    armSprite->sprite = engine::SpriteRef("part_a");
    auto* baseSprite = lever->AddComponent<engine::SpriteRenderer>();
    baseSprite->sprite = engine::SpriteRef("part_a");
    auto* click = lever->AddComponent<engine::AudioSource>();
    click->clip = engine::SoundRef("blip");
    // The loop keeps the click sounding, so a test can still find it playing some steps after the
    // switch.
    click->loop = true;
    auto* lever_ = lever->AddComponent<game::Switch>();
    lever_->leverTransform = &arm->transform();
    // The first angle is the arm's rest position and the second its thrown position.
    lever_->leverRotationMinMax = {-40, 40};
    lever_->leverRenderer = armSprite;
    lever_->baseRenderer = baseSprite;
    lever_->switchedBaseSprite = engine::SpriteRef("part_b");
    lever_->switchedLeverSprite = engine::SpriteRef("part_c");
    lever->SetActive(true);
    // Counts from here on; a change during waking would not be counted.
    lever_->OnChangeState.Add([this] { ++changes_; });
    return *lever_;
  }
  // Brings the angle into -180 to 180, so an arm at -40 that reads as 320 compares as -40.
  float ArmAngle(const game::Switch& s) const { return std::remainder(s.leverTransform->localEulerAngles().z, 360.0f); }
  int changes_ = 0;
};

TEST_F(Lever, SwitchesOnceForTheFirstRobberOnly) {
  game::Switch& lever = Make();
  EXPECT_NEAR(ArmAngle(lever), -40, 1e-3f) << "set at creation";

  // Robber-layer bodies pass through the trigger twice; the second never counts.
  engine::GameObject* first = Body("Passer", {0, 0}, kRobbersLayer);
  Step(2);
  EXPECT_EQ(changes_, 1);
  EXPECT_TRUE(lever.switched);
  EXPECT_NEAR(ArmAngle(lever), 40, 1e-3f);
  EXPECT_EQ(lever.baseRenderer->sprite.name(), "part_b");
  EXPECT_EQ(lever.leverRenderer->sprite.name(), "part_c");
  EXPECT_TRUE(lever.switchAudio->isPlaying());

  // Moves the body out and lets the lever see it leave, so that its return is a new entry and not
  // one long contact.
  first->transform().SetPosition({5, 0});
  Step(2);
  first->transform().SetPosition({0, 0});
  // A second body enters too, which shows that the limit belongs to the lever and not to the body
  // that threw it.
  Body("Another", {0.1f, 0}, kRobbersLayer);
  Step(3);
  EXPECT_EQ(changes_, 1) << "once per level";
  EXPECT_NEAR(ArmAngle(lever), 40, 1e-3f);
}

TEST_F(Lever, OtherLayersNeverThrowIt) {
  game::Switch& lever = Make();
  // Both bodies lie inside the trigger from the start, so it is their layers alone that keep the
  // lever unthrown.
  Body("Piece", {0, 0}, kPartsLayer);
  Body("Bolt", {0.2f, 0}, kHazardsLayer);
  Step(5);
  EXPECT_EQ(changes_, 0);
  EXPECT_FALSE(lever.switched);
  EXPECT_NEAR(ArmAngle(lever), -40, 1e-3f);
  EXPECT_EQ(lever.baseRenderer->sprite.name(), "part_a");
  EXPECT_FALSE(lever.switchAudio->isPlaying());
}

TEST_F(Lever, ItsBoundCallTurnsALaserOff) {
  game::Switch& lever = Make();
  // Five units to the side, so the beam misses both the lever and the robber that throws it.
  game::LaserBehaviour& laser = Emitter({5, 10});
  engine::UiCall call;
  call.target = &laser.gameObject();
  // The component and the method are given by name as text, so renaming either in the laser breaks
  // this binding without a compile error.
  call.component = "LaserBehaviour";
  call.method = "DisableLaser";
  lever.OnChangeStateCalls.push_back(call);
  Step(2);
  // Confirms that the binding does nothing until the lever is thrown; otherwise the final check
  // could pass for the wrong reason.
  ASSERT_TRUE(laser.enabled());
  Robber({0, 0});
  Step(2);
  EXPECT_FALSE(laser.enabled());
  EXPECT_FLOAT_EQ(laser.BeamDistance(), 0.0f);
}

// ---------------------------------------------------------------- taser

TEST_F(Machines, TaserShocksARobberAndSparksWhereItTouched) {
  engine::GameObject* taser = TaggedBox("ELECTRIC_SHOCK", {0, 0}, {1, 2});
  auto* zapper = taser->AddComponent<game::Taser>();
  zapper->HitPartciles = engine::TemplateRef("HitSparks");
  // Limits the sparks to robbers; without it the piece placed next could raise them as well.
  zapper->robberLayer = engine::LayerMask::Of(kRobbersLayer);
  Body("Piece", {0.65f, 0.8f}, kPartsLayer);  // touches it, but is no robber: no sparks
  Step(2);
  EXPECT_TRUE(Named("HitSparks(Clone)").empty());

  // The robber's edge is at x = 0.4 and the taser's face at 0.5, so they overlap by 0.1 from the
  // start.
  const std::vector<std::string>& sounds = DeathSounds(Robber({0.7f, 0}));
  Step();
  EXPECT_EQ(sounds, std::vector<std::string>{"taser"}) << "the tag kills it";
  const std::vector<engine::GameObject*> sparks = Named("HitSparks(Clone)");
  ASSERT_EQ(sparks.size(), 1u);
  const Vec3 at = sparks[0]->transform().position();
  // Halfway through the overlap from 0.4 to 0.5; the tolerance allows a contact on either surface.
  EXPECT_NEAR(at.x, 0.45f, 0.1f) << "at the contact point, on the taser's face";
  EXPECT_NEAR(at.y, 0.0f, 0.3f);
  // The sparks are placed at the contact but not turned to face along it.
  EXPECT_EQ(sparks[0]->transform().rotation(), engine::Quat::Identity());
  Step(10);  // 0.2 s: the sparks' duration is 0.3 s
  EXPECT_EQ(Named("HitSparks(Clone)").size(), 1u);
  Step(10);
  EXPECT_TRUE(Named("HitSparks(Clone)").empty());
}

}  // namespace
}  // namespace finishtest
