// Headless frames: they go to the null backend, which draws nothing and builds nothing, while a
// screenshot is still drawn by the picture backend; with drawEveryFrame every frame is drawn.
#include "RenderTest.hpp"
#include "engine/render/RenderBackend.hpp"

namespace rendertest {
namespace {

class HeadlessFrameTest : public RenderTest {
 protected:
  // An overlay that counts how often the frame is built.
  void CountBuilds(engine::RenderSystem& r) {
    r.AddOverlay([this](engine::DrawList& dl) {
      ++builds;
      dl.FillRect(engine::RectF{0, 0, 10, 10}, engine::Color::White());
    });
  }
  int builds = 0;
};

TEST_F(HeadlessFrameTest, FramesGoToTheNullBackendAndScreenshotsToThePictureBackend) {
  engine::RenderSystem& r = Rendering(540, 960);
  ASSERT_TRUE(Spawn("ProbeScene"));
  CountBuilds(r);
  world.StepFrames(3);
  const auto* null = dynamic_cast<const engine::NullRenderBackend*>(r.frameBackend());
  ASSERT_NE(null, nullptr);
  EXPECT_EQ(null->frames(), 3u);
  EXPECT_EQ(null->lastListCount(), 0u);  // no draw lists were built for it
  EXPECT_EQ(builds, 0);
  EXPECT_EQ(r.stats().framesDrawn, 0u);

  engine::PicturePtr shot = r.CaptureFrame();
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 540);
  EXPECT_EQ(builds, 1);
  world.Step(1.0f / 60);
  EXPECT_EQ(r.frameBackend(), null);  // a screenshot does not change where frames go
  EXPECT_EQ(null->frames(), 4u);
  EXPECT_EQ(builds, 1);

  r.SetHeadlessSize(300, 200);
  EXPECT_EQ(null->pixelWidth(), 300);
  EXPECT_EQ(null->pixelHeight(), 200);
  EXPECT_EQ(r.CaptureFrame()->width(), 300);
}

TEST_F(HeadlessFrameTest, DrawEveryFrameDrawsWithThePictureBackend) {
  engine::RenderOptions o;
  o.headless = true;
  o.drawEveryFrame = true;
  engine::RenderSystem& r = engine::AddRendering(world, o);
  ASSERT_TRUE(Spawn("ProbeScene"));
  CountBuilds(r);
  world.StepFrames(2);
  ASSERT_NE(r.frameBackend(), nullptr);
  EXPECT_EQ(dynamic_cast<const engine::NullRenderBackend*>(r.frameBackend()), nullptr);
  EXPECT_TRUE(r.frameBackend()->draws());
  EXPECT_EQ(r.stats().framesDrawn, 2u);
  EXPECT_EQ(builds, 2);
}

}  // namespace
}  // namespace rendertest
