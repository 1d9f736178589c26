// The UI on a real (headless, software) screen: the overlay hook, the screen size it reads
// from the renderer, scaling and clipping in actual pixels.
#include <gtest/gtest.h>

#include "engine/core/Resources.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Ui.hpp"

namespace uitest {
namespace {

using namespace engine;

// The colour of the screen pixel (x, y), origin bottom-left.
Color At(const Picture& frame, int x, int y) { return frame.PixelAt(x, frame.height() - 1 - y); }

bool Near(Color a, Color b) {
  return std::fabs(a.r - b.r) < 0.05f && std::fabs(a.g - b.g) < 0.05f && std::fabs(a.b - b.b) < 0.05f;
}

TEST(RenderedUi, CanvasesDrawOverTheWorldScaledAndClipped) {
  Log::SetMinimumLevel(LogLevel::Error);
  RegisterUiComponents();
  Paths::SetContentDir(MARROWBY_UI_TEST_CONTENT);
  Resources::ClearCache();
  World world;
  RenderOptions options;
  options.headless = true;
  options.width = 108;
  options.height = 192;
  RenderSystem& render = AddRendering(world, options);
  EventSystem& ui = AddUi(world);
  EXPECT_EQ(ui.screenSize(), Vec2(108, 192)) << "the UI lays out on the renderer's screen";

  GameObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();  // 1080 x 1920 reference: a tenth here
  auto element = [&](const char* name, GameObject* parent, UiRect r, Color c) {
    GameObject* go = world.CreateObject(name, &parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta(r.size());
    rt->SetAnchoredPosition(r.min());
    go->AddComponent<Image>()->color = c;
    return go;
  };
  GameObject* back = element("back", canvas, {0, 0, 1080, 1920}, Color(1, 0, 0, 1));
  GameObject* view = element("view", back, {0, 0, 540, 960}, Color(0, 0, 1, 1));
  view->AddComponent<RectMask2D>();
  element("wide", view, {0, 0, 1080, 400}, Color(0, 1, 0, 1));  // cut at the view's right edge

  world.Step(1.0f / 60.0f);
  PicturePtr frame = render.CaptureFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(Near(At(*frame, 100, 150), Color(1, 0, 0)));  // the backdrop
  EXPECT_TRUE(Near(At(*frame, 20, 60), Color(0, 0, 1)));    // the view, above the green strip
  EXPECT_TRUE(Near(At(*frame, 20, 20), Color(0, 1, 0)));    // the strip inside the view
  EXPECT_TRUE(Near(At(*frame, 80, 20), Color(1, 0, 0)));    // the strip's clipped part shows the backdrop
}

}  // namespace
}  // namespace uitest
