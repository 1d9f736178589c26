// What images and texts put in the draw list: filled bars and pies, slices, clipping,
// fading, and sprite sizes.
#include <cmath>

#include "UiFixture.hpp"
#include "engine/render/Draw.hpp"
#include "engine/render/Text.hpp"

namespace uitest {
namespace {

using namespace engine;
using Cmd = DrawList::Command;

// Shoelace formula: sums the cross products of neighbouring corners and halves the result. The
// modulo joins the last corner to the first, and fabs makes the winding irrelevant, so clockwise
// and counter-clockwise pies can share it. The quarter pie (50, 50), (50, 100), (100, 100), (100,
// 50) sums to 2500 - 5000 - 5000 + 2500 = -5000, an area of 2500. An empty list gives 0.
float PolygonArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vec2& u = p[i];
    const Vec2& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return std::fabs(a) * 0.5f;
}

// One fill of a 200 x 100 rect: `rect` is the part left visible and `uv` the matching part of the
// picture, as x, y, width and height in 0 to 1.
struct LinearCase {
  Image::FillMethod method;
  int origin;
  float amount;
  UiRect rect;
  UiRect uv;
};

class LinearFillAmounts : public ::testing::TestWithParam<LinearCase> {};

TEST_P(LinearFillAmounts, ShowTheRightPart) {
  const LinearCase& c = GetParam();
  // The picture is cropped, not squeezed, so rect and uv must shrink together. Horizontal from
  // origin 1 with 0.25 keeps 50 of 200 units, starting at x 150 and u 0.75. Vertical from origin 1
  // with 0.6 starts at y 40 and v 0.4. Amounts are clamped: 1.5 shows everything and -1 leaves
  // zero width.
  auto part = Image::LinearFill({0, 0, 200, 100}, c.method, c.origin, c.amount);
  EXPECT_EQ(part.rect, c.rect);
  EXPECT_EQ(part.uv, c.uv);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LinearFillAmounts,
    ::testing::Values(LinearCase{Image::FillMethod::Horizontal, 0, 0.25f, {0, 0, 50, 100}, {0, 0, 0.25f, 1}},
                      LinearCase{Image::FillMethod::Horizontal, 1, 0.25f, {150, 0, 50, 100}, {0.75f, 0, 0.25f, 1}},
                      LinearCase{Image::FillMethod::Vertical, 0, 0.6f, {0, 0, 200, 60}, {0, 0, 1, 0.6f}},
                      LinearCase{Image::FillMethod::Vertical, 1, 0.6f, {0, 40, 200, 60}, {0, 0.4f, 1, 0.6f}},
                      LinearCase{Image::FillMethod::Horizontal, 0, 1.5f, {0, 0, 200, 100}, {0, 0, 1, 1}},
                      LinearCase{Image::FillMethod::Horizontal, 0, -1.0f, {0, 0, 0, 100}, {0, 0, 0, 1}}));

// One pie cut from a 100 x 100 square. Going by the rows, origin 0 starts at the bottom, 1 at the
// right and 2 at the top.
struct RadialCase {
  int origin;
  bool clockwise;
  float amount;
  float area;  // share of a square's area
  Vec2 end;    // where the sweep stops on the edge of the 100 x 100 square
};

class RadialFillAmounts : public ::testing::TestWithParam<RadialCase> {};

TEST_P(RadialFillAmounts, SweepTheRightPie) {
  const RadialCase& c = GetParam();
  auto poly = Image::RadialFill({0, 0, 100, 100}, c.origin, c.amount, c.clockwise);
  // Asserted rather than expected because front() and back() on an empty vector are undefined.
  // Three points are the least that enclose an area.
  ASSERT_GE(poly.size(), 3u);
  EXPECT_EQ(poly.front(), Vec2(50, 50));
  // The area proves the amount, but not where the pie lies; the last point, checked next, tells a
  // clockwise sweep from a counter-clockwise one of the same size.
  EXPECT_NEAR(PolygonArea(poly), c.area * 10000, 1.0f);
  EXPECT_NEAR(poly.back().x, c.end.x, 1e-3f);
  EXPECT_NEAR(poly.back().y, c.end.y, 1e-3f);
}

// In the last row 0.0625 of a turn is 22.5 degrees, whose tangent is 0.41421. The edge point is
// then 50 + 20.71 = 70.71 along the top, and the pie is one triangle of 50 * 20.71 / 2 = 517.8, or
// 0.125 * 0.41421 of the square.
INSTANTIATE_TEST_SUITE_P(
    Table, RadialFillAmounts,
    ::testing::Values(RadialCase{2, true, 0.25f, 0.25f, {100, 50}},     // from the top, clockwise: to the right
                      RadialCase{2, true, 0.125f, 0.125f, {100, 100}},  // to the top-right corner
                      RadialCase{2, false, 0.25f, 0.25f, {0, 50}},      // counter-clockwise: to the left
                      RadialCase{0, true, 0.5f, 0.5f, {50, 100}},       // from the bottom, half way round
                      RadialCase{1, true, 0.75f, 0.75f, {50, 100}},     // from the right, three quarters
                      RadialCase{2, true, 1.0f, 1.0f, {50, 100}},       // all the way round
                      // Inside an eighth the edge point moves by the tangent of the angle.
                      RadialCase{2, true, 0.0625f, 0.125f * 0.41421356f, {50 + 50 * 0.41421356f, 100}}));

TEST(RadialFill, NothingAtZeroAndCornersFollowTheRect) {
  EXPECT_TRUE(Image::RadialFill({0, 0, 100, 100}, 2, 0, true).empty());
  // The angle is stretched with the rect. A true 45 degree line from the centre (100, 50) would
  // meet the top edge at (150, 100), not at the corner.
  auto poly = Image::RadialFill({0, 0, 200, 100}, 2, 0.125f, true);
  EXPECT_EQ(poly.back(), Vec2(200, 100)) << "an eighth reaches the corner whatever the rect's shape";
}

class DrawnGraphics : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Order 3 is there to be found again as the sort key of the draw commands.
    canvas = MakeCanvas("Canvas", 3);
    root = &canvas->gameObject();
  }
  // Builds a new list on each call, so a test can change a component and draw again without old
  // commands in the count.
  DrawList Drawn() {
    DrawList list;
    ui.Draw(list);
    return list;
  }
  Canvas* canvas = nullptr;
  GameObject* root = nullptr;
};

