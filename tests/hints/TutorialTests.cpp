// The tutorial level's hands: the drawing hand until the rope is being drawn, the tapping hand
// while a fastened rope waits for the finger, and the rope's hook hidden while the tutorial waits
// for the first drag. Played on a tiny level of the rope tests' shape ("TutorialLevel").
#include <gtest/gtest.h>

#include <string>

#include "RopeScene.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/render/Animation.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/hints/HintsRegistration.hpp"
#include "game/hints/tutorial/TutorialController.hpp"
#include "game/hints/tutorial/TutorialPathDrawer.hpp"
#include "game/level/robbers/StartingPointBehaviour.hpp"
#include "game/level/rope/PathDrawer.hpp"

namespace {

using game::TutorialState;
using ropetest::kElsewhere;
using ropetest::kFinish;
using ropetest::kStart;

class Tutorial : public ropetest::RopeLevel {
 protected:
  void SetUp() override {
    RopeLevel::SetUp();
    game::RegisterHintComponents();
    engine::Paths::SetContentDir(std::string(MARROWBY_TEST_CONTENT_DIR) + "/hints");
    engine::Resources::ClearCache();
    engine::AnimationSet::ClearCache();
  }
  void TearDown() override {
    RopeLevel::TearDown();
    engine::AnimationSet::ClearCache();
  }
  void LoadTutorial(int robbers) {
    Load(robbers, "TutorialLevel");
    tutorial = world().FindObjectOfType<game::TutorialController>();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_NE(dynamic_cast<game::TutorialPathDrawer*>(rope), nullptr) << "the tutorial's rope";
    draw = tutorial->drawAnimation.get();
    tap = tutorial->tapAnimation.get();
    ASSERT_TRUE(draw && tap);
  }
  // What a hand shows: "hidden", or its animation on track 0 and whether it loops.
  static std::string Hand(engine::SkeletonAnimation* hand) {
    if (!hand->gameObject().activeInHierarchy()) return "hidden";
    auto* track = hand->GetCurrent(0);
    if (!track) return "shown, still";
    return track->animation + (track->loop ? " looping" : " once");
  }
  bool HookShown() const { return rope->hookRenderer->enabled(); }
  // Lets robbers go for `frames` frames with a finger away from both platforms.
  void SendRobbers(int frames) {
    Press(kElsewhere);
    Frames(frames);
    Release(kElsewhere);
    Frames(1);
  }

  game::TutorialController* tutorial = nullptr;
  engine::SkeletonAnimation* draw = nullptr;
  engine::SkeletonAnimation* tap = nullptr;
};

TEST_F(Tutorial, ARopeLetGoAwayFromTheFinishBringsTheDrawingHandBackAndHidesTheHook) {
  LoadTutorial(3);
  EXPECT_EQ(tutorial->state, TutorialState::WaitingForDraw);
  EXPECT_EQ(Hand(draw), "tut_1 looping") << "as placed in the level";
  EXPECT_EQ(Hand(tap), "hidden");
  EXPECT_FALSE(HookShown());

  Press(kStart);
  Frames(1);
  Move(kElsewhere);
  Frames(1);
  EXPECT_EQ(tutorial->state, TutorialState::DrawingPath);
  EXPECT_EQ(Hand(draw), "hidden");
  EXPECT_TRUE(HookShown()) << "the hook follows the finger";

  Release(kElsewhere);
  Frames(1);
  EXPECT_EQ(tutorial->state, TutorialState::WaitingForDraw);
  EXPECT_EQ(Hand(draw), "tut_1 looping");
  EXPECT_EQ(Hand(tap), "hidden");
  Frames(1);
  EXPECT_FALSE(HookShown());

  // And again: the hand goes with the next drag.
  Press(kStart);
  Frames(1);
  Move(kElsewhere);
  Frames(1);
  EXPECT_EQ(Hand(draw), "hidden");
}

TEST_F(Tutorial, TheTappingHandWaitsOnAFastenedRopeAndGoesWhileRobbersSlide) {
  LoadTutorial(3);
  AnchorRope();
  EXPECT_EQ(tutorial->state, TutorialState::PathAnchored) << "the release that fastens the rope";
  EXPECT_EQ(Hand(tap), "tut_2 looping");
  EXPECT_EQ(Hand(draw), "hidden");
  EXPECT_TRUE(HookShown());

  SendRobbers(2);
  ASSERT_GE(RobbersOnRope(), 1);
  EXPECT_EQ(tutorial->state, TutorialState::RobbersOnLine);
  EXPECT_EQ(Hand(tap), "hidden") << "the first robber on the rope";
  ASSERT_GE(start->RobbersCount, 1);

  Frames(150);  // every robber sent is home
  ASSERT_EQ(RobbersOnRope(), 0);
  EXPECT_EQ(tutorial->state, TutorialState::PathAnchored);
  EXPECT_EQ(Hand(tap), "tut_2 looping") << "robbers still wait for the finger";

  SendRobbers(40);  // the rest
  ASSERT_EQ(start->RobbersCount, 0);
  Frames(150);
  ASSERT_EQ(RobbersOnRope(), 0);
  EXPECT_EQ(tutorial->state, TutorialState::RobbersOnLine);
  EXPECT_EQ(Hand(tap), "hidden") << "nobody is left to send";
}

TEST_F(Tutorial, PickingTheFastenedRopeUpAgainHidesTheTappingHand) {
  LoadTutorial(3);
  AnchorRope();
  Frames(1);
  Press(kFinish);
  Frames(1);
  ASSERT_EQ(rope->pathState, game::PathState::Drawing);
  EXPECT_EQ(tutorial->state, TutorialState::DrawingPath);
  EXPECT_EQ(Hand(tap), "hidden");
  EXPECT_EQ(Hand(draw), "hidden");
  EXPECT_TRUE(HookShown());

  Move(kElsewhere);
  Frames(1);
  Release(kElsewhere);
  Frames(2);
  EXPECT_EQ(tutorial->state, TutorialState::WaitingForDraw);
  EXPECT_EQ(Hand(draw), "tut_1 looping");
  EXPECT_FALSE(HookShown());
}

}  // namespace
