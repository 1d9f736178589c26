#pragma once
// The game's one door to advertising. It owns the advertising service in use, passes its
// signals on as game-wide events, decides when an interstitial may interrupt the game
// (the frequency rules below), and shows a short announcement panel before one.
//
// Rewarded videos: a consumer (the hint button, the lose panel's skip, a world unlock)
// adds its handler to OnRewardedAdWatched with itself as owner, calls ShowRewardedAd(), and
// in the handler first removes itself, then grants the reward. It also removes its handler
// when it is disabled, so a reward that arrives after it left the screen grants nothing.
//
// Frequency rules, with n finished level runs and r presses of the in-level restart (both
// counted in the player record and saved before the rules are asked):
//   at a level end: an interstitial is ready, n >= ShowAdsAfter (4), and (n - 4) % 2 == 0;
//   on a restart:   an interstitial is ready, n >= 4, and r % RestartAdsFrequency (3) == 0.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.hpp"
#include "engine/core/Resources.hpp"
#include "game/ads/IAdsController.hpp"
#include "game/services/Singleton.hpp"

namespace game {

class AdsController : public Singleton<AdsController> {
 public:
  // The panel shown for a moment before an interstitial (a CanvasPanelAnimation at its root);
  // none: the interstitial is asked for at once. A controller made on first use announces
  // with the game's own panel.
  static constexpr const char* kDefaultPreInterstitialAdTemplate = "PreInterstitialAd";
  engine::TemplateRef PreInterstitialAdTemplate{std::string(kDefaultPreInterstitialAdTemplate)};
  // Seconds from the start of the announcement panel to the interstitial.
  static constexpr float AD_DELAY = 1.5f;

  // Game-wide, for the whole run of the game; handlers run in the order they were added.
  static inline engine::Event<> OnRewardedAdWatched;
  static inline engine::Event<> OnRewardedAdClosed;
  static inline engine::Event<> OnRewardedAdStarted;
  static inline engine::Event<> OnInterstitialAdClosed;
  // The game is about to ask the service for an interstitial.
  static inline engine::Event<> OnInterstitialAdOpen;

  // Makes the service this controller uses when it is created, on its own object (a
  // component implementing IAdsController) or as a plain object it then owns; a factory that
  // makes none leaves the controller with NullAdsController. Tests set their own. Unset: the
  // service of the settings (MakeAdsImplementation in game/ads/AdsNetwork.hpp).
  using ImplementationFactory =
      std::function<IAdsController*(engine::GameObject& holder, std::unique_ptr<IAdsController>& owned)>;
  static inline ImplementationFactory MakeImplementation;

  void Awake() override;
  void OnDestroy() override;

  bool RewardedAdLoaded() const;
  bool InterstitialAdLoaded() const;
  static bool CanAdBeShow();
  static bool CanRestartAdBeShow();

  // Starts the service with consent (the consent flow calls it whenever consent counts).
  void InitializeAds();
  void Reconfigure(bool state);
  void ShowInterstitialAd();
  void ShowRewardedAd();
  void ShowBannerAd();
  void DissmisBannerAd();

  IAdsController* implementation() const { return adsController; }

 private:
  void ShowInterstitialPlacement();
  void RewardedAdWatched();
  void RewardedAdClosed();
  void RewardedAdStarted();
  void InterstitialAdClosed();
  static void ResumeAudio();

  IAdsController* adsController = nullptr;
  std::unique_ptr<IAdsController> ownedController_;
};

}  // namespace game
