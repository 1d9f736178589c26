// Scroll views: dragging, coasting, the ends, and buttons inside them.
#include <cmath>

#include "UiFixture.hpp"

namespace uitest {
namespace {

using namespace engine;

// A view 1000 px high, from y = 400 to 1400 on the screen, around content 3000 px high. The
// content hangs from the view's top edge by its top pivot, which leaves 3000 - 1000 = 2000 px to
// scroll.
class ScrollTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    GameObject* root = &MakeCanvas()->gameObject();
    view = MakeAt("view", root, {0, 400, 1080, 1000});
    view->gameObject().AddComponent<Image>();
    view->gameObject().AddComponent<RectMask2D>();
    content = MakeRect("content", &view->gameObject(), {{0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 3000}});
    scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->content = content;
  }
  // The scroll distance: 0 with the content's top at the view's top, growing as the content moves
  // up, and 2000 at the bottom end.
  float Y() const { return content->anchoredPosition().y; }
  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(ScrollTest, NormalizedPositionRunsFromBottomToTop) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "content top at the view top";
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(Y(), 2000, 1e-2f) << "scrolled to its bottom: the content's end at the view's bottom";
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5f);
  scroll->SetVerticalNormalizedPosition(0.25f);
  // The normalized position counts from the bottom, so 0.25 means (1 - 0.25) * 2000 = 1500 px from
  // the top.
  EXPECT_NEAR(Y(), 1500, 1e-2f);
  EXPECT_NEAR(scroll->normalizedPosition().y, 0.25f, 1e-5f);
}

TEST_F(ScrollTest, DraggingMovesTheContentWithTheFinger) {
  Play("drag 540 800 540 1100 0.25\n");  // finger up by 300 px, still down
  EXPECT_NEAR(Y(), 300, 0.5f);
  EXPECT_TRUE(scroll->dragging());
  EXPECT_GT(scroll->velocity.y, 500);
}

TEST_F(ScrollTest, ReleasedContentCoastsAndSlowsDown) {
  Play("drag 540 800 540 1100 0.25\nrelease\n");
  float released = Y();
  std::vector<float> steps;
  float last = released;
  for (int i = 0; i < 300; ++i) {
    Frame();
    steps.push_back(Y() - last);
    last = Y();
  }
  EXPECT_GT(steps.front(), 5) << "it keeps going after the finger lifts";
  EXPECT_LT(steps[30], steps[0]) << "and slows down";
  // After 300 frames, 5 seconds, the step must be zero, not just small, so coasting has to end
  // outright. The distance stays under 2000, which shows that it was not the bottom end that
  // stopped it.
  EXPECT_FLOAT_EQ(steps.back(), 0) << "and stops";
  EXPECT_GT(Y(), released + 100);
  EXPECT_LT(Y(), 2000);
}

TEST_F(ScrollTest, ElasticEndsGiveAndSpringBack) {
  // Without inertia no coasting mixes in, so the return to 0 after the release is the spring's
  // work alone.
  scroll->inertia = false;
  Play("drag 540 1100 540 800 0.25\n");  // pulling the top down past its end
  EXPECT_LT(Y(), -10) << "it gives a little";
  EXPECT_GT(Y(), -300 + 50) << "but less than the finger moved";
  Release({540, 800});
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_NEAR(Y(), 0, 0.5f);
}

TEST_F(ScrollTest, ClampedEndsDoNotMove) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  Play("drag 540 1100 540 800 0.25\nrelease\n");
  EXPECT_NEAR(Y(), 0, 1e-3f);
  // Three drags of 900 px ask for 2700 px, more than the 2000 there are, so the clamp has to act.
  for (int i = 0; i < 3; ++i) Play("drag 540 500 540 1400 0.25\nrelease\nwait 0.05\n");
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_NEAR(Y(), 2000, 1e-2f) << "never past the bottom";
}

TEST_F(ScrollTest, ButtonsInsideClickOnATapButNotAfterAScroll) {
  int clicks = 0;
  // The rect is relative to the content's bottom-left corner, which lies at y = 1400 - 3000 =
  // -1600. The tile is therefore at 1100 to 1300 on the screen, inside the view.
  Button* tile = MakeButton("tile", &content->gameObject(), {100, 2700, 200, 200}, &clicks);
  UiRect r = tile->GetComponent<RectTransform>()->ScreenRect();
  Vec2 centre = r.center();
  ASSERT_TRUE(view->ScreenRect().Contains(centre));
  Tap(centre);
  EXPECT_EQ(clicks, 1);
  Play("drag " + std::to_string(centre.x) + " " + std::to_string(centre.y) + " " + std::to_string(centre.x) + " " +
       std::to_string(centre.y + 200) + " 0.2\nrelease\n");
  EXPECT_EQ(clicks, 1) << "the press went to the scroll view once it dragged";
  EXPECT_GT(Y(), 150);
  EXPECT_EQ(tile->currentState(), Selectable::State::Normal);
}

TEST_F(ScrollTest, RaysOutsideTheViewMissTheContent) {
  int clicks = 0;
  MakeButton("below", &content->gameObject(), {100, 1700, 200, 200}, &clicks);  // on screen, below the view
  // The button covers y = 100 to 300 on the screen, so the point is within its rect; only the
  // clipping to the view, which starts at 400, keeps it from being hit.
  EXPECT_TRUE(ui.RaycastAll({200, 200}).empty());
  Tap({200, 200});
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace uitest
