// The hint: bought with a rewarded advert, free once unlocked while the level data stays, the
// hand's one slide at 15 units per second, the button's looks, the no-advert notice, the
// attention hand, and recording a hint from the rope.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HintScene.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Animation.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ads/AdsController.hpp"
#include "game/hints/HintButton.hpp"
#include "game/hints/HintPathFollower.hpp"
#include "game/hints/PathHintController.hpp"
#include "game/level/rope/PathDrawer.hpp"

namespace hinttest {
namespace {

using engine::Vec2;
using game::HintButtonState;

constexpr float kStartX = -15, kEndX = 15;  // the fixture's hint: thirty units along y = 0

float NoticeY(const game::HintButton& b) { return b.NoAdsPanel->anchoredPosition().y; }

// The fake ends no video by itself, so the state between the tap and Watch can be checked: the
// button is already used up while the hint is still locked.
TEST_F(HintRoom, ALockedHintIsBoughtWithAnAdvertAndTheHandSlidesOnceAtFifteenUnitsASecond) {
  Open();
  EXPECT_EQ(button->currentState, HintButtonState::BASIC);
  TapButton();
  EXPECT_EQ(ads->rewardedShown, 1) << "the press asks for a rewarded video";
  EXPECT_FALSE(ButtonShown()) << "the button is gone for the rest of the run";
  EXPECT_FALSE(level.pathHint.isUnlocked) << "nothing before the reward";
  EXPECT_FALSE(hand->started());

  ads->Watch();
  EXPECT_TRUE(level.pathHint.isUnlocked);
  EXPECT_EQ(button->currentState, HintButtonState::AQUIRED);
  EXPECT_FALSE(game::AdsController::OnRewardedAdWatched.HasListeners()) << "the hint took its handler away";
  ASSERT_TRUE(hand->started());
  EXPECT_TRUE(HandVisible());
  EXPECT_NEAR(HandPosition().x, kStartX, 0.01f);

  Seconds(1);
  // One frame moves the hand 15 / 60 = 0.25 units, so a tolerance of 0.3 forgives being a single
  // frame early or late.
  EXPECT_NEAR(HandPosition().x, kStartX + 15, 0.3f) << "15 units in the first second";
  EXPECT_NEAR(HandPosition().y, 0, 1e-4f);
  Seconds(1);
  // 30 / 15 = 2 s is 120 frames; two more absorb rounding in the summed frame times, so the end
  // can be checked closely.
  Frames(2);
  EXPECT_NEAR(HandPosition().x, kEndX, 1e-3f) << "the 30-unit path takes two seconds";
  EXPECT_TRUE(HandVisible()) << "the hand rests on the finish for half a second";
  // The rest on the finish lasts 30 frames. With the two spare frames, these 24 bring it to about
  // 26, and the next 12 to about 38, so the checks lie on both sides of the limit.
  Seconds(0.4f);
  EXPECT_TRUE(HandVisible());
  Seconds(0.2f);
  EXPECT_FALSE(HandVisible()) << "half a second after it arrived the hand is gone";
  ASSERT_TRUE(hand->trailRenderer);
  EXPECT_TRUE(hand->trailRenderer->enabled()) << "the trail stays";
  ASSERT_GT(hand->trailRenderer->positionCount(), 10);
  EXPECT_NEAR(hand->trailRenderer->GetPosition(0).x, kStartX, 0.3f);
  EXPECT_NEAR(hand->trailRenderer->GetPosition(hand->trailRenderer->positionCount() - 1).x, kEndX, 1e-3f);

  // A second start in the same run does nothing: no new slide, the hand stays hidden.
  hand->Initialize({{0, 5}, {10, 5}}, 15);
  // This path lies at y = 5 and begins at x = 0, so a slide that did start would pull the hand
  // away from kEndX.
  Frames(5);
  EXPECT_FALSE(HandVisible());
  EXPECT_NEAR(HandPosition().x, kEndX, 1e-3f);
}

TEST_F(HintRoom, ALaterRunOfTheSameLevelDataFindsTheHintUnlockedAndSlidesWithoutAnAdvert) {
  Open();
  TapButton();
  ads->Watch();
  // Close throws the world away but leaves level alone, so isUnlocked is what carries the purchase
  // into the next run.
  Close();

  Open();
  EXPECT_EQ(button->currentState, HintButtonState::AQUIRED);
  EXPECT_TRUE(ButtonShown());
  TapButton();
  // Close set ads to null, and a run that needs no advert may not make a new fake, so null also
  // counts as no video shown.
  EXPECT_TRUE(ads == nullptr || ads->rewardedShown == 0) << "no advert the second time";
  EXPECT_FALSE(ButtonShown());
  ASSERT_TRUE(hand->started());
  Seconds(1);
  EXPECT_NEAR(HandPosition().x, kStartX + 15, 0.3f);
}

TEST_F(HintRoom, AnAdvertClosedWithoutItsRewardUnlocksNothing) {
  Open();
  TapButton();
  ads->CloseEarly();
  Seconds(1);
  EXPECT_FALSE(level.pathHint.isUnlocked);
  EXPECT_FALSE(hand->started());
  EXPECT_FALSE(ButtonShown()) << "the button stays gone for this run";
  Close();
  Open();
  EXPECT_EQ(button->currentState, HintButtonState::BASIC) << "the next run offers it for an advert again";
}

// The handler sits on a static event that does not belong to the controller, so disabling must
// take it off; Watch then finds no listener and the hint stays locked even though the video was
// seen to its end.
TEST_F(HintRoom, AControllerDisabledBeforeTheRewardIsNotCalled) {
  Open();
  TapButton();
  controller->SetEnabled(false);
  EXPECT_FALSE(game::AdsController::OnRewardedAdWatched.HasListeners());
  ads->Watch();
  EXPECT_FALSE(level.pathHint.isUnlocked);
  EXPECT_FALSE(hand->started());
}

TEST_F(HintRoom, WithoutARewardedVideoTheButtonIsGreyAndATapSlidesTheNoticeInForAsLongAsItStaysGrey) {
  advertReady = false;
  Open();
  EXPECT_EQ(button->currentState, HintButtonState::DISABLED);
  const float shown = button->NoAdsFinishingPosition;
  ASSERT_LT(shown, -100) << "the notice is laid out below the button";
  EXPECT_EQ(NoticeY(*button), 0) << "parked out of sight";

  TapButton();
  EXPECT_EQ(ads->rewardedShown, 0);
  EXPECT_TRUE(ButtonShown()) << "a grey button is not used up";
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(NoticeY(*button), shown) << "in within 0.4 s";
  Seconds(3);
  EXPECT_FLOAT_EQ(NoticeY(*button), shown) << "and it stays";

  // A video becomes ready: within half a second the button offers the hint, and the notice,
  // which is no longer true, goes.
  ads->rewardedLoaded = true;
  // The button polls for a video every half second, so this is the longest it should take to
  // notice one.
  Seconds(0.5f);
  EXPECT_EQ(button->currentState, HintButtonState::BASIC);
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(NoticeY(*button), 0);
  TapButton();
  EXPECT_EQ(ads->rewardedShown, 1);
}

// The looks: sprite, pressed sprite, whether it takes presses, the label's alpha and where the
// label ends across the button (short of the advert badge, or the whole width).
TEST_F(HintRoom, EachLookSetsTheSpritesThePressesAndTheLabel) {
  Open();
  struct Look {
    HintButtonState state;
    const char* sprite;
    const char* pressed;
    bool interactable;
    float alpha;
    float labelEnd;
  };
  // The order of the rows matters. AQUIRED does not touch interactable, so its true is left over
  // from BASIC just before it; straight after DISABLED the same row would fail, as the last lines
  // of the test show.
  const Look looks[] = {
      {HintButtonState::DISABLED, "look_disabled", "look_disabled", false, 0.5f, 0.7f},
      {HintButtonState::BASIC, "look_basic", "look_pressed", true, 1, 0.7f},
      {HintButtonState::AQUIRED, "look_aquired", "look_aquired_pressed", true, 1, 1},
  };
  auto* image = button->targetImage.get();
  auto* text = button->HintButtonText.get();
  auto* b = button->gameObject().GetComponent<engine::Button>();
  ASSERT_TRUE(image && text && b);
  const float labelTop = text->rectTransform().anchorMax().y;
  for (const Look& look : looks) {
    SCOPED_TRACE(static_cast<int>(look.state));
    button->changeButtonState(look.state);
    EXPECT_EQ(button->currentState, look.state);
    EXPECT_EQ(image->sprite.name(), look.sprite);
    EXPECT_EQ(b->spriteState.pressedSprite.name(), look.pressed);
    EXPECT_EQ(b->interactable, look.interactable);
    EXPECT_FLOAT_EQ(text->color.a, look.alpha);
    EXPECT_FLOAT_EQ(text->rectTransform().anchorMax().x, look.labelEnd);
    EXPECT_FLOAT_EQ(text->rectTransform().anchorMax().y, labelTop);
  }
  // The unlocked look leaves the presses as they were.
  button->changeButtonState(HintButtonState::DISABLED);
  button->changeButtonState(HintButtonState::AQUIRED);
  EXPECT_FALSE(b->interactable);
}

// The hand next to the button taps at it 10 s after the hint is offered, then every 3 s;
// it rests while the rope is fastened and goes for good with the press.
TEST_F(HintRoom, TheAttentionHandTapsAtAnOfferedHintWhileTheRopeIsFree) {
  Open();
  // 9.8 s and then 0.4 s straddle the 10 s delay: 588 frames are too few, 612 are enough.
  Seconds(9.8f);
  EXPECT_FALSE(AttentionShown()) << "the poll every half second does not keep putting it off";
  Seconds(0.4f);
  ASSERT_TRUE(AttentionShown());
  auto* track = attention->GetCurrent(0);
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->animation, "tut_2");
  EXPECT_FALSE(track->loop);

