// The ads controller: when an interstitial may interrupt the game, the announcement before
// it, and the rewarded-video contract its consumers follow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsTest.hpp"
#include "engine/core/GameObject.hpp"
#include "game/ads/AdsController.hpp"
#include "game/ads/MediationAdsController.hpp"
#include "game/audio/SoundsAudibility.hpp"
#include "game/ui/CanvasPanelAnimation.hpp"

namespace {

using game::AdsController;
using game::IAdMediationListener;
using game::MediationAdsController;

// Adds nothing of its own to the base fixture. The tests register handlers with themselves as
// owner, and the base clears the ads events in SetUp and TearDown, so a handler does not outlive
// its test.
class AdsControllerTest : public marrowby_test::AdsTest {};

struct RuleCase {
  int completed;  // finished level runs, this one included
  int restarts;   // presses of the restart control, this one included
  bool loaded;    // an interstitial is ready
  bool atLevelEnd;
  bool onRestart;
};

// Most rows hold the restart count at 3, a multiple of three, so the restart column there depends
// on the finished runs alone: with 5 runs a level end shows nothing (odd) but a restart may. The
// rows with 4 runs then vary the restarts, and {3, 6} shows that a third press is not enough
// before the fourth run.
TEST_F(AdsControllerTest, TheFrequencyRulesCountFinishedRunsAndRestarts) {
  const RuleCase cases[] = {
      // From the fourth finished run on, every second level end; every third restart press.
      {0, 3, true, false, false},
      {1, 3, true, false, false},
      {2, 3, true, false, false},
      {3, 3, true, false, false},
      {4, 3, true, true, true},
      {5, 3, true, false, true},
      {6, 3, true, true, true},
      {7, 3, true, false, true},
      {4, 4, true, true, false},
      {4, 5, true, true, false},
      {4, 6, true, true, true},
      {3, 4, true, false, false},
      {3, 5, true, false, false},
      {3, 6, true, false, false},
      // Nothing to show: never, whatever the counters.
      {0, 3, false, false, false},
      {3, 3, false, false, false},
      {4, 3, false, false, false},
      {5, 3, false, false, false},
      {6, 6, false, false, false},
      {7, 3, false, false, false},
  };
  // Without consent no interstitial counts as ready, so the rows with a loaded advert would fail
  // whatever their counters.
  StartAds();
  for (const RuleCase& c : cases) {
    // Cleared for each row, as a placement left from the row before would make a "nothing loaded"
    // row pass for loaded.
    Sdk().loaded.clear();
    if (c.loaded) Sdk().loaded.insert(MediationAdsController::interstitialPlacement);
    // The counters are written straight into the player record, so they stand for the state after
    // the run or the press was counted.
    Player().completedGamesNumber = c.completed;
    Player().restartsGamesCount = c.restarts;
    const std::string where = "n=" + std::to_string(c.completed) + " r=" + std::to_string(c.restarts) +
                              (c.loaded ? " loaded" : " nothing loaded");
    EXPECT_EQ(AdsController::CanAdBeShow(), c.atLevelEnd) << where;
    EXPECT_EQ(AdsController::CanRestartAdBeShow(), c.onRestart) << where;
  }
}

// Counters of 4 and 3 allow both kinds of advert in the table above, and the placement is loaded,
// so the missing consent is the one thing that holds them back.
TEST_F(AdsControllerTest, BeforeConsentNoInterstitialIsEverReady) {
  Sdk().loaded = {MediationAdsController::interstitialPlacement};
  Player().completedGamesNumber = 4;
  Player().restartsGamesCount = 3;
  EXPECT_FALSE(AdsController::CanAdBeShow());
  EXPECT_FALSE(AdsController::CanRestartAdBeShow());
}

TEST_F(AdsControllerTest, WithoutAnnouncementTheInterstitialIsAskedForInTheSameFrame) {
  StartAds();
  // An empty template means there is no panel to show, so nothing delays the advert.
  Ads().PreInterstitialAdTemplate = {};
  // Starts at -1 to tell a handler that did not run from one that ran before the service was
  // asked, which records 0.
  long showsAtOpen = -1;
  AdsController::OnInterstitialAdOpen.Add(
      this, [this, &showsAtOpen] { showsAtOpen = Sdk().Count("ShowPlacement FullscreenPlacement"); });
  // No frame is stepped between this call and the checks, which is what proves the same frame.
  Ads().ShowInterstitialAd();
  EXPECT_EQ(Sdk().Count("ShowPlacement FullscreenPlacement"), 1);
  EXPECT_EQ(showsAtOpen, 0) << "the open signal comes before the service is asked";
}

TEST_F(AdsControllerTest, TheAnnouncementShowsForOnePointSixFiveSecondsAndTheAdvertComesAtOnePointFive) {
  StartAds();
  ASSERT_EQ(Ads().PreInterstitialAdTemplate.name(), "PreInterstitialAd") << "the game's panel by default";
  int opened = 0;
  AdsController::OnInterstitialAdOpen.Add(this, [&opened] { ++opened; });
  Ads().ShowInterstitialAd();
  engine::GameObject* panel = world().Find("PreInterstitialAd(Clone)");
  ASSERT_NE(panel, nullptr);
  // The reference turns false once the panel is destroyed. The plain pointer would dangle then, so
  // the checks at the end go through the reference only.
  engine::Ref<engine::GameObject> copy(panel);
  ASSERT_NE(panel->GetComponent<game::CanvasPanelAnimation>(), nullptr);

  Advance(0.5);
  EXPECT_GT(panel->GetComponent<game::CanvasPanelAnimation>()->animationProgress(), 0.9f) << "faded in";
  Ads().ShowInterstitialAd();  // a second call while one is announced adds nothing
  Advance(0.95);               // 1.45 s
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(Sdk().Count("ShowPlacement FullscreenPlacement"), 0);
  Advance(0.05);  // 1.5 s
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(Sdk().Count("ShowPlacement FullscreenPlacement"), 1);
  Advance(0.1);  // 1.6 s
  EXPECT_TRUE(copy) << "the panel is still there";
  Advance(0.05);  // 1.65 s
  EXPECT_FALSE(copy) << "and gone at 1.65 s";
  // Long enough for a second announcement, had the repeated call queued one, to run out and ask
  // for its advert.
  Advance(2);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(Sdk().Count("ShowPlacement FullscreenPlacement"), 1);
}

// Each handler notes whether sounds are audible at the moment it runs. The sound is muted before
// each close, so a true entry means it came back before that handler was reached.
TEST_F(AdsControllerTest, TheSoundIsBackBeforeAnyLaterHandlerHearsOfAClose) {
  StartAds();
  std::vector<bool> audibleWhenHeard;
  AdsController::OnInterstitialAdClosed.Add(this, [&] { audibleWhenHeard.push_back(game::SoundsAudible()); });
  AdsController::OnRewardedAdClosed.Add(this, [&] { audibleWhenHeard.push_back(game::SoundsAudible()); });
  game::SetSoundsAudibility(false);
  ASSERT_FALSE(game::SoundsAudible());
  Deliver(&IAdMediationListener::OnResumeAfterAd, MediationAdsController::interstitialPlacement);
  // The first close has turned the sound on again; without muting it anew the second entry would
  // be true for the wrong reason.
  game::SetSoundsAudibility(false);
  Deliver(&IAdMediationListener::OnResumeAfterAd, MediationAdsController::rewardedPlacement);
  // Extra frames give a repeated delivery the chance to add a third entry and fail the comparison.
  world().StepFrames(3);
  EXPECT_EQ(audibleWhenHeard, (std::vector<bool>{true, true})) << "each close heard once, with the sound on";
}

// A consumer of the rewarded video as the hint button and the lose panel are: it listens while
// enabled, and in its handler first stops listening, then grants the reward.
class RewardConsumer : public engine::Component {
 public:
  int rewards = 0;
  void OnEnable() override {
    AdsController::OnRewardedAdWatched.Add(this, [this] {
      // Leaving the event before counting makes the handler good for one reward: the next one
      // finds no listener until the component is enabled again.
      AdsController::OnRewardedAdWatched.Remove(this);
      ++rewards;
    });
  }
  // Covers the consumer that is switched off with its request still open.
  void OnDisable() override { AdsController::OnRewardedAdWatched.Remove(this); }
};

// Both consumers listen to the same static event, so whether a reward reaches one depends on its
// being registered at that moment, not on who asked for the video.
TEST_F(AdsControllerTest, OnlyAConsumerStillOnScreenGetsTheReward) {
  StartAds();
  auto* left = world().CreateObject("Left")->AddComponent<RewardConsumer>();
  auto* waiting = world().CreateObject("Waiting")->AddComponent<RewardConsumer>();
  Ads().ShowRewardedAd();
  EXPECT_EQ(Sdk().Count("ShowPlacement RewardedVideoAd"), 1);
  // Deactivating the object takes its handler off through OnDisable, while the component itself
  // stays alive and its counter can still be read.
  left->gameObject().SetActive(false);  // the player left that screen before the reward came
  Deliver(&IAdMediationListener::OnUserEarnedIncentive, MediationAdsController::rewardedPlacement);
  EXPECT_EQ(left->rewards, 0);
  EXPECT_EQ(waiting->rewards, 1);
  // A second reward with no new request in between; the consumer took itself off the event at the
  // first.
  Deliver(&IAdMediationListener::OnUserEarnedIncentive, MediationAdsController::rewardedPlacement);
  EXPECT_EQ(waiting->rewards, 1) << "a consumer is rewarded once for its request";
}

// Consent is given here but no placement has an advert, which sets this apart from the test
// without consent.
TEST_F(AdsControllerTest, AShowWithNothingLoadedAsksNothingAndRaisesNothing) {
  StartAds({});
  // With the announcement switched off, a wrongly made request would come at once and not after
  // the test has ended.
  Ads().PreInterstitialAdTemplate = {};
  int closes = 0;
  // One counter serves the watched signal and both close signals, so zero at the end clears all
  // three. The open signal is not among them, and this test says nothing about it.
  AdsController::OnRewardedAdWatched.Add(this, [&closes] { ++closes; });
  AdsController::OnInterstitialAdClosed.Add(this, [&closes] { ++closes; });
  AdsController::OnRewardedAdClosed.Add(this, [&closes] { ++closes; });
  Ads().ShowInterstitialAd();
  Ads().ShowRewardedAd();
  world().StepFrames(5);
  EXPECT_EQ(Sdk().CountStartingWith("ShowPlacement"), 0);
  EXPECT_EQ(closes, 0);
}

}  // namespace
