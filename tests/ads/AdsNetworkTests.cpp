// Which advertising service the settings choose, and the developer's fake-reward key.
#include <gtest/gtest.h>

#include "AdsTest.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Settings.hpp"
#include "game/ads/AdsController.hpp"
#include "game/ads/AdsNetwork.hpp"
#include "game/ads/TestRewardedAdEventRaiser.hpp"
#include "game/ads/testnetwork/TestAdNetwork.hpp"

namespace {

using game::AdsController;
using game::AdsNetwork;

// Runs the game's own choice of service in place of the scripted one. The assignment has to follow
// the base SetUp, which installs the scripted factory, and come before the first Ads() call, which
// makes the controller. The scripted service is not created here, so Sdk() must not be used in
// these tests.
class AdsNetworkTest : public marrowby_test::AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    game::DefineSettings();
    AdsController::MakeImplementation = game::MakeAdsImplementation;
  }
};

TEST_F(AdsNetworkTest, TheSettingNamesTestOrNoneExactly) {
  EXPECT_EQ(*game::ParseAdsNetwork("test"), AdsNetwork::Test);
  EXPECT_EQ(*game::ParseAdsNetwork("none"), AdsNetwork::None);
  // Other letter case and a leading space are refused too: the text is neither trimmed nor folded
  // before it is compared.
  for (const char* bad : {"", "Test", "NONE", " none", "admob"}) {
    engine::Result<AdsNetwork> parsed = game::ParseAdsNetwork(bad);
    ASSERT_FALSE(parsed) << bad;
    EXPECT_NE(parsed.error().find("is not an advertising service of the game (test or none)"), std::string::npos);
  }
  EXPECT_EQ(engine::Settings::Get(game::kAdsNetworkSetting), "test") << "the default";
}

TEST_F(AdsNetworkTest, ABadValueIsReportedOnceAndTheTestNetworkUsed) {
  engine::Settings::Set(game::kAdsNetworkSetting, "house-ads-only");
  // Asked twice on purpose: both calls must fall back to the test network, yet the log may hold a
  // single warning.
  EXPECT_EQ(game::ChosenAdsNetwork(), AdsNetwork::Test);
  EXPECT_EQ(game::ChosenAdsNetwork(), AdsNetwork::Test);
  EXPECT_TRUE(
      Logged(engine::LogLevel::Warning,
             {"Setting \"ads.network\": \"house-ads-only\" is not an advertising service", "test network is used"}));
  EXPECT_EQ(CountLogged(engine::LogLevel::Warning), 1);
}

TEST_F(AdsNetworkTest, NoneMeansNoAdverts) {
  engine::Settings::Set(game::kAdsNetworkSetting, "none");
  EXPECT_EQ(Ads().implementation()->TypeName(), "NullAdsController");
  // The fake-reward key belongs to the test network, so it must be absent here as well.
  EXPECT_EQ(Ads().gameObject().GetComponent<game::TestRewardedAdEventRaiser>(), nullptr);
}

// The test network may or may not be available, so the test first asks for one itself and then
// expects the matching outcome. Either way a controller exists and the game can go on.
TEST_F(AdsNetworkTest, TheTestNetworkComesWithTheFakeRewardKeyOrTheGameGoesOnWithoutAdverts) {
  const bool networkBuilt = game::MakeTestAdNetwork() != nullptr;
  if (networkBuilt) {
    EXPECT_EQ(Ads().implementation()->TypeName(), "MediationAdsController");
    EXPECT_NE(Ads().gameObject().GetComponent<game::TestRewardedAdEventRaiser>(), nullptr);
  } else {
    EXPECT_EQ(Ads().implementation()->TypeName(), "NullAdsController");
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, {"test ad network is not available"}));
  }
}

TEST_F(AdsNetworkTest, KeyVCountsAsAWatchedRewardedAdvertOncePerPress) {
  auto* holder = world().CreateObject("Raiser");
  holder->AddComponent<game::TestRewardedAdEventRaiser>();
  int rewards = 0;
  AdsController::OnRewardedAdWatched.Add(this, [&rewards] { ++rewards; });
  // The raiser gets one frame to run before its scene is looked at.
  world().Step(1.0f / 60);
  EXPECT_TRUE(holder->scene()->survivesLoads());
  auto* input = engine::Input::System();
  ASSERT_NE(input, nullptr);
  input->Push(engine::InputEvent::KeyDown(engine::Key::V));
  // V stays down for all three frames and still gives one reward, so the press counts and not the
  // held key.
  world().StepFrames(3);
  EXPECT_EQ(rewards, 1);
  // Neither the release of V nor another key may add a reward.
  input->Push(engine::InputEvent::KeyUp(engine::Key::V));
  input->Push(engine::InputEvent::KeyDown(engine::Key::B));
  world().StepFrames(3);
  EXPECT_EQ(rewards, 1);
}

}  // namespace
