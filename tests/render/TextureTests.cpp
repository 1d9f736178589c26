// Pictures: SVG sprites rasterised at the size asked, sidecar settings, the memory bound,
// and broken or missing files.
#include "RenderTest.hpp"
#include "engine/render/Texture.hpp"

namespace rendertest {
namespace {

using engine::TextureCache;
using engine::Sprites::Info;

class TextureTest : public RenderTest {};

TEST_F(TextureTest, SvgIsRasterisedAtTheRequestedSize) {
  TextureCache cache;
  engine::PicturePtr p = cache.SpriteExact("halves", 37, 53);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->width(), 37);
  EXPECT_EQ(p->height(), 53);
  // The picture is drawn, not blank: green on the left, yellow on the right (rows from the top).
  EXPECT_TRUE(Near(p->PixelAt(5, 26), {0, 1, 0}));
  EXPECT_TRUE(Near(p->PixelAt(31, 26), {1, 1, 0}));
  EXPECT_NEAR(p->PixelAt(5, 26).a, 1.0f, 0.01f);
  // Asked again, the same picture comes back.
  EXPECT_EQ(cache.SpriteExact("halves", 37, 53), p);
  EXPECT_EQ(cache.count(), 1u);
}

TEST_F(TextureTest, DrawSizeRoundsUpInSqrtTwoSteps) {
  struct Case {
    int ownW, ownH;
    float wantW, wantH;
    int w, h;
  } cases[] = {
      {100, 100, 0, 0, 100, 100},            // no size: its own
      {100, 100, 100, 100, 100, 100},        // exactly its own
      {100, 100, 101, 101, 141, 141},        // a pixel bigger: the next step
      {100, 100, 250, 10, 283, 283},         // the larger ratio decides; proportions kept
      {200, 100, 60, 30, 71, 35},            // smaller: down to sqrt(2)/4
      {1080, 1920, 4000, 8000, 2304, 4096},  // never above 4096 a side
      {100, 100, -141, 0, 141, 141},         // a mirrored size counts by its length
  };
  for (const Case& c : cases) {
    int w = 0, h = 0;
    TextureCache::RasterSize(c.ownW, c.ownH, c.wantW, c.wantH, w, h);
    EXPECT_EQ(w, c.w) << c.ownW << "x" << c.ownH << " at " << c.wantW << "x" << c.wantH;
    EXPECT_EQ(h, c.h) << c.ownW << "x" << c.ownH << " at " << c.wantW << "x" << c.wantH;
  }
  TextureCache cache;
  engine::PicturePtr big = cache.Sprite("red_box", 250, 250);
  ASSERT_TRUE(big);
  EXPECT_EQ(big->width(), 283);
  EXPECT_EQ(cache.Sprite("red_box", 260, 260), big);  // the same step shares one picture
}

TEST_F(TextureTest, SpriteInfoReadsSizeAndSidecar) {
  const engine::SpriteInfo* box = Info("red_box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->width, 100);
  EXPECT_EQ(box->height, 100);
  EXPECT_FLOAT_EQ(box->pixelsPerUnit, 100);
  EXPECT_TRUE(box->border.IsZero());
  EXPECT_NEAR(box->WorldSize().x, 1.0f, 1e-6f);
  const engine::SpriteInfo* frame = Info("frame");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->border, (engine::Border{20, 20, 20, 20}));
  const engine::SpriteInfo* corner = Info("corner_pivot");  // width/height without a viewBox
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(corner->width, 50);
  EXPECT_FLOAT_EQ(corner->pivot.x, 0);
  EXPECT_FLOAT_EQ(corner->pixelsPerUnit, 50);  // the sidecar wins over the shared table
  // The shared table takes pivots as the art notes give them (from the top-left, y down).
  const engine::SpriteInfo* halves = Info("halves");
  ASSERT_NE(halves, nullptr);
  EXPECT_FLOAT_EQ(halves->pivot.y, 0.75f);
  EXPECT_EQ(errors.size(), 0u);
  // A faulty setting is reported and left out; the other settings still count.
  const engine::SpriteInfo* odd = Info("odd_description");
  ASSERT_NE(odd, nullptr);
  EXPECT_FLOAT_EQ(odd->pixelsPerUnit, 25);
  EXPECT_TRUE(odd->border.IsZero());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("middle"), std::string::npos);
}

TEST_F(TextureTest, ADescriptionWithANumberTooLargeIsReportedAndTheSpriteKeepsItsDefaults) {
  // Too large for JSON: the whole file is refused.
  const engine::SpriteInfo* huge = Info("too_large");
  ASSERT_NE(huge, nullptr);
  EXPECT_FLOAT_EQ(huge->pixelsPerUnit, 100);  // the shared table's default
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("too_large.json: not valid JSON: number overflow"), std::string::npos) << errors[0];
  // Too large for a float: that setting is refused, the others still count.
  const engine::SpriteInfo* beyond = Info("beyond_float");
  ASSERT_NE(beyond, nullptr);
  EXPECT_FLOAT_EQ(beyond->pixelsPerUnit, 100);
  EXPECT_FLOAT_EQ(beyond->pivot.y, 0);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[1].find("beyond_float.json: \"pixelsPerUnit\": expected a number that fits a float, got 1e+300"),
            std::string::npos)
      << errors[1];
}

TEST_F(TextureTest, MissingAndBrokenPicturesAreReportedOnce) {
  TextureCache cache;
  EXPECT_EQ(cache.Sprite("no_such_sprite"), nullptr);
  EXPECT_EQ(cache.Sprite("no_such_sprite"), nullptr);
  EXPECT_EQ(cache.Sprite("broken"), nullptr);
  EXPECT_EQ(cache.Sprite("broken"), nullptr);
  EXPECT_EQ(cache.File("/nonexistent/ad.png"), nullptr);
  EXPECT_EQ(cache.File("/nonexistent/ad.png"), nullptr);
  EXPECT_EQ(cache.Sprite("../templates/ProbeScene"), nullptr);  // names never leave the content folder
  EXPECT_EQ(errors.size(), 4u);
  EXPECT_EQ(cache.count(), 0u);
}

TEST_F(TextureTest, CacheStaysWithinItsBudgetDroppingTheOldest) {
  TextureCache cache(100 * 100 * 4 * 3);  // room for three 100x100 pictures
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(cache.SpriteExact("red_box", 100, 100 - i));
  EXPECT_LE(cache.bytes(), cache.budget());
  EXPECT_EQ(cache.count(), 3u);
  // Using a picture keeps it: the least recently used one goes instead.
  engine::PicturePtr kept = cache.SpriteExact("red_box", 100, 98);
  cache.SpriteExact("red_box", 100, 90);
  EXPECT_EQ(cache.SpriteExact("red_box", 100, 98), kept);
  // A picture still in use stays valid after it left the cache.
  engine::PicturePtr held = cache.SpriteExact("red_box", 100, 50);
  cache.SetBudget(0);
  EXPECT_EQ(cache.count(), 1u);
  EXPECT_EQ(held->width(), 100);
}

TEST_F(TextureTest, FilesLoadFromAnyPath) {
  TextureCache cache;
  engine::PicturePtr p = cache.File(MARROWBY_TEST_CONTENT_DIR "/render/sprites/blue_disc.svg");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->width(), 100);
  EXPECT_TRUE(Near(p->PixelAt(50, 50), {0, 0, 1}));
  EXPECT_NEAR(p->PixelAt(1, 1).a, 0.0f, 0.01f);  // outside the disc is see-through
}

}  // namespace
}  // namespace rendertest
