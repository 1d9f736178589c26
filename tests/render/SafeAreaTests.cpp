// The screen's safe area: the screen less the insets that stand for a notch, which the
// "screen.notchInsets" setting gives as "top,bottom,left,right" pixels.
#include "RenderTest.hpp"
#include "engine/platform/Settings.hpp"
#include "engine/render/RenderSystem.hpp"

namespace rendertest {
namespace {

using engine::RectF;
using engine::ScreenInsets;

TEST(ScreenInsetsSetting, ReadsFourWholePixelCountsAndRefusesAnythingElse) {
  // On refusal, insets holds the zeros that out must end with, and why a fragment of the message.
  // Five numbers fail on the fourth part: everything after the third comma, '4,5', is read as one
  // value.
  struct Case {
    const char* text;
    bool ok;
    ScreenInsets insets;
    const char* why;
  } cases[] = {
      {"", true, {}, ""},
      {"  ", true, {}, ""},
      {"132,48,0,0", true, {132, 48, 0, 0}, ""},
      {" 10 , 20 ,30, 40 ", true, {10, 20, 30, 40}, ""},
      {"132", false, {}, "four whole numbers are needed (top,bottom,left,right), found 1"},
      {"1,2,3", false, {}, "found 3"},
      {"1,2,3,4,5", false, {}, "'4,5' is not a whole number"},
      {"-5,0,0,0", false, {}, "'-5' is not a whole number of pixels from 0 to 100000"},
      {"1.5,0,0,0", false, {}, "'1.5'"},
      {"top,0,0,0", false, {}, "'top'"},
      {"1,,2,3", false, {}, "'' is not a whole number"},
      {"99999999999,0,0,0", false, {}, "from 0 to 100000"},
  };
  for (const Case& c : cases) {
    // No case expects sevens, so a parse that left out untouched would fail, for refused texts as
    // well as accepted ones.
    ScreenInsets out{7, 7, 7, 7};
    std::string why;
    EXPECT_EQ(engine::Screen::ParseInsets(c.text, out, why), c.ok) << c.text;
    EXPECT_EQ(out, c.insets) << c.text;
    // Only a fragment has to occur in the message, so the wording around it may change freely.
    EXPECT_NE(why.find(c.why), std::string::npos) << c.text << ": " << why;
  }
}

class SafeArea : public RenderTest {
 protected:
  engine::RenderSystem& Screen(int width, int height) {
    engine::RenderOptions options;
    options.headless = true;
    options.width = width;
    options.height = height;
    return engine::AddRendering(world, options);
  }
};

TEST_F(SafeArea, IsTheScreenLessItsInsetsWithTheOriginAtTheBottomLeft) {
  engine::RenderSystem& render = Screen(1080, 2340);
  EXPECT_EQ(engine::Screen::safeArea(), (RectF{0, 0, 1080, 2340}));
  render.SetInsets({.top = 132, .bottom = 48, .left = 10, .right = 20});
  // x is the left inset and y the bottom one; the width is 1080 - 10 - 20 = 1050 and the height
  // 2340 - 132 - 48 = 2160.
  EXPECT_EQ(engine::Screen::safeArea(), (RectF{10, 48, 1050, 2160}));
  // Insets larger than the screen leave an empty area, never a negative one.
  render.SetInsets({.top = 2000, .bottom = 2000, .left = 0, .right = 0});
  // Plain subtraction would give a height of 2340 - 4000 = -1660. The checks bound the result
  // without fixing where the empty area lies.
  const RectF squeezed = engine::Screen::safeArea();
  EXPECT_GE(squeezed.h, 0);
  EXPECT_LE(squeezed.yMax(), 2340);
}

TEST_F(SafeArea, ASettingThatDoesNotReadIsReportedAndLeavesNoNotch) {
  engine::Screen::DefineSettings();
  engine::Settings::Set(engine::Screen::kNotchInsetsSetting, "132,48,0,0");
  EXPECT_EQ(engine::Screen::InsetsFromSettings(), (ScreenInsets{132, 48, 0, 0}));
  // A readable value was set and read first, so this also shows that the earlier insets are not
  // kept when the new text is refused.
  engine::Settings::Set(engine::Screen::kNotchInsetsSetting, "a notch");
  EXPECT_EQ(engine::Screen::InsetsFromSettings(), ScreenInsets{});
  // Settings are shared by the whole process, so they are cleared to keep this test's value from
  // reaching later ones.
  engine::Settings::Clear();
}

}  // namespace
}  // namespace rendertest
