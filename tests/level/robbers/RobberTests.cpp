// Releasing robbers from the start platform, their slide along the rope, the crowds and the
// start platform's pulse.
#include <cmath>
#include <string>
#include <vector>

#include "RopeScene.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Animation.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/level/finish/FinishingPointBehaviour.hpp"
#include "game/level/robbers/LineFollowerBehaviour.hpp"
#include "game/level/robbers/RobbersSpawner.hpp"
#include "game/level/robbers/StartingPointBehaviour.hpp"
#include "game/level/rope/PathDrawer.hpp"

namespace ropetest {
namespace {

using engine::Vec2;
using engine::Vec3;

// Plays a loaded level through simulated presses and whole frames, then reads the platform's
// count, its counter text, the figures shown and the robbers on the rope. In the release tests a
// level is loaded first, the rope is anchored next and only then does a press count, with frames
// run so that its effect shows. A released robber becomes a child of the shared container, where
// this helper looks it up by index, giving null past the end. The sampling and crowd tests instead
// call single components directly on objects of their own.
game::LineFollowerBehaviour* Robber(engine::Transform& container, int index) {
  if (index >= container.childCount()) return nullptr;
  return container.GetChild(index)->gameObject().GetComponent<game::LineFollowerBehaviour>();
}

TEST_F(RopeLevel, TheStartPlatformShowsItsRobbersAsCounterAndCrowd) {
  Load(5);
  EXPECT_EQ(start->RobbersCount, 5);
  EXPECT_EQ(Counter(), "5");
  EXPECT_EQ(CrowdShown("Start"), 5);
  EXPECT_EQ(CrowdShown("Finish"), 0) << "the finish crowd waits hidden";
}

TEST_F(RopeLevel, ATapShorterThanTheDelayReleasesExactlyOneRobber) {
  Load(5);
  AnchorRope();
  Press(kElsewhere);
  Release(kElsewhere);  // lifted on the next frame
  // Half a second is five times the 0.1 s release delay, so a release that went on after the
  // finger was lifted would show up as extra robbers.
  Frames(30);
  EXPECT_EQ(RobbersOnRope(), 1);
  EXPECT_EQ(start->RobbersCount, 4);
  EXPECT_EQ(Counter(), "4");
  EXPECT_EQ(CrowdShown("Start"), 4);
  EXPECT_FALSE(start->SpawningIsTakingPlace);

  game::LineFollowerBehaviour* first = Robber(*robbers, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_FLOAT_EQ(first->SlidingSpeed, 5.0f);
  // The addresses are compared, not the contents: a robber holding a copy would pass a comparison
  // of points but fail this one.
  EXPECT_EQ(first->PathPoints, &rope->pathPoints) << "robbers follow the rope's own list";
  EXPECT_EQ(
      first->gameObject().transform().Find("Body")->gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder,
      150);
}

// The finger stays down: one robber on the frame of the press, then one every 0.1 s until the
// platform is empty; the counter and the crowd go down by one with each.
TEST_F(RopeLevel, HoldingReleasesARobberEveryDelayUntilNoneIsLeft) {
  Load(4);
  AnchorRope();
  Press(kElsewhere);
  Frames(1);
  ASSERT_EQ(RobbersOnRope(), 1);
  std::vector<int> framesBetween;
  int framesSinceLast = 0;
  // The limit of 60 frames ends the loop if the platform stops releasing; the size check after it
  // then fails because fewer than three gaps were recorded.
  for (int i = 0; i < 60 && RobbersOnRope() < 4; ++i) {
    const int before = RobbersOnRope();
    Frames(1);
    ++framesSinceLast;
    if (RobbersOnRope() == before) continue;
    ASSERT_EQ(RobbersOnRope(), before + 1) << "one robber at a time";
    framesBetween.push_back(framesSinceLast);
    framesSinceLast = 0;
    // Subtracting from the four loaded works only while no robber has reached the finish, since a
    // robber handed over there leaves the container.
    const int left = 4 - RobbersOnRope();
    EXPECT_EQ(start->RobbersCount, left);
    EXPECT_EQ(Counter(), std::to_string(left));
    EXPECT_EQ(CrowdShown("Start"), left);
  }
  ASSERT_EQ(framesBetween.size(), 3u);
  for (int f : framesBetween) {
    // Releases can fall only on a frame, so a gap is 0.1 s rounded up by at most one frame: 6 or 7
    // frames at 60 per second. The 1e-4 absorbs float rounding.
    EXPECT_GE(f * kFrame, 0.1f - 1e-4f);
    EXPECT_LE(f * kFrame, 0.1f + kFrame + 1e-4f);
  }
  // Each later robber is drawn behind the one before it.
  for (int i = 0; i < 4; ++i) {
    auto* body = robbers->GetChild(i)->Find("Body")->gameObject().GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(body->sortingOrder, 150 - i);
  }
  // By the end of these frames the first robber has slid for over 0.8 s at 5 units per second, so
  // the rope must be longer than about 4 units for all four to be still on it.
  Frames(30);
  EXPECT_EQ(RobbersOnRope(), 4) << "nobody left to release";
  EXPECT_FALSE(start->hasRobbersLeft());
  EXPECT_EQ(Counter(), "0");
}

// Covers both states before anchoring. The first press is lifted and a frame is run, so that the
// one on the start platform counts as a new press and begins a rope.
TEST_F(RopeLevel, APressWhileTheRopeIsNotAnchoredReleasesNothing) {
  Load(3);
  Press(kElsewhere);  // idle
  Frames(10);
  Release(kElsewhere);
  Frames(1);
  Press(kStart);  // drawing
  Frames(10);
  EXPECT_EQ(rope->pathState, game::PathState::Drawing);
  EXPECT_EQ(RobbersOnRope(), 0);
  EXPECT_EQ(start->RobbersCount, 3);
}

TEST_F(RopeLevel, APressOnAUiElementReleasesNothing) {
  Load(3);
  AnchorRope();
  engine::GameObject* canvas = world().CreateObject("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* button = world().CreateObject("Button", &canvas->transform());
  auto* rect = button->AddComponent<engine::RectTransform>();
  // Anchors and pivot in the lower left corner make the button cover pixels 0 to 200 both ways,
  // which puts the press at (100, 100) in its centre.
  rect->SetAnchors({0, 0}, {0, 0});
  rect->SetPivot({0, 0});
  rect->SetSizeDelta({200, 200});
  rect->SetAnchoredPosition({0, 0});
  button->AddComponent<engine::Image>();
  Frames(1);

  PressScreen({100, 100});
  Frames(10);
  EXPECT_EQ(RobbersOnRope(), 0);
  Release(ToWorld({100, 100}));
  Frames(1);
  // This control shows that the rope was ready to release all along, so the ten frames without a
  // robber were due to the button.
  Press(kElsewhere);
  Frames(1);
  EXPECT_EQ(RobbersOnRope(), 1) << "the same press beside the button releases one";
}

// Start, two bends, anchor: three segments at SlidingSpeed × SpeedModifier; the robber is handed
// to the finish after the last one and removed.
class TwoBendRope : public RopeLevel, public ::testing::WithParamInterface<float> {};

TEST_P(TwoBendRope, ARobberSlidesEverySegmentAndIsHandedToTheFinishAfterTheLast) {
  const Vec2 bendA{-2, -1}, bendB{2, 1};
  const float segments[] = {Vec2::Distance(kStart, bendA), Vec2::Distance(bendA, bendB),
                            Vec2::Distance(bendB, kAnchor)};
  const float modifier = GetParam();
  Load(2);
  router.bends = {bendA, bendB};
  AnchorRope();
  ASSERT_EQ(rope->pathPoints, (std::vector<Vec2>{kStart, bendA, bendB, kAnchor}));
  Press(kElsewhere);
  Frames(1);
  Release(kElsewhere);
  game::LineFollowerBehaviour* robber = Robber(*robbers, 0);
  ASSERT_NE(robber, nullptr);
  // The robber has not moved yet on the frame of its release, so the speed change below applies to
  // the whole slide and the timing can start from zero.
  EXPECT_EQ(robber->transform().position().xy(), kStart);
  // The call takes a change, not a new value: 1.5 is reached by passing 0.5, which gives 7.5 units
  // per second, and 1.0 by passing 0.
  robber->changeSpeedModifier(modifier - 1);
  const float speed = 5.0f * modifier;

  float elapsed = 0;
  float reached[3] = {0, 0, 0};
  int lastIndex = 0;
  while (finish->RobbersGathered == 0 && elapsed < 5) {
    Frames(1);
    elapsed += kFrame;
    // The count is tested first because the robber is removed at the hand-over, after which its
    // pointer must not be read.
    if (RobbersOnRope() > 0 && robber->PathBufforIndex != lastIndex) {
      ASSERT_EQ(robber->PathBufforIndex, lastIndex + 1) << "no segment is skipped";
      reached[lastIndex] = elapsed;
      lastIndex = robber->PathBufforIndex;
      EXPECT_EQ(robber->previousPoint, rope->pathPoints[static_cast<std::size_t>(lastIndex)]);
    }
  }
  // The index does not signal the end of the last segment, so the moment of the hand-over stands
  // in for it.
  reached[2] = elapsed;
  EXPECT_EQ(lastIndex, 2) << "both bends were passed before the hand-over";
  float planned = 0;
  for (int s = 0; s < 3; ++s) {
    // Times add up along the rope. The middle segment is about 4.47 units long, which adds 0.89 s
    // at speed 5 or 0.60 s at 7.5. The tolerance does not grow with the segment, so delays at the
    // bends must not pile up.
    planned += segments[s] / speed;
    // A segment ends on the first frame past its length (plus the frame that finishes it).
    EXPECT_NEAR(reached[s], planned, 2.5f * kFrame) << "segment " << s;
  }
  EXPECT_EQ(finish->RobbersGathered, 1);
  EXPECT_EQ(RobbersOnRope(), 0) << "the robber was removed at the end of the frame";
  EXPECT_EQ(CrowdShown("Finish"), 1);
}

// SpeedModifier 1.5 is a jelly with effect value 0.5 around the robber.
INSTANTIATE_TEST_SUITE_P(SpeedModifiers, TwoBendRope, ::testing::Values(1.0f, 1.5f));

TEST_F(RopeLevel, TheRobbersPositionIsSampledEveryFifthPhysicsStep) {
  Load(1);
  engine::GameObject* object = world().CreateObject("Sampled");
  auto* robber = object->AddComponent<game::LineFollowerBehaviour>();
  std::vector<Vec2> samples;
  for (int step = 1; step <= 16; ++step) {
    // The x coordinate equals the step number, so a sample tells at which step it was taken. No
    // frames are run, so nothing but this line moves the object.
    object->transform().SetPosition({static_cast<float>(step), 0, 0});
    robber->FixedUpdate();
    samples.push_back(robber->RobberPositionFrameBefore());
  }
  // Nothing before the 6th step, then the position at steps 6, 11 and 16.
  for (int step = 1; step <= 16; ++step) {
    // Integer division drops the steps since the last sample: step 13 gives 6 + (7 / 5) * 5 = 11.
    const float expected = step < 6 ? 0.0f : static_cast<float>(6 + ((step - 6) / 5) * 5);
    EXPECT_EQ(samples[static_cast<std::size_t>(step - 1)].x, expected) << "step " << step;
  }
}

// 7 figures in 3 columns make 3 rows, filled column by column.
TEST_F(RopeLevel, ACrowdOfSevenInThreeColumnsIsLaidOutByRowAndColumn) {
  Load(1);
  engine::GameObject* object = world().CreateObject("Crowd");
  auto* crowd = object->AddComponent<game::RobbersSpawner>();
  crowd->robberTemplates = {engine::TemplateRef("CrowdRobber")};
  crowd->columns = 3;
  crowd->startSpawnOffset = {-1, 0.5f, 0};
  crowd->rowsOffset = {0, 0.3f, 0};
  crowd->columnsOffset = {0.6f, 0, 0};
  // The sideways shift depends on the row: none for row 0, +0.1 for row 1 and -0.1 for row 2.
  crowd->OddRowsOffset = {0.1f, 0, 0};
  crowd->SpawnRobbers(7, true);
  EXPECT_EQ(crowd->rows, 3);
  ASSERT_EQ(crowd->robbers.size(), 7u);
  EXPECT_EQ(crowd->robbersActive, 7);

  // What one figure should look like. The order is 15 - row + 2 * column, so figure 4, at row 1
  // and column 1, gets 16. The grey is 1 / (1 + 3 * row), which gives 0.25 for row 1.
  struct Figure {
    int row, column, order;
    float grey, shift;
  };
  const Figure expected[] = {
      {0, 0, 15, 1.0f, 0},     {1, 0, 14, 0.25f, 0.1f},     {2, 0, 13, 1.0f / 7, -0.1f}, {0, 1, 17, 1.0f, 0},
      {1, 1, 16, 0.25f, 0.1f}, {2, 1, 15, 1.0f / 7, -0.1f}, {0, 2, 19, 1.0f, 0},
  };
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE("figure " + std::to_string(i));
    const Figure& f = expected[i];
    engine::GameObject* figure = crowd->robbers[static_cast<std::size_t>(i)].get();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(&figure->transform().parent()->gameObject(), object);
    const Vec3 p = figure->transform().localPosition();
    // Figure 4 stands at x = -1 + 0.6 + 0.1 = -0.3 and y = 0.5 + 0.3 = 0.8, relative to the crowd
    // object.
    EXPECT_NEAR(p.x, -1 + 0.6f * static_cast<float>(f.column) + f.shift, 1e-5f);
    EXPECT_NEAR(p.y, 0.5f + 0.3f * static_cast<float>(f.row), 1e-5f);
    auto* sprite = figure->GetComponentInChildren<engine::SpriteRenderer>(true);
    EXPECT_EQ(sprite->sortingOrder, f.order);
    EXPECT_FLOAT_EQ(sprite->color.r, f.grey);
    EXPECT_FLOAT_EQ(sprite->color.g, f.grey);
    EXPECT_FLOAT_EQ(sprite->color.b, f.grey);
    EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);
  }

  // A lighter darkening keeps the back rows apart; a negative one falls back to the default.
  struct Darkening {
    float setting, row1, row2;
  };
  // The grey follows 1 / (1 + setting * row): 0.5 gives 1 / 1.5 and 1 / 2, and 0 leaves every row
  // white. A setting of -1 gives the same greys as the default of 3.
  for (const Darkening& d : {Darkening{0.5f, 1 / 1.5f, 0.5f}, Darkening{0, 1, 1}, Darkening{-1, 0.25f, 1.0f / 7}}) {
    SCOPED_TRACE("rowsDarkening " + std::to_string(d.setting));
    crowd->rowsDarkening = d.setting;
    crowd->SpawnRobbers(7, true);
    // Filling by column puts figures 1 and 2 in rows 1 and 2 of the first column, so these two
    // indices are enough to compare the rows.
    const float row1 = crowd->robbers[1]->GetComponentInChildren<engine::SpriteRenderer>(true)->color.r;
    const float row2 = crowd->robbers[2]->GetComponentInChildren<engine::SpriteRenderer>(true)->color.r;
    EXPECT_FLOAT_EQ(row1, d.row1);
    EXPECT_FLOAT_EQ(row2, d.row2);
  }

  // Hiding and showing work from the back of the crowd and stop at its ends.
  for (int i = 0; i < 9; ++i) crowd->RemoveRobber();
  // Nine removals from seven figures must stop at zero; a negative count would spoil the two calls
  // that follow.
  EXPECT_EQ(crowd->robbersActive, 0);
  crowd->ShowRobber();
  crowd->ShowRobber();
  EXPECT_EQ(crowd->robbersActive, 2);
  // The active count is also the index of the next figure to show: with two active, figures 0 and
  // 1 are on and figure 2 is off.
  EXPECT_TRUE(crowd->robbers[1]->activeSelf());
  EXPECT_FALSE(crowd->robbers[2]->activeSelf());

  crowd->SpawnRobbers(4, false);
  // Removed objects go at the end of a frame, so one has to pass before the children are counted.
  Frames(1);
  EXPECT_EQ(crowd->robbers.size(), 4u);
  EXPECT_EQ(crowd->robbersActive, 0);
  EXPECT_EQ(object->transform().childCount(), 4) << "the earlier figures were replaced";
}

TEST_F(RopeLevel, TheStartPlatformPulsesAfterEightIdleSecondsUntilARopeBegins) {
  Load(1);
  auto* skeleton = world().Find("Pulse")->GetComponent<engine::SkeletonAnimation>();
  ASSERT_NE(skeleton, nullptr);
  EXPECT_FALSE(skeleton->visible());
  // Together with the 12 frames below, this brackets the wait: nothing at about 7.9 s, the pulse
  // running at about 8.1 s.
  Frames(static_cast<int>(7.9f / kFrame));
  EXPECT_EQ(skeleton->GetCurrent(0), nullptr);
  Frames(12);
  ASSERT_NE(skeleton->GetCurrent(0), nullptr);
  EXPECT_EQ(skeleton->GetCurrent(0)->animation, "animation");
  EXPECT_TRUE(skeleton->GetCurrent(0)->loop);
  EXPECT_TRUE(skeleton->visible());

  // A rope stops it for as long as it is held; throwing it starts the wait again.
  Press(kStart);
  Frames(1);
  EXPECT_EQ(skeleton->GetCurrent(0), nullptr);
  EXPECT_FALSE(skeleton->visible());
  // The rope is held longer than the whole wait, so a timer that kept running during drawing would
  // bring the pulse back here.
  Frames(static_cast<int>(9.0f / kFrame));
  EXPECT_FALSE(skeleton->visible());
  Release(kElsewhere);
  Frames(static_cast<int>(8.2f / kFrame));
  EXPECT_TRUE(skeleton->visible());
}

}  // namespace
}  // namespace ropetest
