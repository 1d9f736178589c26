#pragma once
// A game world with the shipped content and the desktop test ad network, a listener that
// writes down every callback, and a clock the test turns: each frame steps the world and
// ticks the network with the same real seconds, as the game's main loop does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/platform/Log.hpp"
#include "game/ads/AdMediation.hpp"

namespace adstest {

inline constexpr const char* kInterstitial = "FullscreenPlacement";
inline constexpr const char* kRewarded = "RewardedVideoAd";
inline constexpr const char* kBanner = "BannerPlacement";

// Every callback as "Name:argument", in the order they came.
class Recorder final : public game::IAdMediationListener {
 public:
  std::vector<std::string> calls;
  void OnHaveAd(const std::string& p) override { calls.push_back("OnHaveAd:" + p); }
  void OnHaveAdOnMultiSizeBanner(const std::string& p) override { calls.push_back("OnHaveAdOnMultiSizeBanner:" + p); }
  void OnNoAd(const std::string& p) override { calls.push_back("OnNoAd:" + p); }
  void OnPauseForAd(const std::string& p) override { calls.push_back("OnPauseForAd:" + p); }
  void OnResumeAfterAd(const std::string& p) override { calls.push_back("OnResumeAfterAd:" + p); }
  void OnShowingEmpty(const std::string& p) override { calls.push_back("OnShowingEmpty:" + p); }
  void OnUserEarnedIncentive(const std::string& p) override { calls.push_back("OnUserEarnedIncentive:" + p); }
  void OnObtainedAdRules(const std::string& s) override { calls.push_back("OnObtainedAdRules:" + s); }
  int Count(std::string_view call) const;
};

class TestAdNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  engine::World& world() { return *world_; }
  // Makes the network from the settings as they stand, with the game's three placements.
  game::IAdMediation& Network();
  // Network(), then Initialize with consent obtained.
  game::IAdMediation& Started();
  // Started(), its adverts loaded, and the calls so far forgotten.
  void Loaded();
  // Shows a loaded advert and gives back its view (null, with a test failure, when none shows).
  template <class View>
  View* Show(const char* placement) {
    network->ShowPlacement(placement);
    View* view = world().FindObjectOfType<View>();
    EXPECT_NE(view, nullptr) << placement;
    return view;
  }
  // Frames of `dt` real seconds until `seconds` have passed.
  void Run(float seconds, float dt = 0.25f);
  void Frame(float dt = 0.25f);
  // Log lines at `atLeast` or above that hold `containing`.
  int Logged(std::string_view containing, engine::LogLevel atLeast = engine::LogLevel::Warning) const;

  Recorder listener;
  std::unique_ptr<game::IAdMediation> network;

 private:
  std::unique_ptr<engine::World> world_;
  std::vector<std::pair<engine::LogLevel, std::string>> log_;
};

}  // namespace adstest
