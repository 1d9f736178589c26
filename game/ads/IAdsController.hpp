#pragma once
// What the game asks of an advertising service: four signals, whether an interstitial or
// a rewarded video is ready, and the calls that start the service and show the adverts.
// AdsController holds one of these; the game never talks to an implementation directly.
#include <string>

#include "game/services/Subject.hpp"

namespace game {

class IAdsController {
 public:
  virtual ~IAdsController() = default;

  // The player has earned the reward of a rewarded video.
  virtual Observable::Subject<>& OnRewarededAdWatched() = 0;
  // A rewarded video has closed and the game goes on.
  virtual Observable::Subject<>& OnRewardedAdClosed() = 0;
  // A rewarded video has started (no service of ours raises it).
  virtual Observable::Subject<>& OnRewardedAdStarted() = 0;
  // An interstitial has closed and the game goes on.
  virtual Observable::Subject<>& OnInterstitialAdClosed() = 0;
  virtual bool InterstitialAdLoaded() const = 0;
  virtual bool RewardedAdLoaded() const = 0;

  // Starts the service with consent granted; later calls grant consent again if it was withheld.
  virtual void Initialize() = 0;
  // Consent obtained (true) or withheld (false) from now on.
  virtual void Reconfigure(bool status) = 0;
  virtual void ShowInterstitialAd() = 0;
  virtual void ShowRewardedAd() = 0;
  virtual void ShowBannerAd() = 0;
  virtual void DissmisBannerAd() = 0;

  // The class name, for the log.
  virtual std::string TypeName() const = 0;
};

// Shows nothing and raises nothing: the game with adverts switched off.
class NullAdsController final : public IAdsController {
 public:
  Observable::Subject<>& OnRewarededAdWatched() override { return watched_; }
  Observable::Subject<>& OnRewardedAdClosed() override { return rewardedClosed_; }
  Observable::Subject<>& OnRewardedAdStarted() override { return started_; }
  Observable::Subject<>& OnInterstitialAdClosed() override { return interstitialClosed_; }
  bool InterstitialAdLoaded() const override { return false; }
  bool RewardedAdLoaded() const override { return false; }
  void Initialize() override {}
  void Reconfigure(bool) override {}
  void ShowInterstitialAd() override {}
  void ShowRewardedAd() override {}
  void ShowBannerAd() override {}
  void DissmisBannerAd() override {}
  std::string TypeName() const override { return "NullAdsController"; }

 private:
  Observable::Subject<> watched_, rewardedClosed_, started_, interstitialClosed_;
};

}  // namespace game
