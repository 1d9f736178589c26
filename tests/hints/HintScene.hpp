#pragma once
// A tiny game room for the hint tests: the fixture template "HintRoom" (camera, a rope, the
// hint's hand with its trail, and a canvas with the hint button, its no-advert notice and the
// attention hand) in a headless world with input and the UI event system. The advertising
// service is a fake the test drives: whether a rewarded video is ready, how many were asked
// for, and whether the one shown pays its reward.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Math.hpp"
#include "engine/core/World.hpp"
#include "game/ads/IAdsController.hpp"
#include "game/progress/LevelData.hpp"

namespace engine {
class InputSystem;
class SkeletonAnimation;
}  // namespace engine

namespace game {
class HintButton;
class HintPathFollower;
class PathDrawer;
class PathHintController;
}  // namespace game

namespace hinttest {

inline constexpr float kFrame = 1.0f / 60.0f;

class FakeAds final : public game::IAdsController {
 public:
  Observable::Subject<>& OnRewarededAdWatched() override { return watched_; }
  Observable::Subject<>& OnRewardedAdClosed() override { return closed_; }
  Observable::Subject<>& OnRewardedAdStarted() override { return started_; }
  Observable::Subject<>& OnInterstitialAdClosed() override { return interstitialClosed_; }
  bool InterstitialAdLoaded() const override { return false; }
  bool RewardedAdLoaded() const override { return rewardedReady; }
  void Initialize() override {}
  void Reconfigure(bool) override {}
  void ShowInterstitialAd() override {}
  void ShowRewardedAd() override { ++rewardedShown; }
  void ShowBannerAd() override {}
  void DissmisBannerAd() override {}
  std::string TypeName() const override { return "FakeAds"; }

  // The video shown runs to its end: the reward, then the close.
  void WatchToTheEnd() {
    watched_.Rise();
    closed_.Rise();
  }
  // The player closes the video early.
  void CloseEarly() { closed_.Rise(); }

  bool rewardedReady = true;
  int rewardedShown = 0;

 private:
  Observable::Subject<> watched_, closed_, started_, interstitialClosed_;
};

class HintRoom : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the room for a level run and runs its first frame; Close ends the run (the scene
  // goes, the level data stays).
  void Open();
  void Close();
  void Frames(int n = 1);
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  // A finger's tap on the middle of the hint button.
  void TapButton();

  bool ButtonShown() const;
  bool AttentionShown() const;
  engine::Vec2 HandPosition() const;
  bool HandVisible() const;

  // Whether a rewarded video is ready when the room opens.
  bool advertReady = true;
  game::LevelData level;
  FakeAds* ads = nullptr;

  std::unique_ptr<engine::World> world_;
  engine::InputSystem* input = nullptr;
  game::PathHintController* controller = nullptr;
  game::HintButton* button = nullptr;
  game::HintPathFollower* hand = nullptr;
  game::PathDrawer* rope = nullptr;
  engine::SkeletonAnimation* attention = nullptr;
};

}  // namespace hinttest
