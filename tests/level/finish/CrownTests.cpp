// The crown: taken by a touching robber, counted only when its carrier arrives, flying off and
// coming back when the carrier dies.
#include <gtest/gtest.h>

#include "FinishScene.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Tween.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/level/finish/CollectableManager.hpp"
#include "game/level/finish/CrownController.hpp"
#include "game/level/finish/FinishingPointBehaviour.hpp"
#include "game/level/robbers/RobberStateManager.hpp"

namespace finishtest {
namespace {

using engine::Vec2;
using engine::Vec3;
using game::Collectable::CollectableManager;
using game::Collectable::CrownController;

// Plays the life of a crown in a scene with physics. A robber moved onto it takes it into its
// slot, and the crown then rides along as a child of that slot until the robber either arrives or
// dies. Arrival is played by handing the robber to the finishing point and then destroying it;
// death comes from touching a box tagged CUT, after which the old crown flies off and a fresh one
// grows at the starting place. Scene objects disappear while tests run, so those that must outlast
// one hold an engine::Ref and test whether it is still set.
const Vec2 kCrownPlace{2, 0};
// Where a robber's slot sits relative to the robber: at (2, 0) the crown is carried at (2, 0.5),
// at (5, 5) at (5, 5.5).
const Vec3 kSlotOffset{0, 0.5f, 0};

class CrownTest : public FinishScene {
 protected:
  void SetUp() override {
    FinishScene::SetUp();
    StartPlatform(0);
    finish_ = &FinishPlatform();
    const engine::Template* t = engine::Resources::LoadTemplate("Crown");
    ASSERT_NE(t, nullptr);
    crownObject_ = world().Instantiate(*t, Vec3(kCrownPlace), engine::Quat::Identity());
    crown_ = crownObject_->GetComponent<CrownController>();
  }

  // Moves the robber onto the crown and lets the physics notice.
  void Touch(engine::GameObject* robber, Vec2 where) {
    robber->transform().SetPosition(where);
    Step(2);
  }

  // Every crown in the scene that is not being destroyed.
  std::vector<CrownController*> Crowns() {
    std::vector<CrownController*> out;
    for (auto* c : world().FindObjectsOfType<CrownController>(true))
      if (!c->gameObject().DestroyRequested()) out.push_back(c);
    return out;
  }

