// Headless pictures of turned 9-slice sprites and a shallow rope, drawn by each picture backend:
// the window's renderer on an offscreen window, and SDL's software renderer where that cannot
// open. Pixels well inside each part of the scene must have its colour, so small differences
// in edge smoothing between GL versions do not matter. MARROWBY_KEEP_TEST_PICTURE=FILE.png keeps
// the picture to look at.
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "RenderTest.hpp"

namespace rendertest {
namespace {

using engine::Color;

struct Backend {
  const char* name;
  const char* picturesVariable;  // MARROWBY_PICTURES, or null to leave it unset
};
void PrintTo(const Backend& b, std::ostream* os) { *os << b.name; }

class TurnedPictureTest : public RenderTest, public ::testing::WithParamInterface<Backend> {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (const char* outer = std::getenv("MARROWBY_PICTURES")) outer_ = outer;
    if (GetParam().picturesVariable)
      setenv("MARROWBY_PICTURES", GetParam().picturesVariable, 1);
    else if (!outer_.empty())
      GTEST_SKIP() << "MARROWBY_PICTURES=" << outer_ << " here (the sanitizer build draws pictures in software)";
  }
  void TearDown() override {
    if (outer_.empty())
      unsetenv("MARROWBY_PICTURES");
    else
      setenv("MARROWBY_PICTURES", outer_.c_str(), 1);
    RenderTest::TearDown();
  }
  std::string outer_;  // MARROWBY_PICTURES as the test run was given it
  // World point to screen pixel (the scene's camera: 100 px per unit, centre 270, 480).
  static float X(float wx) { return 270 + wx * 100; }
  static float Y(float wy) { return 480 + wy * 100; }
};

// A point of a turned rectangle: `centre` and `degrees` in the world, (u, v) in screen pixels
// from its centre along its own width and height.
struct Turned {
  float cx, cy, degrees;
  std::pair<int, int> At(float u, float v) const {
    float a = degrees * 3.14159265f / 180, c = std::cos(a), s = std::sin(a);
    float x = 270 + cx * 100 + u * c - v * s, y = 480 + cy * 100 + u * s + v * c;
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
  }
};

TEST_P(TurnedPictureTest, TurnedSlicedSpritesKeepTheirBordersAndAShallowRopeIsWhole) {
  engine::RenderSystem& r = Rendering(540, 960);
  ASSERT_TRUE(Spawn("TurnedScene"));
  world.Step(1.0f / 60);
  engine::PicturePtr f = r.CaptureFrame();
  ASSERT_TRUE(f);
  if (!GetParam().picturesVariable) {  // with the packages of scripts/install-deps.sh, offscreen GL opens
    for (const std::string& e : errors)
      EXPECT_EQ(e.find("software renderer"), std::string::npos) << "the picture was not drawn with GL: " << e;
  }
  if (const char* keep = std::getenv("MARROWBY_KEEP_TEST_PICTURE")) r.SaveScreenshot(keep);
  const Color bg = *Color::Parse("#202020"), black{0, 0, 0}, white{1, 1, 1}, green{0, 1, 0};

  // The frames: a 20-pixel black border around a white middle, 300 x 100 and 240 x 80 pixels.
  struct Spot {
    const char* what;
    float u, v;
    Color want;
  };
  const Spot leaning[] = {
      {"left end", -140, 0, black},
      {"right end", 140, 0, black},
      {"top edge", 0, 40, black},
      {"bottom edge", 0, -40, black},
      {"bottom-left corner", -140, -40, black},
      {"top-right corner", 140, 40, black},
      {"middle", 0, 0, white},
      {"middle near the left", -110, 0, white},
      {"middle near the right", 110, 0, white},
      {"outside the top", 0, 65, bg},
      {"outside the right", 170, 0, bg},
  };
  const Spot steep[] = {
      {"left end", -110, 0, black},   {"right end", 110, 0, black}, {"top edge", 0, 30, black},
      {"bottom edge", 0, -30, black}, {"middle", 0, 0, white},      {"middle near the right", 85, 0, white},
  };
  // A 400 x 62.5 slab standing up, its picture drawn at 0.39 of its size: a red outline (6 px),
  // a black band (9 px), a white middle with a blue bar.
  const Color red{1, 0, 0}, blue{0, 0, 1};
  const Spot slab[] = {
      {"outline at the top end", 197, 0, red},
      {"outline at the bottom end", -197, 0, red},
      {"black band at the top end", 189, 0, black},
      {"black band at the bottom end", -189, 0, black},
      {"white inside the top end", 175, 0, white},
      {"white inside the bottom end", -175, 0, white},
      {"outline down the side", 0, 28, red},
      {"outline down the other side", 0, -28, red},
      {"black band down the side", 0, 20, black},
      {"outline at a corner", 197, 28, red},
      {"outline at the opposite corner", -197, -28, red},
      {"the blue bar", 0, 0, blue},
      {"the blue bar near its end", 105, 0, blue},
      {"white past the bar", 140, 0, white},
  };
  auto check = [&](const char* sprite, const Turned& t, const auto& probes) {
    for (const Spot& p : probes) {
      auto [x, y] = t.At(p.u, p.v);
      EXPECT_TRUE(Near(RenderTest::Probe(*f, x, y), p.want))
          << GetParam().name << ": " << sprite << ", " << p.what << ", at pixel (" << x << ", " << y
          << ") from the bottom-left";
    }
  };
  check("the frame turned 30 degrees", Turned{0, 2.5f, 30}, leaning);
  check("the frame turned -110 degrees", Turned{1.2f, -0.5f, -110}, steep);
  check("the slab standing up", Turned{-0.4f, -0.6f, 90}, slab);

  // The ropes: every column along a rope is its colour on its middle line and a few pixels to
  // either side (stripes would leave columns or rows of background).
  auto checkRope = [&](const char* rope, std::vector<std::pair<float, float>> points, std::vector<int> across,
                       Color want) {
    std::ostringstream gaps;
    int missing = 0;
    const int from = static_cast<int>(X(points.front().first)) + 12, to = static_cast<int>(X(points.back().first)) - 12;
    for (int x = from; x <= to; ++x) {
      size_t seg = 0;
      while (seg + 2 < points.size() && X(points[seg + 1].first) < x) ++seg;
      float t = (x - X(points[seg].first)) / (X(points[seg + 1].first) - X(points[seg].first));
      float mid = Y(points[seg].second) + t * (Y(points[seg + 1].second) - Y(points[seg].second));
      for (int dy : across) {
        int y = static_cast<int>(std::lround(mid)) + dy;
        if (Near(RenderTest::Probe(*f, x, y), want)) continue;
        if (++missing <= 5) gaps << " (" << x << ", " << y << ") is " << RenderTest::Probe(*f, x, y).ToHtml() << ";";
      }
    }
    EXPECT_EQ(missing, 0) << GetParam().name << ": " << rope << " has holes, the first at" << gaps.str();
  };
  checkRope("the 20-pixel rope", {{-2.5f, -3.2f}, {-0.5f, -3.12f}, {1.0f, -3.1f}, {2.5f, -3.0f}}, {-5, -2, 0, 2, 5},
            green);
  checkRope("the 11-pixel rope with round corners",
            {{-2.5f, -4.0f},
             {-2.0f, -3.99f},
             {-1.5f, -3.975f},
             {-1.0f, -3.96f},
             {-0.5f, -3.95f},
             {0.0f, -3.93f},
             {0.5f, -3.92f},
             {1.0f, -3.9f},
             {1.5f, -3.89f},
             {2.0f, -3.87f},
             {2.5f, -3.86f}},
            {-2, 0, 2}, *Color::Parse("#f3e2c0"));
  EXPECT_TRUE(Near(RenderTest::Probe(*f, static_cast<int>(X(0)), static_cast<int>(Y(-3.4f))), bg))
      << GetParam().name << ": below the rope";
}

INSTANTIATE_TEST_SUITE_P(Backends, TurnedPictureTest,
                         ::testing::Values(Backend{"offscreen GL", nullptr}, Backend{"software", "software"}),
                         [](const ::testing::TestParamInfo<Backend>& p) {
                           return p.param.picturesVariable ? std::string("Software") : std::string("OffscreenGl");
                         });

}  // namespace
}  // namespace rendertest
