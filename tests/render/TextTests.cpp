// Text: line breaking in a box, the CJK fallback, and the cache of rendered texts.
#include "RenderTest.hpp"
#include "engine/platform/Sdl.hpp"
#include "engine/render/Text.hpp"

namespace rendertest {
namespace {

using engine::TextCache;
using engine::TextStyle;

class TextTest : public RenderTest {
 protected:
  std::vector<std::string> LineTexts(TextCache& cache, std::string_view text, float box, TextStyle style = {}) {
    std::vector<std::string> out;
    for (auto& l : cache.Layout(text, style, box)) {
      std::string s;
      for (auto& r : l.runs) s += r.text;
      out.push_back(s);
    }
    return out;
  }
};

// A text cache that never drew or measured (a headless run's) does not open SDL_ttf, not
// even when it goes at the end.
TEST(TextCacheLife, ACacheThatOpenedNoFontOpensNoFontLibrary) {
  if (engine::Sdl::Opened(engine::Sdl::Library::Fonts)) GTEST_SKIP() << "an earlier test of this process drew text";
  { engine::TextCache cache; }
  EXPECT_FALSE(engine::Sdl::Opened(engine::Sdl::Library::Fonts));
}

TEST_F(TextTest, LinesBreakAtSpacesNewlinesAndWhereWordsDoNotFit) {
  TextCache cache;
  ASSERT_TRUE(cache.Ready());
  TextStyle style;
  style.size = 20;
  const float wide = cache.Measure("Rob the bank", style, 0).size.x;
  ASSERT_GT(wide, 50);
  struct Case {
    const char* text;
    float box;
    std::vector<std::string> lines;
  } cases[] = {
      {"Rob the bank", 0, {"Rob the bank"}},            // no box: one line
      {"Rob the bank", wide + 3, {"Rob the bank"}},     // just fits
      {"Rob the bank", wide - 5, {"Rob the", "bank"}},  // the last word goes down
      {"Rob\nthe bank", 0, {"Rob", "the bank"}},        // an explicit break
      {"Rob\n\nbank", 0, {"Rob", "", "bank"}},          // an empty line between
      {"Rob   the", wide - 5, {"Rob   the"}},           // spaces are kept inside a line
      {"", 100, {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(LineTexts(cache, c.text, c.box, style), c.lines) << c.text;
  // A word wider than the box is cut, and no line is wider than the box.
  auto lines = cache.Layout("Supercalifragilistic", style, 60);
  EXPECT_GT(lines.size(), 2u);
  for (auto& l : lines) EXPECT_LE(l.width, 60);
}

TEST_F(TextTest, CjkUsesTheFallbackFontAndBreaksBetweenCharacters) {
  TextCache cache;
  TextStyle style;
  style.size = 24;
  auto one = cache.Layout("Level 关卡", style, 0);
  ASSERT_EQ(one.size(), 1u);
  ASSERT_EQ(one[0].runs.size(), 2u);  // Latin letters, then the CJK font
  EXPECT_EQ(one[0].runs[0].text, "Level ");
  EXPECT_EQ(one[0].runs[1].text, "关卡");
  EXPECT_NE(one[0].runs[0].font, one[0].runs[1].font);
  // Chinese has no spaces: it wraps between characters, but not before closing punctuation.
  const char* text = "你好世界。你好世界";
  float charW = cache.Measure("你", style, 0).size.x;
  auto lines = LineTexts(cache, text, charW * 4.5f, style);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "你好世");
  EXPECT_EQ(lines[1].rfind("界。", 0), 0u);
  // Broken UTF-8 does not stop the text.
  EXPECT_EQ(cache.Layout("ok\xff ok", style, 0).size(), 1u);
}

TEST_F(TextTest, RenderedTextIsCachedWithoutItsColour) {
  TextCache cache(3);
  TextStyle style;
  style.size = 30;
  auto a = cache.Render("Stars: 3", style, 0);
  ASSERT_TRUE(a && a->fill);
  EXPECT_GT(a->width, 0);
  EXPECT_EQ(a->height, a->fill->height());
  style.color = engine::Color(1, 0, 0, 0.5f);  // a fading, recoloured text is the same picture
  EXPECT_EQ(cache.Render("Stars: 3", style, 0), a);
  style.size = 31;
  EXPECT_NE(cache.Render("Stars: 3", style, 0), a);
  style.outlineWidth = 2;
  auto outlined = cache.Render("Stars: 3", style, 0);
  ASSERT_TRUE(outlined->outline);
  EXPECT_EQ(outlined->outline->width(), outlined->width + 4);
  EXPECT_EQ(cache.count(), 3u);
  cache.Render("another", style, 0);  // the bound drops the least recently used
  EXPECT_EQ(cache.count(), 3u);
  style = {};
  style.size = 30;
  EXPECT_NE(cache.Render("Stars: 3", style, 0), a);
  EXPECT_FALSE(cache.Render("", style, 100)->fill);  // nothing to draw
}

TEST_F(TextTest, BoxWidthAlignsLinesInsideTheBlock) {
  TextCache cache;
  TextStyle style;
  style.size = 20;
  style.align = engine::HAlign::Right;
  auto img = cache.Render("Hi", style, 200);
  ASSERT_TRUE(img->fill);
  EXPECT_EQ(img->width, 200);
  // Right-aligned: the left part of the block is empty, ink is near the right edge.
  float leftInk = 0, rightInk = 0;
  for (int y = 0; y < img->height; ++y) {
    for (int x = 0; x < 100; ++x) leftInk += img->fill->PixelAt(x, y).a;
    for (int x = 100; x < 200; ++x) rightInk += img->fill->PixelAt(x, y).a;
  }
  EXPECT_EQ(leftInk, 0);
  EXPECT_GT(rightInk, 10);
  // Measuring without a box gives the ink's natural size.
  auto m = engine::MeasureText("Hi", style);
  EXPECT_LT(m.size.x, 60);
  EXPECT_EQ(m.lines, 1);
}

TEST_F(TextTest, AnUnknownFontFallsBackToLatinAndIsReported) {
  TextCache cache;
  TextStyle style;
  style.font = "Comic";
  EXPECT_GT(cache.Measure("x", style, 0).size.x, 0);
  cache.Measure("y", style, 0);
  EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace rendertest