  game::FinishingPointBehaviour* finish_ = nullptr;
  // Plain pointers, which do not notice when the crown is destroyed with its carrier or replaced
  // after a death. Take an engine::Ref before stepping past that point.
  engine::GameObject* crownObject_ = nullptr;
  CrownController* crown_ = nullptr;
};

TEST_F(CrownTest, CountsWhenItsCarrierArrives) {
  engine::GameObject* carrier = Robber({0, 0});
  engine::GameObject* other = Robber({0, -3});
  Touch(carrier, kCrownPlace);
  ASSERT_TRUE(crown_->Collected());
  auto& hold = *carrier->GetComponent<CollectableManager>();
  EXPECT_EQ(crownObject_->transform().parent(), hold.Slot());
  EXPECT_EQ(crownObject_->transform().position(), Vec3(kCrownPlace) + kSlotOffset);
  EXPECT_TRUE(hold.HasCrown());

  // It moves with the robber, and a robber with a full slot takes nothing more.
  carrier->transform().SetPosition({5, 5});
  // Checked without a step: as a child of the slot the crown moves at once with its robber.
  EXPECT_EQ(crownObject_->transform().position(), Vec3(5, 5.5f, 0));

  // A robber without the crown arrives first: nothing is counted.
  finish_->AddFinishingRobber(&Follower(other));
  engine::Destroy(other);
  EXPECT_FALSE(finish_->crownCollected);
  finish_->AddFinishingRobber(&Follower(carrier));
  engine::Destroy(carrier);
  EXPECT_TRUE(finish_->crownCollected);
  // Taken while the crown still exists; after the steps below the plain pointer could not tell
  // that it is gone.
  const engine::Ref<engine::GameObject> crown(crownObject_);
  Step(3);
  ASSERT_EQ(outcomes_.lost.size(), 1u) << "two arrivals are below the first star of 3";
  EXPECT_FALSE(crown) << "the crown goes with its robber";
}

TEST_F(CrownTest, FullSlotTakesNoSecondCollectable) {
  engine::GameObject* robber = Robber({0, 0});
  // A plain object is enough to fill the slot: a child of any kind blocks the crown, not just
  // another collectable.
  engine::GameObject* spare = world().CreateObject("Spare", robber->GetComponent<CollectableManager>()->Slot());
  (void)spare;
  Touch(robber, kCrownPlace);
  EXPECT_FALSE(crown_->Collected());
  EXPECT_EQ(crownObject_->transform().parent(), nullptr);
}

TEST_F(CrownTest, CarrierDeathDropsItAndAFreshCrownGrowsBackAtItsPlace) {
  engine::GameObject* carrier = Robber({0, 0});
  Touch(carrier, kCrownPlace);
  ASSERT_TRUE(crown_->Collected());
  TaggedBox("CUT", {4, 3}, {1, 1});

  const engine::Ref<engine::GameObject> robber(carrier);
  const engine::Ref<engine::GameObject> old(crownObject_);
  Vec3 slotAtDeath;
  // The slot is read from inside the death event because the robber, and the slot with it, is gone
  // once the step returns.
  State(carrier).OnRobberDeath.Add([&] { slotAtDeath = carrier->transform().Find("Slot")->position(); });
  carrier->transform().SetPosition({4, 3});
  Step();
  ASSERT_FALSE(robber) << "the robber met the saw";
  // Detached in the frame of the death, where the robber's slot was.
  ASSERT_TRUE(old) << "the crown outlives its carrier";
  EXPECT_EQ(crownObject_->transform().parent(), nullptr);
  const Vec3 dropped = crown_->deathPosition;
  EXPECT_EQ(dropped, slotAtDeath);
  EXPECT_NEAR(dropped.x, 4.0f, 0.6f);
  const double death = Now();

  // 0.4 s of flying off toward deathPosition + (3, 8, 0), growing and fading.
  double flown = -1, back = -1, grown = -1;
  CrownController* fresh = nullptr;
  // A time of -1 means not seen yet. Steps last 0.02 s, so 60 frames give 1.2 s for a course of
  // about 0.8 s: 0.5 s until the fresh crown appears and 0.3 s of growing. The loop ends early
  // once that is done.
  for (int frame = 0; frame < 60 && grown < 0; ++frame) {
    Step();
    // Tested for the exact end point, which the crown reaches when its flight is over; `old` is
    // asked first because the crown may already have been destroyed.
    if (flown < 0 && old && old->transform().position() == dropped + Vec3(3, 8, 0)) {
      flown = Now() - death;
      EXPECT_EQ(crownObject_->transform().localScale(), Vec3(4, 4, 4));
      EXPECT_FLOAT_EQ(crown_->crownSpriteRenderer->color.a, 0.0f);
    }
    if (!fresh) {
      for (CrownController* c : Crowns())
        if (&c->gameObject() != old.raw()) fresh = c;
      if (fresh) back = Now() - death;
    }
    // The growing counts as finished when no tween runs on the fresh crown any more.
    if (fresh && grown < 0 && !engine::Tween::IsTweening(fresh->gameObject())) grown = Now() - death;
  }
  // The margin of 0.03 s allows for times being read once per 0.02 s step.
  EXPECT_NEAR(flown, 0.4, 0.03);
  EXPECT_NEAR(back, 0.5, 0.03);
  EXPECT_NEAR(grown - back, 0.3, 0.03);
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(old) << "the old crown is replaced";
  EXPECT_EQ(fresh->gameObject().name(), "Crown");
  EXPECT_EQ(fresh->transform().position(), Vec3(kCrownPlace));
  EXPECT_EQ(fresh->spawnPosition, Vec3(kCrownPlace));
  EXPECT_FALSE(fresh->Collected());
  EXPECT_TRUE(fresh->collectable);
  EXPECT_FLOAT_EQ(fresh->crownSpriteRenderer->color.a, 1.0f);
  EXPECT_EQ(&fresh->crownSpriteRenderer->gameObject(), &fresh->gameObject()) << "settings point into the copy";
  EXPECT_EQ(Crowns().size(), 1u);

  // The fresh crown can be taken again.
  engine::GameObject* next = Robber({-2, 0});
  Touch(next, kCrownPlace);
  EXPECT_TRUE(fresh->Collected());
  EXPECT_TRUE(next->GetComponent<CollectableManager>()->HasCrown());
}

TEST_F(CrownTest, GrowsInWithEaseOutBackAndItsOwnChime) {
  WithSound();
  // Called directly, so the growing can be watched without a robber having to die first.
  crown_->Respawned();
  ASSERT_NE(crown_->respawnSound.get(), nullptr);
  EXPECT_TRUE(crown_->respawnSound->isPlaying());
  EXPECT_FALSE(crown_->collectSound->isPlaying()) << "the chime is not the collect sound";
  EXPECT_EQ(crownObject_->transform().localScale(), Vec3(0, 0, 0));
  EXPECT_FALSE(crown_->collectable);
  Step(3);  // 0.06 s of 0.3: ease-out-back is at about 0.71 where a linear grow would be at 0.2
  EXPECT_GT(crownObject_->transform().localScale().x, 0.6f);
  EXPECT_NEAR(crown_->crownSpriteRenderer->color.a, crownObject_->transform().localScale().x, 1e-5f);
  // 23 steps in all are 0.46 s, past the 0.3 s of growing, so the overshoot of the easing has
  // settled at exactly 1.
  Step(20);
  EXPECT_EQ(crownObject_->transform().localScale(), Vec3(1, 1, 1));
  EXPECT_FLOAT_EQ(crown_->crownSpriteRenderer->color.a, 1.0f);
  EXPECT_TRUE(crown_->collectable);
}

}  // namespace
}  // namespace finishtest
