// The small pieces hazards and debris share, and the sprite fill bar.
#include <gtest/gtest.h>

#include "FinishScene.hpp"
#include "engine/platform/Random.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/hazards/ApplyAngularVelocity.hpp"
#include "game/hazards/ApplyRandomVelocity.hpp"
#include "game/hazards/DestroyOutOfCamera.hpp"
#include "game/hazards/Destroyable.hpp"
#include "game/hazards/LaserEffector.hpp"
#include "game/hazards/ParticleSystemDetacher.hpp"
#include "game/ui/SpriteFill.hpp"

namespace finishtest {
namespace {

using engine::Vec2;
using engine::Vec3;

using HazardPieces = FinishScene;

// Checks small reusable components one at a time on bare objects: removal outside the view, laser
// events, destroying a chosen object, random velocities, detaching a particle effect from its
// parent, and the width of a fill bar. A test sets the fields, makes a call or lets some steps
// pass, then reads the result. Destruction takes effect during a step, not at the call, so objects
// that may vanish are watched through Refs, which turn false when the object goes.
TEST_F(HazardPieces, OutOfCameraUsesOneAndAHalfTimesTheViewFromTheOrigin) {
  engine::RenderOptions options;
  options.headless = true;
  options.width = 500;
  options.height = 1000;  // aspect 0.5
  engine::AddRendering(world(), options);
  engine::GameObject* view = world().CreateObject("Camera");
  view->transform().SetPosition({0, 0, -10});
  view->AddComponent<engine::Camera>()->orthographicSize = 10;

  struct Case {
    Vec2 at;
    bool kept;
  };
  // Half the view is 10 high and, at aspect 0.5, 5 wide. One and a half times that gives limits of
  // 15 and 7.5, and the cases sit 0.1 to either side of them.
  const Case cases[] = {
      {{7.6f, 0}, false}, {{7.4f, 14.9f}, true}, {{-7.4f, -14.9f}, true}, {{0, 15.1f}, false}, {{-7.6f, 0}, false}};
  std::vector<engine::Ref<engine::GameObject>> debris;
  for (const Case& c : cases) {
    engine::GameObject* o = world().CreateObject("Debris");
    o->transform().SetPosition(c.at);
    o->AddComponent<game::DestroyOutOfCamera>();
    debris.emplace_back(o);
  }
  Step(2);
  for (std::size_t i = 0; i < debris.size(); ++i)
    EXPECT_EQ(static_cast<bool>(debris[i]), cases[i].kept) << "(" << cases[i].at.x << ", " << cases[i].at.y << ")";
}

TEST_F(HazardPieces, LaserEffectorRaisesOnlyTheEventItsBeamAsks) {
  engine::GameObject* crate = world().CreateObject("Crate");
  auto* effector = crate->AddComponent<game::LaserEffector>();
  int entered = 0, exploded = 0;
  effector->onLaserEnter.Add([&] { ++entered; });
  effector->onLaserExplosion.Add([&] { ++exploded; });
  // True raises the explosion event and false the enter event. Both counters are checked after
  // each call, so raising both at once would fail.
  effector->OnLaserEnter(true);
  EXPECT_EQ(entered, 0);
  EXPECT_EQ(exploded, 1);
  effector->OnLaserEnter(false);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(exploded, 1);

  const engine::Ref<engine::GameObject> alive(crate);
  effector->DestroyOwnObject();
  Step();
  EXPECT_FALSE(alive);
}

TEST_F(HazardPieces, DestroyableDestroysItsObjectOrNothing) {
  engine::GameObject* crate = world().CreateObject("Crate");
  engine::GameObject* lid = world().CreateObject("Lid");
  auto* unset = crate->AddComponent<game::Destroyable>();
  // An unset target must be accepted, and must not fall back to the component's own object; the
  // crate is checked for that below.
  unset->Destroy();  // nothing set: nothing happens
  engine::GameObject* other = world().CreateObject("Other");
  auto* set = other->AddComponent<game::Destroyable>();
  set->destroyObject = lid;
  set->Destroy();
  // The lid is already marked for destruction but exists until the step, so a Ref to it can still
  // be made here.
  const engine::Ref<engine::GameObject> crateRef(crate), lidRef(lid);
  Step();
  EXPECT_TRUE(crateRef);
  EXPECT_FALSE(lidRef);
  // The target field still names the destroyed lid; calling again must be harmless.
  set->Destroy();  // already gone: nothing happens
  Step();
}

TEST_F(HazardPieces, RandomVelocitiesStayInTheirRanges) {
  std::vector<engine::Rigidbody2D*> bodies;
  for (int i = 0; i < 20; ++i) {
    engine::GameObject* piece = world().CreateObject("Piece");
    piece->transform().SetPosition({i * 3.0f, 0});
    auto* body = piece->AddComponent<engine::Rigidbody2D>();
    auto* random = piece->AddComponent<game::ApplyRandomVelocity>();
    // The two arguments are the lower and upper corners: x is drawn from -5 to 5 and y from 4 to
    // 8.
    random->setVelocityRange({-5, 4}, {5, 8});
    random->setAngularVelocityRange(-300, 300);
    bodies.push_back(body);
  }
  engine::GameObject* wheel = world().CreateObject("Wheel");
  auto* wheelBody = wheel->AddComponent<engine::Rigidbody2D>();
  auto* spin = wheel->AddComponent<game::ApplyAngularVelocity>();
  spin->minVelocity = 90;
  spin->maxVelocity = 120;
  Step();
  // Both start outside the range of x, on the wrong side, so the first body replaces them.
  float lowest = 100, highest = -100;
  for (auto* body : bodies) {
    const Vec2 v = body->velocity();
    EXPECT_GE(v.x, -5.0f);
    EXPECT_LE(v.x, 5.0f);
    EXPECT_GE(v.y, 4.0f);
    EXPECT_LE(v.y, 8.0f);
    EXPECT_GE(body->angularVelocity(), -300.0f - 1e-3f);
    EXPECT_LE(body->angularVelocity(), 300.0f + 1e-3f);
    lowest = std::min(lowest, v.x);
    highest = std::max(highest, v.x);
  }
  // Two different draws among the 20 bodies are enough; one value shared by all would make these
  // equal.
  EXPECT_LT(lowest, highest) << "each piece draws its own velocity";
  EXPECT_GE(wheelBody->angularVelocity(), 90.0f - 1e-3f);
  EXPECT_LE(wheelBody->angularVelocity(), 120.0f + 1e-3f);
}

// Builds a half-second effect that does not loop and hangs below a holder. It stays silent until
// told to play, so a test can tell which call started it.
class Detacher : public FinishScene {
 protected:
  game::ParticleSystemDetacher& Effect(bool play, bool destroy) {
    holder_ = world().CreateObject("Holder");
    holder_->transform().SetPosition({2, 3});
    engine::GameObject* effect = world().CreateObject("Sparks", &holder_->transform());
    // With the holder at (2, 3), this puts the effect at (3, 3) in the world, the position it must
    // keep after detaching.
    effect->transform().SetLocalPosition({1, 0});
    effect->SetActive(false);  // set up before it wakes
    auto* particles = effect->AddComponent<engine::ParticleSystem>();
    particles->playOnAwake = false;
    particles->loop = false;
    particles->duration = 0.5f;
    auto* detacher = effect->AddComponent<game::ParticleSystemDetacher>();
    detacher->playAfterDetach = play;
    detacher->destroyAfterDetach = destroy;
    effect->SetActive(true);
    return *detacher;
  }
  // Kept so that tests can destroy the former parent or compare it with the current one.
  engine::GameObject* holder_ = nullptr;
};

TEST_F(Detacher, KeptEffectOutlivesItsFormerParent) {
  game::ParticleSystemDetacher& detacher = Effect(false, false);
  const engine::Ref<engine::GameObject> effect(&detacher.gameObject());
  detacher.DetachParticles();
  EXPECT_EQ(detacher.transform().parent(), nullptr);
  EXPECT_EQ(detacher.transform().position(), Vec3(3, 3, 0)) << "it stays where it was";
  EXPECT_FALSE(detacher.particles()->isPlaying());
  // Destroying a parent takes its children along, so the effect survives this only if it was
  // really detached.
  engine::Destroy(holder_);
  // 2 s, four times the effect's duration, so finishing does not remove it either.
  Step(100);
  EXPECT_TRUE(effect) << "without destroyAfterDetach it stays until the level goes";
}

TEST_F(Detacher, PlayedAndDestroyedAfterItsDuration) {
  game::ParticleSystemDetacher& detacher = Effect(true, true);
  const engine::Ref<engine::GameObject> effect(&detacher.gameObject());
  detacher.DetachParticles();
  EXPECT_TRUE(detacher.particles()->isPlaying());
  // The limit is the duration of 0.5 s: the effect must exist at 0.4 s and be gone at 0.6 s.
  Step(20);  // 0.4 s
  EXPECT_TRUE(effect);
  Step(10);  // 0.6 s
  EXPECT_FALSE(effect);
}

TEST_F(Detacher, DetachAfterWaitsThenStopsAndDetaches) {
  game::ParticleSystemDetacher& detacher = Effect(false, false);
  // Started by hand because playOnAwake is off; without this, the final check that emission
  // stopped would prove nothing.
  detacher.PlayParticlesIfNotPlaying();
  ASSERT_TRUE(detacher.particles()->isEmitting());
  detacher.DetachAfter(0.2f);
  // 0.1 s, half of the delay. Six more steps make 0.22 s, just past it.
  Step(5);
  EXPECT_EQ(detacher.transform().parent(), &holder_->transform());
  Step(6);
  EXPECT_EQ(detacher.transform().parent(), nullptr);
  EXPECT_FALSE(detacher.particles()->isEmitting());
}

TEST_F(HazardPieces, SpriteFillClampsAndSetsTheWidth) {
  engine::GameObject* bar = world().CreateObject("Bar");
  auto* sprite = bar->AddComponent<engine::SpriteRenderer>();
  sprite->drawMode = engine::SpriteDrawMode::Sliced;
  sprite->size = {3, 0.4f};
  // Switched off before the fill is added, so that it wakes with both widths set and can size the
  // sprite at once.
  bar->SetActive(false);
  auto* fill = bar->AddComponent<game::SpriteFill>();
  fill->emptyWidth = 0.5f;
  fill->fillWidth = 2.5f;
  bar->SetActive(true);
  EXPECT_EQ(fill->Fill(), 0.0f);
  EXPECT_FLOAT_EQ(sprite->size.x, 0.5f) << "starts empty";

  struct Case {
    float value, stored, width;
  };
  // The width is 0.5 + value * (2.5 - 0.5), so 0.25 gives 1.0. Values outside 0 to 1 are clamped
  // before they are stored: 1.5 becomes 1 with width 2.5, and -2 becomes 0 with width 0.5.
  for (const Case& c : {Case{0.25f, 0.25f, 1.0f}, Case{1.5f, 1.0f, 2.5f}, Case{-2.0f, 0.0f, 0.5f}}) {
    fill->SetFill(c.value);
    EXPECT_FLOAT_EQ(fill->Fill(), c.stored) << c.value;
    EXPECT_FLOAT_EQ(sprite->size.x, c.width) << c.value;
    EXPECT_FLOAT_EQ(sprite->size.y, 0.4f);
  }
}

}  // namespace
}  // namespace finishtest