  rope->OnPathHooked.Invoke();
  EXPECT_FALSE(AttentionShown()) << "the rope is fastened: the player is busy";
  // Longer than the 10 s delay, so a countdown still running under the fastened rope would show
  // the hand.
  Seconds(15);
  EXPECT_FALSE(AttentionShown());
  rope->OnPathUnHooked.Invoke();
  // Unhooking starts a full new countdown; had the old one gone on, the hand would be out before
  // these 9.8 s end.
  Seconds(9.8f);
  EXPECT_FALSE(AttentionShown());
  Seconds(0.4f);
  EXPECT_TRUE(AttentionShown()) << "10 s after the rope was picked up";

  TapButton();
  EXPECT_FALSE(AttentionShown());
  ads->CloseEarly();
  Seconds(12);
  EXPECT_FALSE(AttentionShown()) << "nothing to point at once the button is gone";
}

TEST_F(HintRoom, TheAttentionHandNeverPointsAtAGreyButton) {
  advertReady = false;
  Open();
  Seconds(12);
  EXPECT_FALSE(AttentionShown());
  ads->rewardedLoaded = true;
  // Up to 0.5 s for the poll to find the video, 10 s of delay and 0.1 s to spare.
  Seconds(10.6f);
  EXPECT_TRUE(AttentionShown()) << "offered once a video is ready";
  ads->rewardedLoaded = false;
  Seconds(0.5f);
  EXPECT_FALSE(AttentionShown());
}

TEST_F(HintRoom, RecordingAHintTakesTheDrawnRopeSimplifiedAndShowsIt) {
  Open();
  auto* line = rope->lineRenderer.get();
  ASSERT_NE(line, nullptr);
  // A rope along the floor with a little sag in it, then up a wall.
  line->positions = {{0, 0, 0}, {1, 0.05f, 0}, {2, -0.1f, 0}, {3, 0.1f, 0}, {4, 0, 0}, {4, 2.5f, 0}, {4, 5, 0}};
  // Reads the points of the rope's line renderer, writes the thinned path to the level's hint and
  // starts the hand on it, without an advert.
  controller->CreateHintPath();
  // The sag strays at most 0.1 from the floor line, inside the 0.2 allowed, and (4, 2.5) lies
  // right on the wall, so just both ends and the corner remain.
  const std::vector<Vec2> expected = {{0, 0}, {4, 0}, {4, 5}};
  EXPECT_EQ(level.pathHint.GetPathVectorGroup(), expected) << "within 0.2 of the simplified line";
  EXPECT_TRUE(hand->started()) << "and shown at once";
  Seconds(1);
  EXPECT_NEAR(HandPosition().x, 4, 1e-3f);
  EXPECT_NEAR(HandPosition().y, 5, 1e-3f) << "9 units take 0.6 s";
}

// --- LerpOverDistance ---

class Lerp : public ::testing::Test {
 protected:
  engine::World world;
  // Initialised from world, so the two members must keep this order.
  game::HintPathFollower* follower = world.CreateObject("Hand")->AddComponent<game::HintPathFollower>();
};

TEST_F(Lerp, FindsThePointAtAShareOfThePathsLength) {
  struct Case {
    const char* what;
    std::vector<Vec2> points;
    float time;
    engine::Vec3 expected;
    float totalDistance;  // -1: left as it was
  };
  // For 0.75 on the two-segment path the length is 10 + 10 = 20, so the point lies 15 along: 10
  // use up the first segment and 5 lead into the second, giving (10, 5). A single point, a time at
  // or beyond either end and a path of zero length leave totalDistance unwritten.
  const Case cases[] = {
      {"a quarter along one segment", {{0, 0}, {10, 0}}, 0.25f, {2.5f, 0, 0}, 10},
      {"into the second segment", {{0, 0}, {10, 0}, {10, 10}}, 0.75f, {10, 5, 0}, 20},
      {"one point", {{3, 4}}, 0.5f, {3, 4, 0}, -1},
      {"the start at 0", {{1, 1}, {5, 1}, {5, 9}}, 0, {1, 1, 0}, -1},
      {"the end at 1", {{1, 1}, {5, 1}, {5, 9}}, 1, {5, 9, 0}, -1},
      {"below 0 is 0", {{1, 1}, {5, 1}}, -2, {1, 1, 0}, -1},
      {"above 1 is 1", {{1, 1}, {5, 1}}, 7, {5, 1, 0}, -1},
      {"a segment of no length gives its start", {{2, 2}, {2, 2}}, 0.5f, {2, 2, 0}, -1},
      {"a segment of no length on the way is passed", {{0, 0}, {0, 0}, {10, 0}}, 0.5f, {5, 0, 0}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The follower is shared by the cases, so the marker is set again each time; without it a
    // length from an earlier row could pass for this one's.
    follower->totalDistance = -1;
    engine::Result<engine::Vec3> p = follower->LerpOverDistance(c.points, c.time);
    ASSERT_TRUE(p.ok()) << p.error();
    EXPECT_NEAR(p->x, c.expected.x, 1e-5f);
    EXPECT_NEAR(p->y, c.expected.y, 1e-5f);
    EXPECT_EQ(p->z, 0);
    EXPECT_FLOAT_EQ(follower->totalDistance, c.totalDistance);
  }
}

TEST_F(Lerp, AnEmptyPathFailsAndAHandWithoutOneStaysHidden) {
  engine::Result<engine::Vec3> p = follower->LerpOverDistance({}, 0.5f);
  ASSERT_FALSE(p.ok());
  EXPECT_EQ(p.error(), "Vectors input must have at least one value");

  // The refused start must not use up the hand's one start, or the next Initialize would do
  // nothing.
  follower->Initialize({}, 15);
  EXPECT_FALSE(follower->started()) << "a hint without points is not shown";
  follower->Initialize({{0, 0}, {1, 0}}, 15);
  EXPECT_TRUE(follower->started()) << "and a good one still can be";
}

}  // namespace
}  // namespace hinttest
