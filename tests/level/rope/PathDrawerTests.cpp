// The rope's state machine, its look and its router chain.
#include <cmath>
#include <vector>

#include "RopeScene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Ui.hpp"
#include "game/level/finish/FinishingPointBehaviour.hpp"
#include "game/level/robbers/StartingPointBehaviour.hpp"
#include "game/level/rope/PathDrawer.hpp"

namespace ropetest {
namespace {

using engine::Vec2;
using engine::Vec3;
using game::PathState;
using Events = std::vector<std::string>;

TEST_F(RopeLevel, ANewLevelShowsTheStartPointAloneWithTheHookOnIt) {
  Load();
  EXPECT_EQ(rope->pathState, PathState::Idle);
  ASSERT_EQ(rope->pathPoints.size(), 1u);
  EXPECT_EQ(rope->pathPoints[0], kStart);
  EXPECT_EQ(rope->pathArrayPoints, 1);
  ASSERT_EQ(rope->lineRenderer->positionCount(), 1);
  EXPECT_EQ(rope->lineRenderer->GetPosition(0), Vec3(kStart));
  EXPECT_EQ(rope->hook->position(), Vec3(kStart));
  EXPECT_EQ(rope->finishPointMask, engine::LayerMask::Of(10));
}

// A press on the draw-area circle itself starts a rope; a hair inside the radius does not.
// The press lies straight above the platform, so the squared distance and the squared radius
// are the same float product and the boundary is met exactly.
TEST_F(RopeLevel, APressExactlyOnTheDrawAreaCircleStartsARope) {
  Load();
  const Vec2 pixel = ToScreen({0, -2.7f});
  const Vec2 seen = ToWorld(pixel);
  ASSERT_EQ(seen.x, 0.0f) << "the press must lie straight above the platform";
  const float onCircle = seen.y - kStart.y;
  struct Case {
    float radius;
    bool starts;
  };
  for (Case c : {Case{std::nextafter(onCircle, 0.0f), false}, Case{onCircle, true}}) {
    SCOPED_TRACE(c.radius);
    ropeEvents.clear();
    start->startDrawAreaSize = c.radius;
    PressScreen(pixel);
    Frames(1);
    EXPECT_EQ(rope->pathState, c.starts ? PathState::Drawing : PathState::Idle);
    EXPECT_EQ(ropeEvents, c.starts ? Events{"started"} : Events{});
    Release(ToWorld(pixel));
    Frames(10);
  }
}

// A button of the screen over the left half of the start platform's draw area, and a picture
// that lets rays through over its right half (in screen pixels; the canvas has one unit per pixel).
class RopeUnderUi : public RopeLevel {
 protected:
  void SetUp() override {
    RopeLevel::SetUp();
    Load();
    engine::GameObject* canvas = world().CreateObject("Hud");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    const Vec2 at = ToScreen(kStart);
    button = Element("Restart", canvas, {at.x - 100, at.y - 100, 100, 200});
    button->gameObject().AddComponent<engine::Button>();
    Element("Glow", canvas, {at.x + 1, at.y - 100, 100, 200})->raycastTarget = false;
  }
  engine::Image* Element(const std::string& name, engine::GameObject* canvas, engine::UiRect r) {
    engine::GameObject* go = world().CreateObject(name, &canvas->transform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({r.width, r.height});
    rt->SetAnchoredPosition({r.x, r.y});
    return go->AddComponent<engine::Image>();
  }
  engine::Image* button = nullptr;
  const Vec2 underButton = kStart + Vec2{-0.4f, 0};
  const Vec2 underGlow = kStart + Vec2{0.4f, 0};
};

TEST_F(RopeUnderUi, APressOnAButtonIsTheButtonsButAPressThroughAPictureStartsTheRope) {
  Press(underButton);
  Frames(1);
  EXPECT_EQ(rope->pathState, PathState::Idle);
  EXPECT_EQ(ropeEvents, Events{});
  Release(underButton);
  Frames(2);

  Press(underGlow);
  Frames(1);
  EXPECT_EQ(rope->pathState, PathState::Drawing) << "a picture that catches no rays lets the press through";
  Release(underGlow);
  Frames(2);

  // Once the button is gone, the same press is the rope's.
  button->gameObject().SetActive(false);
  Press(underButton);
  Frames(1);
  EXPECT_EQ(rope->pathState, PathState::Drawing);
}

TEST_F(RopeUnderUi, ARopeBegunOnTheLevelGoesOnOverTheButton) {
  Press(kStart + Vec2{0, 0.6f});  // in the draw area, above the button
  Frames(1);
  ASSERT_EQ(rope->pathState, PathState::Drawing);
  Move(underButton);
  Frames(1);
  EXPECT_EQ(rope->pathState, PathState::Drawing);
  EXPECT_LT(Vec2::Distance(rope->pathPoints.back(), underButton), 1e-3f)
      << "the rope follows the finger over the button";
  Move(kFinish);
  Frames(1);
  Release(kFinish);
  Frames(1);
  EXPECT_EQ(rope->pathState, PathState::Anchored);
}

TEST_F(RopeUnderUi, AFastenedRopeIsNotPickedUpThroughAPanel) {
  AnchorRope();
  ASSERT_EQ(rope->pathState, PathState::Anchored);
  engine::GameObject* canvas = world().Find("Hud");
  Element("Panel", canvas, {0, 0, 540, 960});  // a panel over the whole screen
  Press(kFinish);
  Frames(1);
  EXPECT_EQ(rope->pathState, PathState::Anchored);
}

TEST_F(RopeLevel, ReleasingWithTheRopesEndOnTheFinishAnchorsItAtTheAnchorPoint) {
  Load();
  router.bends = {{-2, 0}};
  DrawRope(kFinish);
  EXPECT_EQ(rope->pathState, PathState::Anchored);
  EXPECT_TRUE(rope->PathAnchored());
  EXPECT_EQ(ropeEvents, (Events{"started", "hooked"}));
  ASSERT_EQ(rope->pathPoints.size(), 3u);
  EXPECT_EQ(rope->pathPoints.back(), kAnchor) << "routed once more to the anchor";
  EXPECT_EQ(rope->hookRenderer->sortingOrder, 165);
  EXPECT_EQ(rope->hook->position(), Vec3(kAnchor));
  EXPECT_NEAR(rope->PathLenght(), Vec2::Distance(kStart, {-2, 0}) + Vec2::Distance({-2, 0}, kAnchor), 1e-4f);
  // Display: every segment in 30 pieces, the ends where the rope's ends are.
  EXPECT_EQ(rope->pathArrayPoints, 3 + 29 * 2);
  EXPECT_EQ(rope->lineRenderer->positionCount(), 61);
  EXPECT_EQ(rope->lineRenderer->GetPosition(0), Vec3(kStart));
  EXPECT_EQ(rope->lineRenderer->GetPosition(60), Vec3(kAnchor));

  // Further presses elsewhere leave it anchored.
  Press(kElsewhere);
  Frames(1);
  EXPECT_EQ(rope->pathState, PathState::Anchored);
}

// Fastening shows: the hook snaps onto the target a little larger and settles back to its own
// size within a few frames, however often the rope is fastened.
TEST_F(RopeLevel, TheHookSnapsOntoTheFinishAndSettles) {
  Load();
  const Vec3 own = rope->hook->localScale();
  DrawRope(kFinish);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(rope->pathState, PathState::Anchored);
    EXPECT_GT(rope->hook->localScale().x, own.x * 1.05f) << "larger just after fastening";
    Frames(12);  // 0.2 s
    EXPECT_EQ(rope->hook->localScale(), own) << "back to its own size";
    // Picked up and fastened again.
    Press(kFinish);
    Frames(1);
    Release(kFinish);
    Frames(1);
  }
}

// The finger is over the finish, but an obstacle holds the rope's end back elsewhere: the test
// is made at the rope's end, so the rope is thrown.
TEST_F(RopeLevel, ReleasingOverTheFinishWhileTheRopesEndLagsElsewhereThrowsTheRope) {
  Load();
  router.stuckEnd = Vec2{1, 0};
  DrawRope(kFinish);
  EXPECT_EQ(rope->pathState, PathState::Idle);
  EXPECT_EQ(ropeEvents, (Events{"started", "throwed"}));
  EXPECT_EQ(rope->hookRenderer->sortingOrder, 220);
}

TEST_F(RopeLevel, AThrownRopeFadesInAboutATenthOfASecondThenStartsOver) {
  Load();
  DrawRope(kElsewhere);
  ASSERT_EQ(ropeEvents, (Events{"started", "throwed"}));
  ASSERT_EQ(rope->pathPoints.size(), 2u);
  // The release frame already took one frame's worth: ten alpha units per second.
  EXPECT_NEAR(LineAlpha(), 1 - 10 * kFrame, 1e-4f);
  const float thrownReach = (rope->pathPoints[1] - kStart).Magnitude();
  Frames(2);
  EXPECT_NEAR(LineAlpha(), 1 - 30 * kFrame, 1e-4f);
  ASSERT_EQ(rope->pathPoints.size(), 2u) << "still fading";
  // While it fades the rope is pulled back to the start, the hook with it, and it never
  // folds onto the start point itself.
  const float reach = (rope->pathPoints[1] - kStart).Magnitude();
  EXPECT_LT(reach, thrownReach * 0.8f) << "pulled back";
  EXPECT_GT(reach, 0.0f);
  EXPECT_EQ(rope->hook->position(), Vec3(rope->pathPoints[1]));

  int frames = 3;
  while (rope->pathPoints.size() != 1 && frames < 30) {
    Frames(1);
    ++frames;
  }
  EXPECT_GE(frames * kFrame, 0.1f - 1e-4f);
  EXPECT_LE(frames * kFrame, 0.1f + 2 * kFrame);
  EXPECT_EQ(rope->pathState, PathState::Idle);
  EXPECT_EQ(rope->pathPoints[0], kStart);
  EXPECT_EQ(LineAlpha(), 0.0f);
  EXPECT_EQ(rope->lineRenderer->positionCount(), 1);
  EXPECT_EQ(rope->hook->position(), Vec3(kStart));

  // Invisible until the next rope begins.
  Frames(5);
  EXPECT_EQ(LineAlpha(), 0.0f);
  Press(kStart);
  Frames(2);
  EXPECT_EQ(rope->pathState, PathState::Drawing);
  EXPECT_EQ(LineAlpha(), 1.0f);
}

// A second press while a thrown rope fades: the new rope must not vanish when the fade of the
// old one ends, with the finger still down.
TEST_F(RopeLevel, APressDuringAThrownRopesFadeStartsANewRopeThatStaysVisible) {
  Load();
  DrawRope(kElsewhere);
  ASSERT_EQ(ropeEvents, (Events{"started", "throwed"}));
  ASSERT_LT(LineAlpha(), 1.0f) << "fading";
  Press(kStart);
  Frames(1);
  Move({1, 1});
  Frames(12);  // well past the fade's 0.1 s
  EXPECT_EQ(ropeEvents, (Events{"started", "throwed", "started"}));
  EXPECT_EQ(rope->pathState, PathState::Drawing);
  EXPECT_EQ(LineAlpha(), 1.0f);
  EXPECT_EQ(rope->pathPoints, (std::vector<Vec2>{kStart, {1, 1}}));
  EXPECT_EQ(rope->lineRenderer->GetPosition(rope->lineRenderer->positionCount() - 1), Vec3(Vec2{1, 1}));
}

TEST_F(RopeLevel, ATouchOnTheFinishPicksAnAnchoredRopeUpAndDrawingGoesOnFromItsEnd) {
  Load();
  AnchorRope();
  const std::vector<Vec2> anchored = rope->pathPoints;
  ropeEvents.clear();
  Press(kFinish);
  Frames(1);
  EXPECT_EQ(rope->pathState, PathState::Drawing);
  EXPECT_EQ(ropeEvents, (Events{"unhooked", "started"}));
  EXPECT_EQ(rope->hookRenderer->sortingOrder, 220);
  EXPECT_EQ(rope->pathPoints, anchored) << "the points stay as they were";
  EXPECT_EQ(RobbersOnRope(), 0) << "the press picked the rope up instead of releasing a robber";

  Move(kElsewhere);
  Frames(1);
  EXPECT_EQ(rope->pathPoints.back(), kElsewhere);
}

TEST_F(RopeLevel, WhileRobbersSlideATouchOnTheFinishDoesNotPickTheRopeUp) {
  Load();
  AnchorRope();
  Press(kElsewhere);  // releases the first robber
  Frames(1);
  Release(kElsewhere);
  Frames(1);
  ASSERT_EQ(RobbersOnRope(), 1);
  ropeEvents.clear();

  Press(kFinish);
  Frames(1);
  EXPECT_EQ(rope->pathState, PathState::Anchored);
  EXPECT_EQ(ropeEvents, Events{});
  EXPECT_EQ(rope->hookRenderer->sortingOrder, 165);
  EXPECT_EQ(RobbersOnRope(), 2) << "on an anchored rope the press releases a robber";
}

TEST_F(RopeLevel, RoutersAreChainedInOrderAndTheLastResultWins) {
  Load();
  rope->PathCreator.Clear();
  std::vector<Vec2> own;  // the first router answers with a list of its own
  const std::vector<Vec2>* seenBySecond = nullptr;
  rope->AddPathCreator([&](std::vector<Vec2>& path, Vec2 target) -> std::vector<Vec2>& {
    own = path;
    own.push_back(target);
    return own;
  });
  rope->AddPathCreator([&](std::vector<Vec2>& path, Vec2) -> std::vector<Vec2>& {
    seenBySecond = &path;
    path.push_back({9, 9});
    return path;
  });
  Press(kStart);
  Frames(1);
  Move({1, 1});
  Frames(1);
  EXPECT_EQ(seenBySecond, &own);
  EXPECT_EQ(rope->pathPoints, (std::vector<Vec2>{kStart, {1, 1}, {9, 9}}));

  // Without a router the rope stays where it is.
  rope->PathCreator.Clear();
  rope->InitializePath();
  rope->pathState = PathState::Drawing;
  Move({0, 2});
  Frames(1);
  EXPECT_EQ(rope->pathPoints, (std::vector<Vec2>{kStart}));
}

// A rope of 1000 points would need 29971 display points at 30 pieces per segment: the pieces
// are cut down to fit the one buffer, which never moves.
TEST_F(RopeLevel, ALongRopeIsDrawnWithFewerPiecesPerSegmentInTheSameBuffer) {
  Load();
  const Vec3* buffer = rope->pathArray.data();
  ASSERT_EQ(rope->pathArray.size(), 20000u);
  rope->pathPoints.clear();
  for (int i = 0; i < 1000; ++i) rope->pathPoints.push_back({(i % 2) * 0.5f, i * 0.01f});
  rope->UpdateLineRenderer();
  EXPECT_EQ(rope->pathArrayPoints, 1000 + 19 * 999) << "20 pieces per segment";
  EXPECT_EQ(rope->lineRenderer->positionCount(), rope->pathArrayPoints);
  EXPECT_EQ(rope->pathArray.size(), 20000u);
  EXPECT_EQ(rope->pathArray.data(), buffer);
  EXPECT_EQ(rope->hook->position(), Vec3(rope->pathPoints.back()));
}

}  // namespace
}  // namespace ropetest