TEST_F(DrawnGraphics, FilledBarDrawsThePartOfThePicture) {
  Image* bar = MakeImage("bar", root, {100, 100, 400, 50});
  bar->sprite = SpriteRef("panel");
  bar->type = Image::Type::Filled;
  bar->fillMethod = Image::FillMethod::Horizontal;
  bar->fillAmount = 0.25f;
  DrawList list = Drawn();
  ASSERT_EQ(list.size(), 1u);
  const Cmd& c = list.commands()[0];
  EXPECT_EQ(c.type, Cmd::Type::Image);
  EXPECT_EQ(c.sortKey, 3) << "the canvas order is the sort key";
  EXPECT_EQ(c.image.name, "panel");
  // 0.25 of 400 leaves a quad 100 wide at the same left edge. The u1 check below shows that the
  // picture was cut at the same quarter.
  EXPECT_EQ(c.quad.Bounds(), (RectF{100, 100, 100, 50}));
  EXPECT_NEAR(c.style.uv.u1, 0.25f, 1e-6f);
  bar->fillAmount = 0;
  // An empty fill adds no command at all, rather than a quad of zero width.
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(DrawnGraphics, RadialFillDrawsTriangles) {
  Image* pie = MakeImage("pie", root, {0, 0, 100, 100});
  pie->type = Image::Type::Filled;
  pie->fillMethod = Image::FillMethod::Radial360;
  pie->fillOrigin = 2;
  pie->fillAmount = 0.25f;
  // A pie is not a rectangle, so it cannot go out as an image quad and becomes plain triangles
  // instead.
  DrawList list = Drawn();
  ASSERT_EQ(list.size(), 1u);
  const Cmd& c = list.commands()[0];
  EXPECT_EQ(c.type, Cmd::Type::Geometry);
  // The four outline points form a fan around the centre: (centre, top, corner) and (centre,
  // corner, right). Index 2 is therefore the top-right corner, where the uv is (1, 1).
  ASSERT_EQ(c.vertices.size(), 6u) << "centre, top, corner, right: two triangles";
  EXPECT_EQ(c.vertices[0].position, Vec2(50, 50));
  EXPECT_EQ(c.vertices[2].uv, Vec2(1, 1));
}

TEST_F(DrawnGraphics, GroupsFadeAndMasksClip) {
  RectTransform* view = MakeAt("view", root, {100, 100, 300, 300});
  view->gameObject().AddComponent<RectMask2D>();
  view->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image* item = MakeImage("item", &view->gameObject(), {0, 0, 200, 200});
  item->color = Color(1, 0, 0, 0.5f);
  MakeImage("after", root, {0, 0, 10, 10});
  DrawList list = Drawn();
  // The view has no graphic of its own, so the four are push, item, pop and "after". Push and pop
  // have to stay paired, or the clip would spread to later siblings.
  ASSERT_EQ(list.size(), 4u);
  const auto& cmds = list.commands();
  EXPECT_EQ(cmds[0].type, Cmd::Type::PushClip);
  EXPECT_EQ(cmds[0].clip, (RectF{100, 100, 300, 300}));
  EXPECT_EQ(cmds[1].type, Cmd::Type::Image);
  // The item's own alpha of 0.5 times the group's 0.5.
  EXPECT_FLOAT_EQ(cmds[1].style.color.a, 0.25f);
  EXPECT_EQ(cmds[2].type, Cmd::Type::PopClip);
  EXPECT_EQ(cmds[3].type, Cmd::Type::Image) << "the sibling after the mask is not clipped";
  view->GetComponent<CanvasGroup>()->alpha = 0;
  // Just the item goes; the push and pop of the mask are still emitted around nothing, and "after"
  // is outside the group.
  EXPECT_EQ(Drawn().size(), 3u) << "invisible images are skipped";
}

TEST_F(DrawnGraphics, MaskWithHiddenGraphicClipsButDrawsNothingItself) {
  Image* viewImage = MakeImage("view", root, {0, 0, 300, 300});
  viewImage->gameObject().AddComponent<Mask>()->showMaskGraphic = false;
  MakeImage("item", &viewImage->gameObject(), {0, 0, 100, 100});
  DrawList list = Drawn();
  // Push, item and pop. The view's own image would make it four.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list.commands()[0].type, Cmd::Type::PushClip);
  // (200, 200) is outside the 100 x 100 item, so the hit can come from nothing but the undrawn
  // view.
  EXPECT_EQ(Names(ui.RaycastAll({200, 200})), (std::vector<std::string>{"view"})) << "it still takes rays";
}

TEST_F(DrawnGraphics, SpritesGiveNativeSizesAndSlices) {
  Image* image = MakeImage("panel", root, {0, 0, 10, 10});
  image->sprite = SpriteRef("panel");
  EXPECT_EQ(image->nativeSize(), Vec2(200, 100));
  // Replaces the 10 x 10 the image was made with by the sprite's size.
  image->SetNativeSize();
  EXPECT_EQ(image->rectTransform().rect().size(), Vec2(200, 100));
  image->type = Image::Type::Sliced;
  EXPECT_EQ(image->minSize(), Vec2(50, 50)) << "the borders of the sidecar file";
  // Half of 1080 x 1920 on both axes, so the scale is 0.5 whatever the match. The scaler is added
  // this late so that the size checks above run without it.
  ui.SetScreenSize({540, 960});
  canvas->gameObject().AddComponent<CanvasScaler>();
  DrawList list = Drawn();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list.commands()[0].type, Cmd::Type::Sliced);
  EXPECT_FLOAT_EQ(list.commands()[0].borderScale, 0.5f) << "borders shrink with the canvas";
}

