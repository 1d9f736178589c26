// Camera maths: screen ↔ world, aspect from the screen, which camera is the main one.
#include "RenderTest.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"

namespace rendertest {
namespace {

using engine::Camera;
using engine::Vec3;

class CameraTest : public RenderTest {};

TEST_F(CameraTest, ScreenAndWorldMeetAtKnownPoints) {
  Rendering(540, 960);
  Camera* cam = MakeCamera(4.8f);  // 100 pixels per world unit on a 960-pixel-high screen
  struct Case {
    Vec3 screen, world;
  } cases[] = {
      {{270, 480, 0}, {0, 0, -10}},        // the centre of the screen is the camera's x, y
      {{0, 0, 0}, {-2.7f, -4.8f, -10}},    // bottom-left corner
      {{540, 960, 0}, {2.7f, 4.8f, -10}},  // top-right corner
      {{370, 580, 10}, {1, 1, 0}},         // z is the distance in front of the camera
  };
  for (const Case& c : cases) {
    Vec3 w = cam->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-4f);
    EXPECT_NEAR(w.y, c.world.y, 1e-4f);
    EXPECT_NEAR(w.z, c.world.z, 1e-4f);
  }
  EXPECT_NEAR(cam->PixelsPerUnit(), 100.0f, 1e-4f);
  EXPECT_NEAR(cam->aspect(), 0.5625f, 1e-5f);
}

TEST_F(CameraTest, RoundTripHoldsForMovedAndTurnedCameras) {
  Rendering(540, 960);
  Camera* cam = MakeCamera(9.6f);
  struct Pose {
    Vec3 position;
    float angle;
  } poses[] = {{{0, 0, -10}, 0}, {{3.5f, -2, -10}, 0}, {{-1, 7, -5}, 30}, {{2, 2, -10}, -90}};
  const Vec3 points[] = {{0, 0, 0}, {1.25f, -3.5f, 0}, {-5.4f, 9.6f, 0}, {100, -40, 0}};
  for (const Pose& pose : poses) {
    cam->transform().SetPosition(pose.position);
    cam->transform().SetEulerAngles({0, 0, pose.angle});
    for (const Vec3& p : points) {
      Vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
      EXPECT_NEAR(back.x, p.x, 1e-3f) << "angle " << pose.angle;
      EXPECT_NEAR(back.y, p.y, 1e-3f) << "angle " << pose.angle;
    }
  }
  // A camera turned by 90 degrees shows world +x going down the screen.
  cam->transform().SetPosition({0, 0, -10});
  cam->transform().SetEulerAngles({0, 0, 90});
  Vec3 s = cam->WorldToScreenPoint({1, 0, 0});
  EXPECT_NEAR(s.x, 270, 1e-3f);
  EXPECT_NEAR(s.y, 480 - 50, 1e-3f);
}

TEST_F(CameraTest, AspectFollowsTheScreen) {
  engine::RenderSystem& r = Rendering(540, 960);
  Camera* cam = MakeCamera(5);
  EXPECT_NEAR(cam->orthographicHalfWidth(), 5 * 540.0f / 960.0f, 1e-4f);
  r.SetHeadlessSize(960, 540);  // turned to landscape
  EXPECT_NEAR(cam->aspect(), 960.0f / 540.0f, 1e-5f);
  EXPECT_NEAR(cam->PixelsPerUnit(), 54.0f, 1e-4f);
  EXPECT_NEAR(cam->ScreenToWorldPoint({960, 540, 0}).x, 5 * 960.0f / 540.0f, 1e-3f);
  engine::RectF view = cam->WorldRect();
  EXPECT_NEAR(view.w, 2 * 5 * 960.0f / 540.0f, 1e-3f);
  EXPECT_NEAR(view.h, 10, 1e-4f);
  // Viewport points are fractions of that screen.
  Vec3 v = cam->WorldToViewportPoint({0, 2.5f, 0});
  EXPECT_NEAR(v.x, 0.5f, 1e-5f);
  EXPECT_NEAR(v.y, 0.75f, 1e-5f);
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirst) {
  Rendering();
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = MakeCamera(5, "Untagged");
  EXPECT_EQ(Camera::main(), first);
  Camera* tagged = MakeCamera(5, "MainCamera");
  EXPECT_EQ(Camera::main(), tagged);
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::main(), first);
  tagged->SetEnabled(true);
  tagged->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), first);
}

}  // namespace
}  // namespace rendertest
