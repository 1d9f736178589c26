// The test adverts as a player sees them, drawn headless at a phone's 540 x 960 and a wide
// 960 x 540 window. The pictures are written to the build's tests/ads/testnetwork/pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "TestAdNetworkFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Ui.hpp"

namespace adstest {
namespace {

struct Window {
  int width, height;
};

class AdPictures : public TestAdNetworkTest, public ::testing::WithParamInterface<Window> {
 protected:
  void SetUp() override {
    TestAdNetworkTest::SetUp();
    render_ = world().GetSubsystem<engine::RenderSystem>();
    ASSERT_NE(render_, nullptr);
    render_->SetHeadlessSize(GetParam().width, GetParam().height);
    std::filesystem::create_directories(MARROWBY_AD_PICTURES_DIR);
    // The game behind: the rooftop sky over the whole screen.
    engine::GameObject* back = world().CreateObject("GameBehind");
    back->AddComponent<engine::Canvas>()->sortingOrder = -100;
    engine::GameObject* sky = world().CreateObject("Sky", &back->transform());
    auto* rect = sky->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    sky->AddComponent<engine::Image>()->sprite = engine::SpriteRef("background_sky");
    Started();
    Run(3);
  }

  // Writes the screen as "<name>-<w>x<h>.png" and gives back the frame.
  engine::PicturePtr Picture(const std::string& name) {
    const std::string file = std::string(MARROWBY_AD_PICTURES_DIR) + "/" + name + "-" +
                             std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + ".png";
    EXPECT_TRUE(render_->SaveScreenshot(file)) << file;
    return render_->CaptureFrame();
  }
  // The colour of screen pixel (x, y), origin bottom-left.
  static engine::Color At(const engine::Picture& frame, int x, int y) {
    return frame.PixelAt(x, frame.height() - 1 - y);
  }
  static bool Near(engine::Color a, engine::Color b) {
    return std::fabs(a.r - b.r) < 0.03f && std::fabs(a.g - b.g) < 0.03f && std::fabs(a.b - b.b) < 0.03f;
  }
  // Writes the picture and checks that the full-screen advert's backdrop, #2c2946, reaches the
  // screen's edges: nothing of the game shows through.
  void Covered(const std::string& name) {
    engine::PicturePtr frame = Picture(name);
    ASSERT_NE(frame, nullptr);
    const engine::Color backdrop(0x2c / 255.0f, 0x29 / 255.0f, 0x46 / 255.0f, 1);
    const int w = frame->width(), h = frame->height();
    EXPECT_TRUE(Near(At(*frame, 2, h / 3), backdrop)) << name;
    EXPECT_TRUE(Near(At(*frame, w - 3, h / 3), backdrop)) << name;
    EXPECT_TRUE(Near(At(*frame, 2, h - 120 * h / 1920 - 30), backdrop)) << name;
  }

  engine::RenderSystem* render_ = nullptr;
};

TEST_P(AdPictures, Interstitial) {
  network->ShowPlacement(kInterstitial);
  Frame();
  Covered("interstitial-before-close");
  Run(2);
  Covered("interstitial");
}

TEST_P(AdPictures, RewardedVideo) {
  network->ShowPlacement(kRewarded);
  Run(2);
  Covered("rewarded-playing");
  Run(3);
  Covered("rewarded-earned");
}

TEST_P(AdPictures, Banner) {
  network->ShowPlacement(kBanner);
  Frame();
  engine::PicturePtr frame = Picture("banner");
  ASSERT_NE(frame, nullptr);
  // The sky shows above the banner; the strip's cream sits at the bottom centre.
  const engine::Color cream(0xff / 255.0f, 0xf4 / 255.0f, 0xdc / 255.0f, 1);
  EXPECT_FALSE(Near(At(*frame, GetParam().width / 2, GetParam().height / 2), cream));
  EXPECT_TRUE(Near(At(*frame, GetParam().width / 2 - 140, 50), cream));
}

INSTANTIATE_TEST_SUITE_P(TestAdNetwork, AdPictures, ::testing::Values(Window{540, 960}, Window{960, 540}),
                         [](const ::testing::TestParamInfo<Window>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace adstest
