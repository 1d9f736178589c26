#pragma once
// The advertising service of the hint tests, driven by the test: whether a rewarded video is
// ready, how many were asked for, and whether the one shown pays its reward.
#include <string>

#include "game/ads/IAdsController.hpp"

namespace hinttest {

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

}  // namespace hinttest
