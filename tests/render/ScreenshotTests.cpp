// Whole frames drawn headless by the picture backend: a fixture scene whose probe
// pixels must have known colours, the UI drawn over it, and the PNG written.
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "RenderTest.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace rendertest {
namespace {

using engine::Color;

class ScreenshotTest : public RenderTest {
 protected:
  // World point to screen pixel for the probe scene's camera (100 px per unit, centre 270, 480).
  static int X(float wx) { return static_cast<int>(270 + wx * 100); }
  static int Y(float wy) { return static_cast<int>(480 + wy * 100); }
};

TEST_F(ScreenshotTest, ProbeSceneHasItsColoursWhereExpected) {
  engine::RenderSystem& r = Rendering(540, 960);
  ASSERT_TRUE(Spawn("ProbeScene"));
  world.Step(1.0f / 60);
  EXPECT_EQ(r.stats().framesDrawn, 0u);  // headless: nothing drawn without a picture wanted
  engine::PicturePtr f = r.CaptureFrame();
  ASSERT_TRUE(f);
  ASSERT_EQ(f->width(), 540);
  ASSERT_EQ(f->height(), 960);
  const Color bg = *Color::Parse("#202020"), red{1, 0, 0}, blue{0, 0, 1}, green{0, 1, 0}, yellow{1, 1, 0};
  struct Probe {
    const char* what;
    float x, y;
    Color want;
  } probes[] = {
      {"empty screen shows the camera colour", -2.5f, 4.6f, bg},
      {"the back box", -0.8f, 2.8f, red},
      {"the disc in front of the box (higher order)", 0.5f, 2.0f, blue},
      {"the disc on the Background layer is under the box", -0.8f, 2.0f, red},
      {"flipX puts the right half on the left", -0.5f, -1.0f, yellow},
      {"... and the left half on the right", 0.5f, -1.0f, green},
      {"the 9-slice middle is white", 0, -3, {1, 1, 1}},
      {"the 9-slice border keeps 20 pixels at the left end", -1.4f, -3, {0, 0, 0}},
      {"just inside the border it is white", -1.25f, -3, {1, 1, 1}},
      {"the rope", 0, 4, green},
      {"beside the rope", 0, 4.2f, bg},
      {"a fully faded sprite is not seen", -2, -2, bg},
  };
  for (const Probe& p : probes) EXPECT_TRUE(Near(RenderTest::Probe(*f, X(p.x), Y(p.y)), p.want)) << p.what;
}

TEST_F(ScreenshotTest, OverlayTextAndClipDrawOverTheWorld) {
  engine::RenderSystem& r = Rendering(540, 960);
  ASSERT_TRUE(Spawn("ProbeScene"));
  r.AddOverlay([](engine::DrawList& dl) {
    // A panel at the top with a white title in it, and a clipped bar.
    dl.Sliced(engine::ImageRef::Sprite("frame"), engine::Quad::FromRect({20, 800, 500, 140}));
    engine::TextStyle title;
    title.size = 60;
    title.color = Color(1, 0, 0);
    title.align = engine::HAlign::Center;
    title.valign = engine::VAlign::Middle;
    dl.Text("MARROWBY", engine::RectF{20, 800, 500, 140}, title);
    dl.PushClip({0, 100, 100, 50});
    dl.FillRect(engine::RectF{0, 0, 540, 300}, Color(0, 1, 1));
    dl.PopClip();
  });
  world.Step(1.0f / 60);
  engine::PicturePtr f = r.CaptureFrame();
  ASSERT_TRUE(f);
  // The panel's middle is white where no letter is, and red ink is inside the title box.
  EXPECT_TRUE(Near(RenderTest::Probe(*f, 45, 900), {1, 1, 1}));
  EXPECT_TRUE(Near(RenderTest::Probe(*f, 25, 805), {0, 0, 0}));
  int redInk = 0;
  for (int y = 800; y < 940; ++y)
    for (int x = 20; x < 520; ++x) {
      Color c = RenderTest::Probe(*f, x, y);
      redInk += c.r > 0.8f && c.g < 0.2f && c.b < 0.2f;
    }
  EXPECT_GT(redInk, 500);
  // The fill shows only inside the clip rectangle.
  EXPECT_TRUE(Near(RenderTest::Probe(*f, 50, 120), {0, 1, 1}));
  EXPECT_FALSE(Near(RenderTest::Probe(*f, 150, 120), {0, 1, 1}));
  EXPECT_FALSE(Near(RenderTest::Probe(*f, 50, 60), {0, 1, 1}));
}

TEST_F(ScreenshotTest, SaveScreenshotWritesAPngOfTheWindowSize) {
  engine::RenderSystem& r = Rendering(540, 960);
  ASSERT_TRUE(Spawn("ProbeScene"));
  world.Step(1.0f / 60);
  std::string path =
      (std::filesystem::temp_directory_path() / ("marrowby_render_probe_" + std::to_string(::getpid()) + ".png"))
          .string();
  std::filesystem::remove(path);
  ASSERT_TRUE(r.SaveScreenshot(path));
  engine::TextureCache reader;
  engine::PicturePtr png = reader.File(path);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width(), 540);
  EXPECT_EQ(png->height(), 960);
  EXPECT_TRUE(Near(RenderTest::Probe(*png, X(0), Y(4)), {0, 1, 0}));  // the rope, as drawn
  // A folder that does not exist: reported, nothing written, the game goes on.
  EXPECT_FALSE(r.SaveScreenshot("/nonexistent-folder/shot.png"));
  EXPECT_FALSE(r.SaveScreenshot(""));
  EXPECT_EQ(errors.size(), 2u);
  std::filesystem::remove(path);
}

TEST_F(ScreenshotTest, CameraIntoRenderTextureShownByTheUi) {
  engine::RenderSystem& r = Rendering(200, 200);
  engine::Camera* main = MakeCamera(1);
  main->backgroundColor = Color(0, 0, 0);
  // A second camera looks at a red box far away and draws into a texture.
  engine::GameObject* box = world.CreateObject("Box");
  box->transform().SetPosition({100, 0, 0});
  box->AddComponent<engine::SpriteRenderer>()->sprite = engine::SpriteRef("red_box");
  engine::Camera* side = MakeCamera(0.25f, "Untagged");
  side->transform().SetPosition({100, 0, -10});
  auto rt = std::make_shared<engine::RenderTexture>(64, 64);
  side->targetTexture = rt;
  r.AddOverlay([rt](engine::DrawList& dl) { dl.Image(engine::ImageRef::Of(rt), engine::RectF{0, 0, 100, 100}); });
  engine::PicturePtr f = r.CaptureFrame();
  ASSERT_TRUE(f);
  EXPECT_TRUE(Near(RenderTest::Probe(*f, 50, 50), {1, 0, 0}));    // the texture, full of the red box
  EXPECT_TRUE(Near(RenderTest::Probe(*f, 150, 150), {0, 0, 0}));  // the main camera sees nothing
}

}  // namespace
}  // namespace rendertest
