// Canvas scaling to the screen, canvas groups, the safe area.
#include <cmath>

#include "UiFixture.hpp"

namespace uitest {
namespace {

using namespace engine;

// One row of the scale table, checked against a fixed 1080 x 1920 reference. A match of 0 follows
// the width ratio, 1 the height ratio, and values between blend the two. The name appears in
// failure messages and becomes the test's name, so it has to stay unique once its punctuation is
// replaced.
struct ScaleCase {
  const char* name;
  Vec2 screen;
  float match;
  float scale;
};

class CanvasScale : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScale, FollowsTheMatchRule) {
  const ScaleCase& c = GetParam();
  // For 1440 x 1920 the width ratio is 1.3333 and the height ratio is 1. At match 0.5 the expected
  // scale is sqrt(1.3333) = 1.1547, the geometric mean; a plain average would give 1.1667 and
  // fail.
  EXPECT_NEAR(CanvasScaler::ScaleFor(c.screen, {1080, 1920}, c.match), c.scale, 1e-4f) << c.name;
  // The same through a canvas on that screen: the canvas is the screen in canvas units.
  ui.SetScreenSize(c.screen);
  Canvas* canvas = MakeCanvas();
  // No reference resolution is set here, so this half also relies on the scaler's default being
  // the 1080 x 1920 passed by hand above.
  auto* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
  scaler->matchWidthOrHeight = c.match;
  EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.name;
  // Dividing the screen by the scale gives the canvas size: 1440 / 1.1547 is about 1247 units.
  // These values run into the thousands, hence a looser tolerance than for the scale itself.
  Vec2 size = canvas->GetComponent<RectTransform>()->rect().size();
  EXPECT_NEAR(size.x, c.screen.x / c.scale, 1e-2f) << c.name;
  EXPECT_NEAR(size.y, c.screen.y / c.scale, 1e-2f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, CanvasScale,
                         ::testing::Values(ScaleCase{"reference", {1080, 1920}, 0.0f, 1.0f},
                                           ScaleCase{"half size window", {540, 960}, 0.7f, 0.5f},
                                           // A wider screen than 9:16.
                                           ScaleCase{"wider, width", {1440, 1920}, 0.0f, 1440.0f / 1080.0f},
                                           ScaleCase{"wider, height", {1440, 1920}, 1.0f, 1.0f},
                                           ScaleCase{
                                               "wider, between", {1440, 1920}, 0.5f, std::sqrt(1440.0f / 1080.0f)},
                                           // A taller one.
                                           ScaleCase{"taller, width", {1080, 2400}, 0.0f, 1.0f},
                                           ScaleCase{"taller, height", {1080, 2400}, 1.0f, 1.25f},
                                           ScaleCase{"taller, between", {1080, 2400}, 0.5f, std::sqrt(1.25f)}),
                         [](const auto& info) {
                           // GoogleTest takes letters, digits and underscores in parameter names,
                           // so "wider, width" becomes "wider__width". The cast matters because
                           // isalnum is undefined for a negative char.
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

using CanvasTest = UiTest;

TEST_F(CanvasTest, ConstantPixelSizeAndBadSizesFallBackSafely) {
  Canvas* canvas = MakeCanvas();
  auto* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler->scaleFactor = 2;
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
  scaler->scaleFactor = 0;  // a broken setting draws at scale 1 rather than dividing by zero
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
  EXPECT_FLOAT_EQ(CanvasScaler::ScaleFor({0, 0}, {1080, 1920}, 0.5f), 1);
}

TEST_F(CanvasTest, GroupsMultiplyAlphaAndCombineFlags) {
  Canvas* canvas = MakeCanvas();
  RectTransform* outer = MakeAt("outer", &canvas->gameObject(), {0, 0, 500, 500});
  RectTransform* inner = MakeAt("inner", &outer->gameObject(), {0, 0, 100, 100});
  RectTransform* leaf = MakeAt("leaf", &inner->gameObject(), {0, 0, 10, 10});
  auto* g1 = outer->gameObject().AddComponent<CanvasGroup>();
  auto* g2 = inner->gameObject().AddComponent<CanvasGroup>();
  g1->alpha = 0.5f;
  g2->alpha = 0.4f;
  g1->interactable = false;
  GroupState s = EffectiveGroupState(leaf->gameObject());
  // 0.5 * 0.4 = 0.2. One group with interactable off is enough to turn the leaf off, while
  // blocksRaycasts stays true because neither group clears it.
  EXPECT_FLOAT_EQ(s.alpha, 0.2f);
  EXPECT_FALSE(s.interactable);
  EXPECT_TRUE(s.blocksRaycasts);
  // The walk up from the leaf now ends at the inner group, so the outer alpha and its interactable
  // = false both drop out.
  g2->ignoreParentGroups = true;
  s = EffectiveGroupState(leaf->gameObject());
  EXPECT_FLOAT_EQ(s.alpha, 0.4f);
  EXPECT_TRUE(s.interactable);
  g2->SetEnabled(false);  // a disabled group counts as absent
  g2->ignoreParentGroups = false;
  s = EffectiveGroupState(leaf->gameObject());
  EXPECT_FLOAT_EQ(s.alpha, 0.5f);
}

TEST_F(CanvasTest, SafeAreaIsTheScreenUnlessANotchIsSet) {
  EXPECT_EQ(UiScreen::SafeArea(), UiRect(0, 0, 1080, 1920));
  EXPECT_EQ(UiScreen::Size(), Vec2(1080, 1920));
  Canvas* canvas = MakeCanvas();
  RectTransform* panel = MakeAt("panel", &canvas->gameObject(), {0, 0, 10, 10});
  auto* fitter = panel->gameObject().AddComponent<SafeAreaFitter>();
  // The panel was made 10 x 10; adding the fitter has already stretched it, before any explicit
  // Apply.
  EXPECT_EQ(panel->ScreenRect(), UiRect(0, 0, 1080, 1920));
  ui.SetSafeArea({0, 0, 1080, 1800});  // a notch takes the top 120 pixels
  EXPECT_LT(UiScreen::SafeArea().height, UiScreen::Size().y);
  fitter->Apply();
  EXPECT_EQ(panel->ScreenRect(), UiRect(0, 0, 1080, 1800));
}

TEST_F(CanvasTest, RootCanvasFollowsAScreenResize) {
  Canvas* canvas = MakeCanvas();
  canvas->gameObject().AddComponent<CanvasScaler>()->matchWidthOrHeight = 1;
  // A strip 100 units high, stretched across the canvas and hung from its top edge, so its bottom
  // starts at 1920 - 100 = 1820.
  RectTransform* top = MakeRect("top", &canvas->gameObject(), {{0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 100}});
  EXPECT_EQ(top->ScreenRect(), UiRect(0, 1820, 1080, 100));
  ui.SetScreenSize({1200, 1600});  // wider: height matched, scale 1600 / 1920
  // The scale is 0.8333, which makes the strip 83.33 pixels high with its bottom at 1516.67. The
  // canvas becomes 1440 units wide, and 1440 * 0.8333 covers the 1200 pixels again.
  float s = 1600.0f / 1920.0f;
  EXPECT_EQ(top->ScreenRect(), UiRect(0, 1600 - 100 * s, 1200, 100 * s));
}

}  // namespace
}  // namespace uitest
