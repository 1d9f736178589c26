// The background covering the view and a UI label staying over its world point, for windows
// of the reference 9:16 and wider or narrower.
#include <gtest/gtest.h>

#include <cmath>

#include "FinishScene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ui/ScreenFit.hpp"

namespace finishtest {
namespace {

using engine::Vec2;

struct Window {
  int width, height;
};
// Width over height is 0.5625 for the reference, 0.75 and 1.78 for the wider windows and 0.45 for
// the narrower one, so both the width and the height get to decide the fit.
const Window kWindows[] = {{540, 960}, {720, 960}, {540, 1200}, {960, 540}};

class ScreenFit : public FinishScene, public ::testing::WithParamInterface<Window> {
 protected:
  // A camera at (3, -2) showing 20 units of height, as the level's camera does at 35.56.
  engine::Camera& View() {
    engine::RenderOptions options;
    options.headless = true;
    options.width = GetParam().width;
    options.height = GetParam().height;
    engine::AddRendering(world(), options);
    engine::GameObject* view = world().CreateObject("Camera");
    view->transform().SetPosition({3, -2, -10});
    auto* camera = view->AddComponent<engine::Camera>();
    // This is half the shown height, so 20 units in all; a 540x960 window then gets 48 pixels a
    // unit and 11.25 units of width.
    camera->orthographicSize = 10;
    return *camera;
  }
};

TEST_P(ScreenFit, TheBackgroundCoversTheWholeViewAndStaysCentredOnIt) {
  engine::Camera& camera = View();
  engine::GameObject* background = world().CreateObject("Background");
  // Placed off the camera's centre at (3, -2), so the view is covered only if CameraCover moves
  // the background as well as scaling it.
  background->transform().SetPosition({0, 0, 5});
  auto* sprite = background->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = engine::SpriteRef("part_a");
  sprite->drawMode = engine::SpriteDrawMode::Sliced;
  sprite->size = {9, 16};  // a 9:16 picture
  background->AddComponent<game::CameraCover>();
  Step(1);

  const engine::RectF shown = camera.WorldRect();
  const engine::RectF drawn = sprite->Bounds();
  // The four edges must lie on or outside the view's. At 960x540 the view is 35.56 by 20, so the 9
  // by 16 picture grows about 3.95 times to 35.56 by 63.2, and its top and bottom overhang.
  EXPECT_LE(drawn.x, shown.x + 1e-3f);
  EXPECT_LE(drawn.y, shown.y + 1e-3f);
  EXPECT_GE(drawn.xMax(), shown.xMax() - 1e-3f);
  EXPECT_GE(drawn.yMax(), shown.yMax() - 1e-3f);
  // Covering, not stretching: one side fits exactly, the picture keeps its shape.
  EXPECT_TRUE(std::abs(drawn.w - shown.w) < 1e-3f || std::abs(drawn.h - shown.h) < 1e-3f);
  EXPECT_NEAR(drawn.w / drawn.h, 9.0f / 16.0f, 1e-4f);
  EXPECT_EQ(background->transform().position().z, 5.0f) << "it stays at its depth";
}

TEST_P(ScreenFit, AWorldAnchoredLabelSitsOnItsPointAtTheWorldsScale) {
  engine::Camera& camera = View();
  engine::GameObject* platform = world().CreateObject("Platform");
  platform->transform().SetPosition({-1, 4});
  engine::GameObject* canvasObject = world().CreateObject("Counter");
  canvasObject->AddComponent<engine::Canvas>();
  auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
  scaler->referenceResolution = {1080, 1920};
  scaler->matchWidthOrHeight = 0.5f;
  engine::GameObject* label = world().CreateObject("Count", &canvasObject->transform());
  auto* rect = label->AddComponent<engine::RectTransform>();
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetSizeDelta({220, 80});
  auto* anchor = label->AddComponent<game::WorldAnchor>();
  anchor->target = &platform->transform();
  anchor->offset = {0.5f, -0.75f};
  // 54 is 1920 / 35.56, the reference height over the units the level's camera shows. Here 20
  // units are shown, so at 540x960, where the scale factor is 0.5, the label's own scale has to be
  // 48 / (54 * 0.5), about 1.78.
  anchor->canvasUnitsPerWorldUnit = 54;
  Step(1);

  auto* canvas = canvasObject->GetComponent<engine::Canvas>();
  // With its anchors at the middle, the label's position counts from the canvas centre; adding
  // half the canvas and scaling gives pixels. At 540x960 the point lies (-3.5, 5.25) units from
  // the camera, which is (-168, 252) pixels from the centre, so both sides come to (102, 732).
  const Vec2 screen = (canvas->canvasSize() * 0.5f + rect->anchoredPosition()) * canvas->scaleFactor();
  const engine::Vec3 expected = camera.WorldToScreenPoint({-0.5f, 3.25f, 0});
  EXPECT_NEAR(screen.x, expected.x, 0.01f);
  EXPECT_NEAR(screen.y, expected.y, 0.01f);
  // 54 canvas units of the label are one world unit on the screen.
  EXPECT_NEAR(54 * canvas->scaleFactor() * label->transform().localScale().x, camera.PixelsPerUnit(), 0.01f);

  platform->transform().SetPosition({2, 0});
  Step(1);
  const Vec2 moved = (canvas->canvasSize() * 0.5f + rect->anchoredPosition()) * canvas->scaleFactor();
  EXPECT_NEAR(moved.x, camera.WorldToScreenPoint({2.5f, -0.75f, 0}).x, 0.01f) << "it follows its point";
}

// Test names may hold only letters, digits and underscores and must be unique, hence names such as
// 540x960.
INSTANTIATE_TEST_SUITE_P(Windows, ScreenFit, ::testing::ValuesIn(kWindows), [](const auto& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});

}  // namespace
}  // namespace finishtest
