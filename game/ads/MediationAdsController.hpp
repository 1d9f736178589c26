#pragma once
// The advertising service over an ad-mediation SDK (IAdMediation): it starts the SDK with
// the player's consent, keeps three named placements loaded (the interstitial, the rewarded
// video and the bottom banner), shows them on request, and turns the SDK's callbacks into
// the four signals of IAdsController.
//
// Until Initialize() it does nothing: no ad counts as ready and no call reaches the SDK.
// Consent: Initialize() starts the SDK with consent obtained; Reconfigure(false) withholds
// it; a later Initialize() or Reconfigure(true) grants it again without starting anew.
#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/ads/AdMediation.hpp"
#include "game/ads/IAdsController.hpp"

namespace game {

class AdMediationBinding;

class MediationAdsController : public engine::Component, public IAdsController, public IAdMediationListener {
 public:
  static constexpr const char* interstitialPlacement = "FullscreenPlacement";
  static constexpr const char* rewardedPlacement = "RewardedVideoAd";
  static constexpr const char* bannerPlacement = "BannerPlacement";

  // Adds the controller to `holder` and gives its binding `mediation` (a binding found in the
  // loaded scenes that already has a service keeps its own).
  static MediationAdsController* AddTo(engine::GameObject& holder, std::unique_ptr<IAdMediation> mediation);

  void Awake() override;
  void OnDestroy() override;

  // IAdsController
  Observable::Subject<>& OnRewarededAdWatched() override { return watched_; }
  Observable::Subject<>& OnRewardedAdClosed() override { return rewardedClosed_; }
  Observable::Subject<>& OnRewardedAdStarted() override { return started_; }
  Observable::Subject<>& OnInterstitialAdClosed() override { return interstitialClosed_; }
  bool InterstitialAdLoaded() const override;
  bool RewardedAdLoaded() const override;
  void Initialize() override;
  void Reconfigure(bool status) override;
  void ShowInterstitialAd() override;
  void ShowRewardedAd() override;
  void ShowBannerAd() override;
  void DissmisBannerAd() override;
  std::string TypeName() const override { return "MediationAdsController"; }

  // IAdMediationListener: the SDK's callbacks, each with the placement's name.
  void OnHaveAd(const std::string& placementName) override;
  void OnHaveAdOnMultiSizeBanner(const std::string& placementName) override;
  void OnNoAd(const std::string& placementName) override;
  void OnPauseForAd(const std::string& placementName) override;
  void OnResumeAfterAd(const std::string& placementName) override;
  void OnShowingEmpty(const std::string& placementName) override;
  void OnUserEarnedIncentive(const std::string& placementName) override;
  void OnObtainedAdRules(const std::string& fromTheServer) override;

  AdMediationBinding* binding() const { return binding_.get(); }
  const std::string& version() const { return version_; }
  bool initialized() const { return initialized_; }
  bool consentObtained() const { return consentObtained_; }

 private:
  // The SDK once this controller has started it; null before.
  IAdMediation* StartedSdk() const;
  IAdMediation* Sdk() const;
  void CreatePlacements(IAdMediation& sdk);

  Observable::Subject<> watched_, rewardedClosed_, started_, interstitialClosed_;
  engine::Ref<AdMediationBinding> binding_;
  std::string version_;
  bool placementsCreated_ = false;
  bool initialized_ = false;
  bool consentObtained_ = false;
};

}  // namespace game