TEST_F(DrawnGraphics, PreserveAspectFitsTheSpriteInTheRect) {
  Image* image = MakeImage("logo", root, {0, 0, 400, 400});
  image->sprite = SpriteRef("panel");  // 2:1
  image->preserveAspect = true;
  DrawList list = Drawn();
  ASSERT_EQ(list.size(), 1u);
  // A 2:1 picture in a 400 x 400 box is limited by the width, giving 400 x 200. The spare 200
  // units end up above it because the pivot is at the bottom.
  EXPECT_EQ(list.commands()[0].quad.Bounds(), (RectF{0, 0, 400, 200})) << "placed by the pivot (bottom-left)";
}

TEST_F(DrawnGraphics, TextGoesThroughTheTextApi) {
  RectTransform* box = MakeAt("label", root, {10, 20, 300, 80});
  auto* text = box->gameObject().AddComponent<Text>();
  text->text = "Level 3";
  text->fontSize = 40;
  text->alignment = TextAnchor::MiddleCenter;
  text->verticalOverflow = Text::VerticalWrapMode::Overflow;
  text->color = Color(0, 0, 1, 1);
  DrawList list = Drawn();
  ASSERT_EQ(list.size(), 1u);
  const Cmd& c = list.commands()[0];
  EXPECT_EQ(c.type, Cmd::Type::Text);
  EXPECT_EQ(c.text, "Level 3");
  // The test sets no font, so this is the component's default.
  EXPECT_EQ(c.textStyle.font, "Latin");
  EXPECT_FLOAT_EQ(c.textStyle.size, 40);
  // MiddleCenter is split into one alignment per axis. The quad below is the whole box and not the
  // bounds of the letters, so placing the text inside it is left to the drawing side.
  EXPECT_EQ(c.textStyle.align, HAlign::Center);
  EXPECT_EQ(c.textStyle.valign, VAlign::Middle);
  EXPECT_EQ(c.quad.Bounds(), (RectF{10, 20, 300, 80}));
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

using namespace engine;
using TextLayout = UiTest;

TEST_F(TextLayout, BestFitPicksTheLargestSizeThatFits) {
  // The cache is shared by the whole process, so it is emptied to keep earlier tests from
  // affecting this one.
  TextCache::Shared().Clear();
  if (!TextCache::Shared().Ready()) GTEST_SKIP() << "no fonts on this machine";
  GameObject* root = &MakeCanvas()->gameObject();
  RectTransform* box = MakeAt("label", root, {0, 0, 400, 60});
  auto* text = box->gameObject().AddComponent<Text>();
  text->text = "More levels soon";
  text->resizeTextForBestFit = true;
  text->resizeTextMinSize = 8;
  text->resizeTextMaxSize = 200;
  int size = text->SizeFor({400, 60});
  // Both limits are ruled out first. A result of 8 or 200 could mean that the search ran into its
  // range, and the test of size + 1 below would then say nothing about fitting.
  ASSERT_GT(size, 8);
  ASSERT_LT(size, 200);
  // Measures independently of SizeFor, wrapping at the same width of 400. The half pixel of slack
  // absorbs rounding in the measured size.
  auto fits = [&](int s) {
    TextMetrics m = MeasureText(text->text, text->StyleFor(static_cast<float>(s), Color::White(), 1), 400);
    return m.size.x <= 400.5f && m.size.y <= 60.5f;
  };
  EXPECT_TRUE(fits(size));
  // Fitting alone would also hold for a size that is too small; failing one step up is what makes
  // this the largest.
  EXPECT_FALSE(fits(size + 1));
  text->resizeTextForBestFit = false;
  EXPECT_EQ(text->SizeFor({400, 60}), text->fontSize);
  // Its preferred size is the measured text, which a fitter then gives it.
  text->fontSize = 30;
  box->gameObject().AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  LayoutRebuilder::ForceRebuildLayoutImmediate(*box);
  TextMetrics m = MeasureText(text->text, text->StyleFor(30, Color::White(), 1), 0);
  EXPECT_NEAR(box->rect().width, m.size.x, 0.5f);
  // Guards the comparison above, which would also pass if both widths were close to zero.
  EXPECT_GT(m.size.x, 100);
}

}  // namespace
}  // namespace uitest
