// The mediated advertising service: starting the SDK with consent, its placements, what a
// show asks of it, and which of its callbacks become the game's signals.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AdsTest.hpp"
#include "ScriptedMediation.hpp"
#include "engine/core/GameObject.hpp"
#include "game/ads/AdMediationBinding.hpp"
#include "game/ads/MediationAdsController.hpp"

namespace {

using game::IAdMediationListener;
using game::MediationAdsController;
using marrowby_test::ScriptedMediation;

// Tests a MediationAdsController directly, on an object of its own and with its own scripted
// service. The base fixture's AdsController is not involved; a call to Ads() or the base's Sdk()
// would make a second, unrelated service.
class MediationTest : public marrowby_test::AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    auto sdk = std::make_unique<ScriptedMediation>();
    // Kept before the move, because the controller takes over the service and this pointer is the
    // test's only way back to it.
    sdk_ = sdk.get();
    controller_ = MediationAdsController::AddTo(*world().CreateObject("Ads"), std::move(sdk));
    // The order of the subjects fixes the order of the counters, and the expected vectors in the
    // tests below rely on it.
    for (auto* subject : {&controller_->OnRewarededAdWatched(), &controller_->OnRewardedAdClosed(),
                          &controller_->OnRewardedAdStarted(), &controller_->OnInterstitialAdClosed()}) {
      // The handler keeps an index and not a reference, as the push_back calls that follow may
      // move the vector's elements.
      const std::size_t slot = raised_.size();
      raised_.push_back(0);
      subject->Register([this, slot] { ++raised_[slot]; });
    }
  }
  ScriptedMediation& sdk() { return *sdk_; }
  // This test's own service, not the AdsController's.
  void Deliver(ScriptedMediation::Callback callback, const std::string& placement) {
    // Posting only queues the callback; it reaches the controller when the next frame ticks the
    // service, hence the step.
    sdk().Post(callback, placement);
    world().Step(1.0f / 60);
  }
  MediationAdsController& controller() { return *controller_; }
  // How often each subject was raised: watched, rewarded closed, started, interstitial closed.
  std::vector<int> Raised() const { return raised_; }

 private:
  // Not owned: the service was handed to the controller in SetUp.
  ScriptedMediation* sdk_ = nullptr;
  MediationAdsController* controller_ = nullptr;
  std::vector<int> raised_;
};

// The whole call log is compared, so the order counts as well as the content: the SDK starts
// first, each placement exists before its reload is switched on, and the banner is aligned in
// between.
TEST_F(MediationTest, InitializeStartsTheSdkWithConsentAndMakesThePlacementsOnce) {
  controller().Initialize();
  const std::vector<std::string> started = {
      "Initialize Ads",
      "CreatePlacement FullscreenPlacement Fullscreen",
      "StartAutomaticReload FullscreenPlacement",
      "CreatePlacement RewardedVideoAd RewardedVideo",
      "StartAutomaticReload RewardedVideoAd",
      "CreatePlacement BannerPlacement Banner320x53",
      "SetPlacementAlignment BannerPlacement BottomCenter",
      "StartAutomaticReload BannerPlacement",
  };
  EXPECT_EQ(sdk().calls, started);
  const game::MediationConfiguration& sent = sdk().lastConfiguration;
  EXPECT_TRUE(sent.consentRequired);
  EXPECT_EQ(sent.consent.type, game::ConsentType::Simple);
  EXPECT_EQ(sent.consent.nonIabConsent, game::NonIabConsentState::Obtained);
  // Both are switched off explicitly at the start; the next test shows that a reconfiguration
  // sends debugShake as true.
  EXPECT_FALSE(sent.useGeolocation);
  EXPECT_FALSE(sent.debugShake);
  EXPECT_EQ(controller().version(), "scripted 1.0");
  EXPECT_TRUE(Logged(engine::LogLevel::Info, {" version : scripted 1.0"}));

  controller().Initialize();  // consent still obtained: nothing to say
  EXPECT_EQ(sdk().calls, started);
}

