// Anchors, pivots and sizes into rectangles; keeping the Transform in step.
#include "UiFixture.hpp"

namespace uitest {
namespace {

using namespace engine;

// One row of the table: the plan to build and the rect it must give. The name also becomes part of
// the test's name, so it must still differ from the other rows' once punctuation has turned into
// underscores.
struct AnchorCase {
  const char* name;
  RectPlan plan;
  UiRect screen;  // expected, in pixels on the 1080 x 1920 canvas
};

class AnchorMaths : public UiTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorMaths, GivesTheExpectedScreenRect) {
  const AnchorCase& c = GetParam();
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = MakeRect("e", &canvas->gameObject(), c.plan);
  EXPECT_EQ(rt->ScreenRect(), c.screen) << c.name << ": got " << rt->ScreenRect().x << ", " << rt->ScreenRect().y
                                        << ", " << rt->ScreenRect().width << ", " << rt->ScreenRect().height;
  // The local rect sits around the pivot.
  UiRect local = rt->rect();
  // The local rect is measured from the pivot, so its corner is minus pivot times size: the top
  // bar, pivot (.5, 1) and size 1080 x 200, starts at (-540, -200). Screen sizes can stand in for
  // local ones because this canvas has one unit per pixel.
  EXPECT_NEAR(local.x, -c.plan.pivot.x * c.screen.width, 1e-3f) << c.name;
  EXPECT_NEAR(local.y, -c.plan.pivot.y * c.screen.height, 1e-3f) << c.name;
  // The corners come bottom-left, top-left, top-right, bottom-right.
  auto corners = rt->GetWorldCorners();
  EXPECT_EQ(corners[0], Vec2(c.screen.x, c.screen.y)) << c.name;
  EXPECT_EQ(corners[2], Vec2(c.screen.xMax(), c.screen.yMax())) << c.name;
  EXPECT_EQ(corners[1], Vec2(c.screen.x, c.screen.yMax())) << c.name;
}

// An axis with equal anchors takes the size as given; a stretched axis adds it to the span between
// the anchors. In "stretched and moved" the width is 1080 - 100 = 980 and the pivot sits 30 right
// of the span's middle, at 570, so the left edge is 570 - 490 = 80.
INSTANTIATE_TEST_SUITE_P(
    Table, AnchorMaths,
    ::testing::Values(
        AnchorCase{"centred", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}}, {490, 935, 100, 50}},
        AnchorCase{"bottom-left corner", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}}, {10, 20, 100, 50}},
        AnchorCase{"top-right corner", {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}}, {970, 1850, 100, 50}},
        AnchorCase{"stretched with margins", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -60}}, {20, 30, 1040, 1860}},
        AnchorCase{"top bar", {{0, 1}, {1, 1}, {.5f, 1}, {0, -100}, {0, 200}}, {0, 1620, 1080, 200}},
        AnchorCase{
            "pivot top-left at centre", {{.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, {100, 50}}, {540, 910, 100, 50}},
        AnchorCase{"middle half, stretched across",
                   {{.25f, .5f}, {.75f, .5f}, {.5f, .5f}, {0, 0}, {0, 100}},
                   {270, 910, 540, 100}},
        AnchorCase{"stretched and moved", {{0, 0}, {1, 0}, {.5f, 0}, {30, 40}, {-100, 80}}, {80, 40, 980, 80}}),
    [](const auto& info) {
      std::string n = info.param.name;
      // Google Test accepts only letters, digits and underscores here, so "top bar" becomes
      // "top_bar". The cast matters because isalnum is undefined for negative char values.
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

using RectTransformTest = UiTest;

TEST_F(RectTransformTest, ChildrenAreLaidOutInTheirParentsRect) {
  Canvas* canvas = MakeCanvas();
  RectTransform* panel = MakeAt("panel", &canvas->gameObject(), {100, 200, 400, 300});
  // The anchor is the panel's bottom-right corner, (500, 200). The offset puts the child's own
  // bottom-right pivot at (490, 210), so its left edge is at 440.
  RectTransform* child = MakeRect("child", &panel->gameObject(), {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 50}});
  EXPECT_EQ(child->ScreenRect(), UiRect(100 + 400 - 10 - 50, 210, 50, 50));
  // Moving the parent moves the child; resizing it keeps the child on its anchor.
  panel->SetSizeDelta({600, 300});
  // MakeAt gave the panel a bottom-left pivot, so it grows to the right only: its right edge goes
  // from 500 to 700, and the child's left edge from 440 to 640.
  EXPECT_EQ(child->ScreenRect(), UiRect(100 + 600 - 60, 210, 50, 50));
}