// Once the SDK runs, a change of consent goes through Reconfigure. Initialize after a withdrawal
// therefore sends the new consent and does not start the SDK or make placements a second time.
TEST_F(MediationTest, ConsentWithheldAndGrantedAgainReconfiguresWithoutStartingAgain) {
  controller().Initialize();
  controller().Reconfigure(false);
  EXPECT_EQ(sdk().calls.back(), "Reconfigure Withheld");
  EXPECT_TRUE(sdk().lastConfiguration.debugShake) << "a reconfiguration sends the record's defaults";
  EXPECT_FALSE(sdk().lastConfiguration.useGeolocation);
  EXPECT_FALSE(controller().consentObtained());

  controller().Initialize();
  // The second call finds consent already obtained and sends nothing, which the count of one below
  // confirms.
  controller().Initialize();
  EXPECT_EQ(sdk().Count("Reconfigure Obtained"), 1);
  EXPECT_EQ(sdk().CountStartingWith("Initialize"), 1);
  // Three in all, one each for interstitial, rewarded video and banner, and all from the first
  // Initialize.
  EXPECT_EQ(sdk().CountStartingWith("CreatePlacement"), 3);
  EXPECT_TRUE(controller().consentObtained());
}

// The service has adverts for both placements, so only the missing start keeps them from counting
// as ready. Withholding consent this early is not passed on either.
TEST_F(MediationTest, BeforeInitializeNothingIsReadyAndNothingReachesTheSdk) {
  sdk().loaded = {"FullscreenPlacement", "RewardedVideoAd"};
  EXPECT_FALSE(controller().InterstitialAdLoaded());
  EXPECT_FALSE(controller().RewardedAdLoaded());
  controller().ShowInterstitialAd();
  controller().ShowRewardedAd();
  controller().ShowBannerAd();
  controller().DissmisBannerAd();
  controller().Reconfigure(false);
  EXPECT_TRUE(sdk().calls.empty());
}

// The interstitial and the rewarded video are checked for an advert first. The banner is not in
// the loaded set and is still passed on, so its show depends only on the SDK having started.
TEST_F(MediationTest, AShowAsksTheSdkOnlyForAPlacementWithAnAd) {
  controller().Initialize();
  // Drops the calls made while starting, so the log holds just what the shows ask for.
  sdk().calls.clear();
  controller().ShowInterstitialAd();
  controller().ShowRewardedAd();
  EXPECT_TRUE(sdk().calls.empty()) << "nothing loaded: nothing asked";
  sdk().loaded = {"FullscreenPlacement", "RewardedVideoAd"};
  EXPECT_TRUE(controller().InterstitialAdLoaded());
  EXPECT_TRUE(controller().RewardedAdLoaded());
  controller().ShowInterstitialAd();
  controller().ShowRewardedAd();
  controller().ShowBannerAd();
  controller().DissmisBannerAd();
  EXPECT_EQ(sdk().calls,
            (std::vector<std::string>{"ShowPlacement FullscreenPlacement", "ShowPlacement RewardedVideoAd",
                                      "ShowPlacement BannerPlacement", "RemovePlacementFromView BannerPlacement"}));
  // Frames pass so that a signal queued by a show would arrive. Signals come from the service's
  // callbacks, and none was posted here.
  world().StepFrames(3);
  EXPECT_EQ(Raised(), (std::vector<int>{0, 0, 0, 0})) << "a show raises nothing by itself";
}

// One callback posted with one placement name, and what it should lead to. The raised vector holds
// the increase caused by this callback alone, not a total.
struct CallbackCase {
  const char* what;
  ScriptedMediation::Callback callback;
  const char* placement;
  std::vector<int> raised;  // watched, rewarded closed, started, interstitial closed
  const char* logged;       // "" for no line
};

// Placement names must match exactly: another letter case or a trailing space raises nothing. The
// kind of callback matters too, since a reward named for the interstitial is logged but gives no
// signal.
TEST_F(MediationTest, EachCallbackIsLoggedAndOnlyTheRightNamesBecomeSignals) {
  const CallbackCase cases[] = {
      {"rewarded closes", &IAdMediationListener::OnResumeAfterAd, "RewardedVideoAd", {0, 1, 0, 0}, ""},
      {"interstitial closes", &IAdMediationListener::OnResumeAfterAd, "FullscreenPlacement", {0, 0, 0, 1}, ""},
      {"banner resumes", &IAdMediationListener::OnResumeAfterAd, "BannerPlacement", {0, 0, 0, 0}, ""},
      {"other case", &IAdMediationListener::OnResumeAfterAd, "fullscreenplacement", {0, 0, 0, 0}, ""},
      {"reward",
       &IAdMediationListener::OnUserEarnedIncentive,
       "RewardedVideoAd",
       {1, 0, 0, 0},
       "OnUserEarnedIncentive: RewardedVideoAd"},
      {"reward for the interstitial",
       &IAdMediationListener::OnUserEarnedIncentive,
       "FullscreenPlacement",
       {0, 0, 0, 0},
       "OnUserEarnedIncentive: FullscreenPlacement"},
      {"reward, name with a space",
       &IAdMediationListener::OnUserEarnedIncentive,
       "RewardedVideoAd ",
       {0, 0, 0, 0},
       "OnUserEarnedIncentive: RewardedVideoAd "},
      {"have ad", &IAdMediationListener::OnHaveAd, "BannerPlacement", {0, 0, 0, 0}, "onHaveAd event: BannerPlacement"},
      {"multi-size",
       &IAdMediationListener::OnHaveAdOnMultiSizeBanner,
       "BannerPlacement",
       {0, 0, 0, 0},
       "onHaveAdOnMultiSizeBanner event: BannerPlacement"},
      {"no ad", &IAdMediationListener::OnNoAd, "RewardedVideoAd", {0, 0, 0, 0}, "onNoAd event: RewardedVideoAd"},
      {"pause",
       &IAdMediationListener::OnPauseForAd,
       "FullscreenPlacement",
       {0, 0, 0, 0},
       "onPauseForAd event: FullscreenPlacement"},
      {"showing empty",
       &IAdMediationListener::OnShowingEmpty,
       "FullscreenPlacement",
       {0, 0, 0, 0},
       "onShowingEmpty event: FullscreenPlacement"},
      {"rules", &IAdMediationListener::OnObtainedAdRules, "true", {0, 0, 0, 0}, "onObtainedAdRules event: true"},
  };
  controller().Initialize();
  // The counters run on through all rows, so each row is judged by the difference from the row
  // before.
  std::vector<int> before = Raised();
  for (const CallbackCase& c : cases) {
    Deliver(c.callback, c.placement);
    // A callback left in the queue would raise its subject again in these frames and spoil the
    // difference.
    world().StepFrames(2);  // and nothing arrives twice
    std::vector<int> now = Raised();
    std::vector<int> delta(now.size());
    for (std::size_t i = 0; i < now.size(); ++i) delta[i] = now[i] - before[i];
    EXPECT_EQ(delta, c.raised) << c.what;
    if (*c.logged) {
      EXPECT_TRUE(Logged(engine::LogLevel::Info, {c.logged})) << c.what;
    }
    before = now;
  }
}

// At time scale 0 the game time of the frame is 0, so a tick of 0.25 can only come from the real
// frame time. One step must give exactly one tick.
TEST_F(MediationTest, TheBindingTicksTheSdkWithTheRealFrameTimeWhileTheGameIsPaused) {
  ASSERT_NE(controller().binding(), nullptr);
  EXPECT_EQ(&controller().binding()->gameObject(), &controller().gameObject()) << "added beside the controller";
  world().time().timeScale = 0;
  world().Step(0.25f);
  EXPECT_EQ(sdk().ticks, 1);
  EXPECT_FLOAT_EQ(sdk().lastTick, 0.25f);
}

// The scene keeps a single binding, so the service is not ticked twice per frame. The second
// controller shares it and adds none to its own object.
TEST_F(MediationTest, ASecondControllerUsesTheBindingAlreadyInTheScene) {
  auto* holder = world().CreateObject("Other");
  auto* other = MediationAdsController::AddTo(*holder, std::make_unique<ScriptedMediation>());
  EXPECT_EQ(other->binding(), controller().binding());
  EXPECT_EQ(holder->GetComponent<game::AdMediationBinding>(), nullptr);
  EXPECT_EQ(other->binding()->mediation(), &sdk()) << "the binding keeps the service it has";
}

// The controller is destroyed but its object stays, and so does the binding beside it. The binding
// must let go of the service, or later ticks would call back into a controller that is gone.
TEST_F(MediationTest, AControllerThatGoesEndsItsServiceSoNoCallbackReachesIt) {
  // Taken while the controller is alive, as it is the controller that leads to the binding; the
  // reference also tells later whether the binding survived.
  engine::Ref<game::AdMediationBinding> binding(controller().binding());
  controller().Initialize();
  world().Destroy(&controller());
  world().Step(1.0f / 60);
  ASSERT_TRUE(binding);
  EXPECT_EQ(binding->mediation(), nullptr);
  // The binding goes on running without a service, and these frames must pass without it trying to
  // tick one.
  world().StepFrames(2);
}

}  // namespace