TEST_F(RectTransformTest, OffsetsDescribeTheEdgesFromTheAnchors) {
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = MakeRect("e", &canvas->gameObject(), {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -60}});
  // With a central pivot, half the size delta falls on each side: the left offset is 0 - .5 * -40
  // = 20, the right one -20.
  EXPECT_EQ(rt->offsetMin(), Vec2(20, 30));
  EXPECT_EQ(rt->offsetMax(), Vec2(-20, -30));
  rt->SetOffsetMin({100, 50});
  EXPECT_EQ(rt->offsetMax(), Vec2(-20, -30)) << "setting one side keeps the other";
  // The left edge goes to 100 and the right one stays at 1060, leaving a width of 960. Both the
  // anchored position and the size delta have to change for that.
  EXPECT_EQ(rt->ScreenRect(), UiRect(100, 50, 1080 - 120, 1920 - 80));
  rt->SetOffsetMax({0, 0});
  EXPECT_EQ(rt->ScreenRect(), UiRect(100, 50, 980, 1870));
}

TEST_F(RectTransformTest, SizeHelpersWorkWithTheCurrentAnchors) {
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = MakeRect("e", &canvas->gameObject(), {{0, 0}, {1, 0}, {.5f, .5f}, {0, 0}, {0, 100}});
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
  EXPECT_NEAR(rt->rect().width, 500, 1e-3f);
  EXPECT_NEAR(rt->sizeDelta().x, 500 - 1080, 1e-3f);
  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 30, 200);
  // The width of 500 is still centred on the pivot at 540, hence 290. A vertical edge changes only
  // y and height.
  EXPECT_EQ(rt->ScreenRect(), UiRect(290, 1920 - 30 - 200, 500, 200));
  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 0, 100);
  EXPECT_EQ(rt->ScreenRect(), UiRect(0, 1690, 100, 200));
}

TEST_F(RectTransformTest, TransformFollowsAndMovesTheElement) {
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = MakeRect("e", &canvas->gameObject(), {{0, 0}, {0, 0}, {.5f, .5f}, {100, 200}, {50, 50}});
  // The local position is the pivot point relative to the canvas centre; the world
  // position of a root canvas's element is its screen pixel.
  EXPECT_EQ(rt->transform().localPosition(), Vec3(100 - 540, 200 - 960, 0));
  EXPECT_EQ(rt->transform().position(), Vec3(100, 200, 0));
  // Code that moves UI by transform moves the anchored position with it.
  rt->transform().Translate({15, -5, 0});
  EXPECT_EQ(rt->anchoredPosition(), Vec2(115, 195));
  EXPECT_EQ(rt->ScreenRect(), UiRect(90, 170, 50, 50));
  // Scaling the transform scales the element about its pivot.
  rt->transform().SetLocalScale({2, 2, 1});
  // The pivot stays at (115, 195) and the half size grows from 25 to 50, so the corner moves to
  // (65, 145).
  EXPECT_EQ(rt->ScreenRect(), UiRect(65, 145, 100, 100));
}

TEST_F(RectTransformTest, ScaledCanvasMapsCanvasUnitsToPixels) {
  ui.SetScreenSize({540, 960});
  Canvas* canvas = MakeCanvas();
  canvas->gameObject().AddComponent<CanvasScaler>();  // 1080 x 1920 reference
  RectTransform* rt = MakeRect("e", &canvas->gameObject(), {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 0}, {100, 50}});
  // Half the reference size gives a scale of 0.5. The 100 units of offset become 50 pixels, so the
  // centre is at x = 320 and the element spans 295 to 345; that is why x = 300 hits below and x =
  // 290 misses.
  EXPECT_EQ(rt->ScreenRect(), UiRect(270 + 50 - 25, 480 - 12.5f, 50, 25));
  EXPECT_EQ(canvas->GetComponent<RectTransform>()->rect().size(), Vec2(1080, 1920));
  EXPECT_TRUE(rt->ContainsScreenPoint({300, 480}));
  EXPECT_FALSE(rt->ContainsScreenPoint({290, 480}));
  EXPECT_EQ(rt->ScreenToLocal({320, 480}), Vec2(0, 0));
}

TEST_F(RectTransformTest, TurnedParentTurnsTheCorners) {
  Canvas* canvas = MakeCanvas();
  RectTransform* panel =
      MakeRect("panel", &canvas->gameObject(), {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}});
  panel->transform().SetLocalEulerAngles({0, 0, 90});
  // A quarter turn sends (x, y) to (-y, x), so the bottom-left corner (-100, -50) lands at (50,
  // -100). Corners keep their index when turned: c[0] is no longer the lowest left point on the
  // screen.
  auto c = panel->GetWorldCorners();
  // Turned a quarter counter-clockwise about the screen centre (540, 960).
  EXPECT_EQ(c[0], Vec2(540 + 50, 960 - 100));
  EXPECT_EQ(c[2], Vec2(540 - 50, 960 + 100));
  EXPECT_TRUE(panel->ContainsScreenPoint({540, 960 + 90}));
  EXPECT_FALSE(panel->ContainsScreenPoint({540 + 90, 960}));
}

}  // namespace
}  // namespace uitest
