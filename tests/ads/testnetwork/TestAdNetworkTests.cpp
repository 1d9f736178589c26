// The desktop test ad network as the game's ads controller meets it: its start-up and loads
// take their time, it sometimes has nothing, it fails on purpose when told to, and its adverts
// cover and pause the game, pay the reward only when watched to the end, and close once.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "TestAdNetworkFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Random.hpp"
#include "engine/platform/Settings.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Ui.hpp"
#include "game/ads/testnetwork/TestAdSettings.hpp"
#include "game/ads/testnetwork/TestBannerView.hpp"
#include "game/ads/testnetwork/TestInterstitialView.hpp"
#include "game/ads/testnetwork/TestRewardedVideoView.hpp"
#include "game/audio/SoundsAudibility.hpp"

namespace adstest {
namespace {

using Calls = std::vector<std::string>;

// A test name made of the letters and digits of `text`.
std::string Name(std::string_view text) {
  std::string name;
  // GoogleTest takes only letters, digits and underscores in a parameter's name, so "no-fill"
  // becomes "nofill".
  for (char c : text)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) name += c;
  return name;
}

TEST_F(TestAdNetworkTest, NothingLoadsBeforeInitializeThenStartUpAndLoadsTakeTheirTime) {
  Network();
  Run(30);
  EXPECT_TRUE(listener.calls.empty());
  EXPECT_FALSE(network->HasAd(kInterstitial));

  network->Initialize("AdsController", {}, &listener);
  EXPECT_TRUE(listener.calls.empty()) << "nothing is said from inside a call";
  // Frames are 0.25 s, which a float holds exactly, so a time limit can be checked one frame
  // before it and on it. Three frames here reach 0.75 s; the Frame() below is the fourth and
  // completes the 1 s start.
  Run(0.75f);
  EXPECT_TRUE(listener.calls.empty()) << "the start takes 1 s";
  Frame();
  EXPECT_EQ(listener.calls, Calls{"OnObtainedAdRules:false"});

  // The loads begin once the start is done. Seven frames leave them at 1.75 s and the eighth
  // completes 2 s, which is 3 s after Initialize. That sum is why other tests call Run(3) to have
  // adverts loaded.
  Run(1.75f);
  EXPECT_FALSE(network->HasAd(kInterstitial)) << "a load takes 2 s";
  EXPECT_FALSE(network->HasAd(kRewarded));
  Frame();
  EXPECT_EQ(listener.calls, (Calls{"OnObtainedAdRules:false", "OnHaveAd:FullscreenPlacement",
                                   "OnHaveAd:RewardedVideoAd", "OnHaveAd:BannerPlacement"}));
  EXPECT_TRUE(network->HasAd(kInterstitial));
  EXPECT_TRUE(network->HasAd(kRewarded));
  EXPECT_TRUE(network->HasAd(kBanner));

  // The count of four is one rules callback and one OnHaveAd for each of the three placements; a
  // restart or a needless reload would add to it.
  network->Initialize("AdsController", {}, &listener);
  Run(30);
  EXPECT_EQ(listener.calls.size(), 4u) << "a loaded advert stays loaded, and a second start starts nothing";
}

// One way to make every load come back empty: the failure and fill rate as settings text, and
// whether the log should then hold "failed to load" warnings.
struct Emptiness {
  const char* failure;
  const char* fillRate;
  bool warns;
};

// Adds GetParam() to the shared fixture, so the parameterised tests keep the same world, listener
// and clock.
class NoAdverts : public TestAdNetworkTest, public ::testing::WithParamInterface<Emptiness> {};

TEST_P(NoAdverts, EveryLoadSaysNoAdAndIsTriedAgainLater) {
  // Both settings go in before Started(), because the network is made from the settings as they
  // stand at that moment.
  engine::Settings::Set(game::kTestAdFailure, GetParam().failure);
  engine::Settings::Set(game::kTestAdFillRate, GetParam().fillRate);
  Started();
  Run(3);
  EXPECT_EQ(listener.calls, (Calls{"OnObtainedAdRules:false", "OnNoAd:FullscreenPlacement", "OnNoAd:RewardedVideoAd",
                                   "OnNoAd:BannerPlacement"}));
  EXPECT_FALSE(network->HasAd(kInterstitial));
  EXPECT_FALSE(network->HasAd(kRewarded));
  // The first answers came at 3 s. This run stops at 12.75 s, still with one answer, and the next
  // frame reaches 13 s, where the second is expected: 10 s from answer to answer.
  Run(9.75f);
  EXPECT_EQ(listener.Count("OnNoAd:FullscreenPlacement"), 1) << "the next try comes 10 s after a failed one";
  Frame();
  EXPECT_EQ(listener.Count("OnNoAd:FullscreenPlacement"), 2);
  EXPECT_EQ(listener.Count("OnNoAd:BannerPlacement"), 2);
  // Logged() counts warnings and above by default. Having no advert to offer is an ordinary result
  // and must not warn; a load error must.
  EXPECT_EQ(Logged("failed to load") > 0, GetParam().warns);

  // Showing a placement with nothing loaded must still answer the caller, on the next tick, and
  // must leave the game unpaused.
  network->ShowPlacement(kRewarded);
  Frame();
  EXPECT_EQ(listener.calls.back(), "OnShowingEmpty:RewardedVideoAd");
  EXPECT_EQ(world().FindObjectOfType<game::TestRewardedVideoView>(), nullptr);
  EXPECT_EQ(world().time().timeScale, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(TestAdNetwork, NoAdverts,
                         ::testing::Values(Emptiness{"no-fill", "1", false}, Emptiness{"load-error", "1", true},
                                           Emptiness{"none", "0", false}),
                         [](const ::testing::TestParamInfo<Emptiness>& info) {
                           // Gives names such as "nofill_fill_1" and "none_fill_0".
                           return Name(info.param.failure) + "_fill_" + Name(info.param.fillRate);
                         });

TEST_F(TestAdNetworkTest, AShowErrorShowsNothingSaysShowingEmptyAndNoCloseFollows) {
  engine::Settings::Set(game::kTestAdFailure, "show-error");
  Started();
  Run(3);
  ASSERT_TRUE(network->HasAd(kInterstitial)) << "the advert loads; only its show fails";
  ASSERT_TRUE(network->HasAd(kRewarded));
  // Forgets the first loads, so that an OnHaveAd counted further down can only be a reload.
  listener.calls.clear();

  // The views and time scale are checked before any frame runs, because a successful show creates
  // its view inside the call. The three callbacks wait for the next tick and arrive in the order
  // of the calls.
  network->ShowPlacement(kInterstitial);
  network->ShowPlacement(kRewarded);
  network->ShowPlacement(kBanner);
  EXPECT_EQ(world().FindObjectOfType<game::TestBannerView>(), nullptr);
  EXPECT_EQ(world().FindObjectOfType<game::TestInterstitialView>(), nullptr);
  EXPECT_EQ(world().FindObjectOfType<game::TestRewardedVideoView>(), nullptr);
  EXPECT_EQ(world().time().timeScale, 1.0f) << "nothing covers the game, so nothing pauses it";
  EXPECT_FALSE(network->HasAd(kInterstitial)) << "the advert was used up by the attempt";
  Frame();
  EXPECT_EQ(listener.calls, (Calls{"OnShowingEmpty:FullscreenPlacement", "OnShowingEmpty:RewardedVideoAd",
                                   "OnShowingEmpty:BannerPlacement"}));

  // Long enough for a reload. A count of exactly one also shows that the new advert stays loaded
  // without being announced again.
  Run(20);
  EXPECT_EQ(listener.Count("OnHaveAd:FullscreenPlacement"), 1) << "loaded again after the failed show";
  EXPECT_EQ(listener.Count("OnHaveAd:RewardedVideoAd"), 1);
  for (const std::string& call : listener.calls) {
    EXPECT_EQ(call.find("OnPauseForAd"), std::string::npos) << call;
    EXPECT_EQ(call.find("OnResumeAfterAd"), std::string::npos) << call;
    EXPECT_EQ(call.find("OnUserEarnedIncentive"), std::string::npos) << call;
  }
  EXPECT_GT(Logged("failed to show"), 0);
}

TEST_F(TestAdNetworkTest, TheInterstitialPausesTheGameClosesAfterItsDelayAndIsLoadedAgain) {
  Started();
  // The network has not finished starting here, so this covers a show that comes before any load
  // has begun.
  network->ShowPlacement(kInterstitial);
  Frame();
  EXPECT_EQ(listener.calls.back(), "OnShowingEmpty:FullscreenPlacement") << "nothing loaded yet";
  EXPECT_EQ(world().FindObjectOfType<game::TestInterstitialView>(), nullptr);
  Run(3);
  listener.calls.clear();

  // A scale other than 1 tells giving the old value back apart from simply setting it to 1.
  world().time().timeScale = 0.5f;
  network->ShowPlacement(kInterstitial);
  EXPECT_TRUE(listener.calls.empty()) << "nothing is said from inside a call";
  auto* view = world().FindObjectOfType<game::TestInterstitialView>();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->gameObject().scene()->survivesLoads());
  EXPECT_EQ(world().time().timeScale, 0.0f) << "the game is paused behind the advert";
  EXPECT_FALSE(game::SoundsAudible());
  EXPECT_FALSE(network->HasAd(kInterstitial));
  // The rewarded advert is loaded, so the OnShowingEmpty it gets below comes from the interstitial
  // being up and not from a missing advert.
  network->ShowPlacement(kRewarded);  // one full-screen advert at a time
  EXPECT_EQ(world().FindObjectOfType<game::TestRewardedVideoView>(), nullptr);
  Frame();
  EXPECT_EQ(listener.calls, (Calls{"OnPauseForAd:FullscreenPlacement", "OnShowingEmpty:RewardedVideoAd"}));

  Run(1.5f);  // 1.75 s of real time, none of game time
  engine::Ref<engine::Button> close = view->closeButton;
  ASSERT_TRUE(close);
  EXPECT_FALSE(view->closeButtonShown());
  // Press() reaches the button directly, without a tap, so the view itself has to ignore it while
  // the button is hidden.
  close->Press();
  Frame();
  EXPECT_EQ(listener.Count("OnResumeAfterAd:FullscreenPlacement"), 0) << "a hidden close button does nothing";
  EXPECT_TRUE(view->closeButtonShown()) << "shown after 2 s";

  close->Press();
  EXPECT_EQ(world().time().timeScale, 0.5f) << "the game's own time scale is given back";
  // The view has to outlive its own closing until the next frame, or this call would use a dead
  // object. Closing twice must give one OnResumeAfterAd and must not touch the time scale again.
  view->Close();  // a second close of the same advert
  Frame();
  EXPECT_EQ(listener.Count("OnResumeAfterAd:FullscreenPlacement"), 1);
  EXPECT_EQ(world().FindObjectOfType<game::TestInterstitialView>(), nullptr);
  EXPECT_FALSE(network->HasAd(kInterstitial));

  // The reload counts from the close, not from the opening: 2.25 s after ShowPlacement there was
  // still no new advert. The one OnHaveAd is that reload, since the calls were cleared before the
  // show.
  Run(2);
  EXPECT_TRUE(network->HasAd(kInterstitial)) << "loaded again 2 s after the show";
  EXPECT_EQ(listener.Count("OnHaveAd:FullscreenPlacement"), 1);
  EXPECT_EQ(listener.Count("OnResumeAfterAd:FullscreenPlacement"), 1);
}

TEST_F(TestAdNetworkTest, GameTimeStandsStillWhileTheAdvertsOwnClockRuns) {
  Loaded();
  auto* video = Show<game::TestRewardedVideoView>(kRewarded);
  ASSERT_NE(video, nullptr);
  // Kept to compare exactly: with the time scale at 0, the frames below must add nothing at all to
  // game time.
  const double gameTime = world().time().time;
  Run(2);
  EXPECT_EQ(world().time().time, gameTime);
  EXPECT_TRUE(video->skipButtonShown()) << "its own clock, on real time, has passed 1 s";
  ASSERT_TRUE(video->secondsLeft);
  // The video lasts 5 s by default and 2 s have run, so the countdown reads 3.
  EXPECT_EQ(video->secondsLeft->text, "3");
}

TEST_F(TestAdNetworkTest, TheRewardComesOnlyAtTheEndThenTheCloseButton) {
  Loaded();
  auto* video = Show<game::TestRewardedVideoView>(kRewarded);
  ASSERT_NE(video, nullptr);
  // Nineteen frames reach 4.75 s, one short of the end. The twentieth completes 5 s, pays the
  // reward and swaps the skip button for the close button.
  Run(4.75f);
  EXPECT_EQ(listener.Count("OnUserEarnedIncentive:RewardedVideoAd"), 0);
  EXPECT_FALSE(video->closeButtonShown());
  EXPECT_TRUE(video->skipButtonShown());
  EXPECT_FALSE(video->rewardEarnedShown());

  Frame();  // 5 s
  EXPECT_EQ(listener.Count("OnUserEarnedIncentive:RewardedVideoAd"), 1);
  EXPECT_TRUE(video->rewardEarnedShown());
  EXPECT_TRUE(video->closeButtonShown());
  EXPECT_FALSE(video->skipButtonShown());
  // The advert stays open long past its end, which would show a reward paid again on later frames.
  Run(10);
  EXPECT_EQ(listener.Count("OnUserEarnedIncentive:RewardedVideoAd"), 1) << "the reward is paid once";

  // Closes twice before a frame runs; the full list of calls below must still hold a single
  // OnResumeAfterAd, after the reward.
  video->closeButton->Press();
  video->Close();
  Frame();
  EXPECT_EQ(listener.calls, (Calls{"OnPauseForAd:RewardedVideoAd", "OnUserEarnedIncentive:RewardedVideoAd",
                                   "OnResumeAfterAd:RewardedVideoAd"}));
  EXPECT_EQ(world().FindObjectOfType<game::TestRewardedVideoView>(), nullptr);
  EXPECT_EQ(world().time().timeScale, 1.0f);
}

TEST_F(TestAdNetworkTest, ClosedEarlyTheVideoPaysNoReward) {
  Loaded();
  auto* video = Show<game::TestRewardedVideoView>(kRewarded);
  ASSERT_NE(video, nullptr);
  engine::Ref<engine::Button> skip = video->skipButton;
  ASSERT_TRUE(skip);
  Frame();
  EXPECT_FALSE(video->skipButtonShown()) << "closing early is allowed after 1 s";
  // Pressed at 0.25 s, while the button is hidden, so it must have no effect. The skip that counts
  // comes at 1.25 s.
  skip->Press();
  Frame();
  EXPECT_EQ(listener.Count("OnResumeAfterAd:RewardedVideoAd"), 0);

  Run(0.75f);
  ASSERT_TRUE(video->skipButtonShown());
  skip->Press();
  Frame();
  // Runs well past the video's 5 s, so a reward still pending after the close would show up in the
  // list. The list starts at OnPauseForAd because Loaded() cleared what came before.
  Run(10);
  EXPECT_EQ(listener.calls,
            (Calls{"OnPauseForAd:RewardedVideoAd", "OnResumeAfterAd:RewardedVideoAd", "OnHaveAd:RewardedVideoAd"}))
      << "closed, no reward, and loaded again";
}

TEST_F(TestAdNetworkTest, TheAdvertTakesEveryTapSoTheGameBehindGetsNone) {
  engine::GameObject* hud = world().CreateObject("Hud");
  // This canvas stands for the game's own interface. The adverts must sort above 50 to take its
  // taps.
  hud->AddComponent<engine::Canvas>()->sortingOrder = 50;
  engine::GameObject* button = world().CreateObject("Restart", &hud->transform());
  // Anchors at opposite corners with no extra size stretch the button over the whole canvas, so
  // any tap the advert lets through raises `presses`.
  button->AddComponent<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
  button->GetComponent<engine::RectTransform>()->SetSizeDelta({0, 0});
  button->AddComponent<engine::Image>();
  int presses = 0;
  button->AddComponent<engine::Button>()->onClick.Add(&presses, [&presses] { ++presses; });
  auto& input = *world().GetSubsystem<engine::InputSystem>();
  auto tap = [&](float x, float y) {
    // Down and up go into separate frames, so one tap takes 0.5 s of the advert's time.
    input.Push(engine::InputEvent::PointerDown(x, y));
    Frame();
    input.Push(engine::InputEvent::PointerUp(x, y));
    Frame();
  };

  Started();
  Run(3);
  // Proves that the button can be hit at all; without this, an unchanged count behind the advert
  // would mean nothing.
  tap(270, 480);
  ASSERT_EQ(presses, 1) << "the game's button works before the advert";
  network->ShowPlacement(kInterstitial);
  Frame();
  // The centre and three corners, to find gaps at the edges of the advert. None of the points lies
  // on the close button, which is centred near (492, 872) in this 540 x 960 window, with y counted
  // from the bottom.
  for (engine::Vec2 at : {engine::Vec2{270, 480}, engine::Vec2{2, 2}, engine::Vec2{538, 958}, engine::Vec2{2, 958}})
    tap(at.x, at.y);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(listener.Count("OnResumeAfterAd:FullscreenPlacement"), 0) << "nor did a tap close the advert";

  Run(2);
  // The close button, 96 and 176 canvas units in from the top-right corner, at half size here.
  tap(540 - 48, 960 - 88);
  EXPECT_EQ(listener.Count("OnResumeAfterAd:FullscreenPlacement"), 1) << "a tap on the close button closes it";
  EXPECT_EQ(presses, 1);
  tap(270, 480);
  EXPECT_EQ(presses, 2) << "taps reach the game again once the advert is closed";
}

TEST_F(TestAdNetworkTest, TheBannerShowsWhenLoadedAtTheBottomAndGoesWhenRemoved) {
  Started();
  // Unlike a full-screen advert, a banner asked for too early is remembered: no OnShowingEmpty
  // comes, and the view appears once the load is done.
  network->ShowPlacement(kBanner);  // asked for before its advert came
  Frame();
  EXPECT_EQ(world().FindObjectOfType<game::TestBannerView>(), nullptr);
  Run(3);
  auto* banner = world().FindObjectOfType<game::TestBannerView>();
  ASSERT_NE(banner, nullptr) << "shown as soon as it loaded";
  EXPECT_TRUE(banner->gameObject().scene()->survivesLoads());
  EXPECT_EQ(world().time().timeScale, 1.0f) << "a banner does not pause the game";
  EXPECT_EQ(listener.Count("OnShowingEmpty:BannerPlacement"), 0);

  // 320 x 53 device units at the bottom centre: at 540 x 960 and at 960 x 540 a device unit is 1.5 px.
  auto* render = world().GetSubsystem<engine::RenderSystem>();
  // The same scale is expected in both orientations, where the shorter side is 540 px. At 1.5 the
  // strip covers 480 x 79.5 px and fits the narrow window.
  for (auto [w, h] : {std::pair{540, 960}, std::pair{960, 540}}) {
    render->SetHeadlessSize(w, h);
    Frame();
    EXPECT_NEAR(banner->gameObject().GetComponent<engine::Canvas>()->scaleFactor(), 1.5f, 1e-3f) << w << "x" << h;
  }
  // Finds the strip by the names of its parent and itself, so renaming either object in the banner
  // view breaks this lookup.
  engine::Transform* strip = banner->gameObject().transform().FindPath("SafeArea/Strip");
  ASSERT_NE(strip, nullptr);
  auto* rect = strip->gameObject().GetComponent<engine::RectTransform>();
  EXPECT_EQ(rect->sizeDelta(), engine::Vec2(320, 53));
  // Anchor and pivot both at (0.5, 0) pin the middle of the strip's bottom edge to the middle of
  // its parent's bottom edge.
  EXPECT_EQ(rect->anchorMin(), engine::Vec2(0.5f, 0));
  EXPECT_EQ(rect->pivot(), engine::Vec2(0.5f, 0));

  network->ShowPlacement(kBanner);
  Frame();
  EXPECT_EQ(world().FindObjectsOfType<game::TestBannerView>().size(), 1u) << "showing it again keeps one banner";
  network->RemovePlacementFromView(kBanner);
  Frame();
  EXPECT_EQ(world().FindObjectOfType<game::TestBannerView>(), nullptr);
  network->RemovePlacementFromView(kBanner);  // harmless
  network->ShowPlacement(kBanner);
  // No frame runs between the show and this check: removing a banner does not use up its advert,
  // so there is no load to wait for.
  EXPECT_NE(world().FindObjectOfType<game::TestBannerView>(), nullptr) << "still loaded: back at once";
  Frame();
  // "AfterAd:BannerPlacement" is the tail of "OnResumeAfterAd:BannerPlacement". A banner does not
  // pause the game, so no resume may be reported for it.
  for (const std::string& call : listener.calls)
    EXPECT_EQ(call.find("AfterAd:BannerPlacement"), std::string::npos) << call;
}

TEST_F(TestAdNetworkTest, ANetworkGoneWhileItsAdvertShowsGivesTheGameBack) {
  Loaded();
  ASSERT_NE(Show<game::TestRewardedVideoView>(kRewarded), nullptr);
  ASSERT_EQ(world().time().timeScale, 0.0f);
  // Destroying the network must restore the time scale at once, before any step of the world.
  network.reset();
  EXPECT_EQ(world().time().timeScale, 1.0f);
  // Steps the world directly, because Frame() would also tick the network, which is now null. The
  // view itself is gone after this step.
  world().Step(0.25f);
  EXPECT_EQ(world().FindObjectOfType<game::TestRewardedVideoView>(), nullptr);
}

TEST_F(TestAdNetworkTest, WithConsentWithheldItGoesOnServingAndSaysSo) {
  Started();
  game::MediationConfiguration withheld;
  withheld.consent.type = game::ConsentType::Simple;
  withheld.consent.nonIabConsent = game::NonIabConsentState::Withheld;
  // Comes before the 1 s start has finished, so the loads that follow all run with consent
  // withheld.
  network->Reconfigure(withheld);
  // The message is logged at Info, below the level Logged() counts by default, so the level is
  // passed.
  EXPECT_EQ(Logged("consent withheld", engine::LogLevel::Info), 1);
  Run(3);
  EXPECT_TRUE(network->HasAd(kInterstitial));
  EXPECT_NE(Show<game::TestInterstitialView>(kInterstitial), nullptr);
}

TEST_F(TestAdNetworkTest, FillRollsLeaveTheGamesRandomNumbersAlone) {
  engine::Random::Seed(5);
  // Notes the first number after seed 5, then seeds again. If the network drew from the same
  // generator, the value read at the end would be a later one in the sequence.
  const float first = engine::Random::Value();
  engine::Random::Seed(5);
  engine::Settings::Set(game::kTestAdFillRate, "0.2");
  Started();
  // Half-second frames give 120 steps. Empty loads are tried again 10 s apart, so a placement can
  // roll several times within the minute.
  Run(60, 0.5f);
  EXPECT_GT(listener.Count("OnNoAd:FullscreenPlacement") + listener.Count("OnNoAd:RewardedVideoAd") +
                listener.Count("OnNoAd:BannerPlacement"),
            0)
      << "with a fill rate of 0.2 some loads bring nothing";
  EXPECT_EQ(engine::Random::Value(), first) << "the level's next random number is the one it would have had";
}

// A settings key with a value that the reader must refuse.
struct BadSetting {
  const char* key;
  const char* value;
};

class BadSettings : public TestAdNetworkTest, public ::testing::WithParamInterface<BadSetting> {};

TEST_P(BadSettings, AreReportedInPlainWordsAndTheDefaultsUsed) {
  engine::Settings::Set(GetParam().key, GetParam().value);
  // Reads the settings without making a network. Every field is compared, not just the one set, so
  // a bad value may not disturb its neighbours; the expected values come from a
  // default-constructed struct and follow any change to the defaults.
  const game::TestAdSettings read = game::ReadTestAdSettings();
  const game::TestAdSettings defaults;
  EXPECT_EQ(read.startSeconds, defaults.startSeconds);
  EXPECT_EQ(read.loadSeconds, defaults.loadSeconds);
  EXPECT_EQ(read.retrySeconds, defaults.retrySeconds);
  EXPECT_EQ(read.fillRate, defaults.fillRate);
  EXPECT_EQ(read.failure, defaults.failure);
  EXPECT_EQ(read.closeDelaySeconds, defaults.closeDelaySeconds);
  EXPECT_EQ(read.rewardedSeconds, defaults.rewardedSeconds);
  EXPECT_EQ(read.rewardedCloseDelaySeconds, defaults.rewardedCloseDelaySeconds);
  // The quotes around the key make the match cover the whole name, so a longer key that contains
  // it is not counted.
  EXPECT_EQ(Logged(std::string("\"") + GetParam().key + "\""), 1) << "one warning naming the setting";
}

// Covers negative times, words in place of numbers, fill rates outside 0 to 1, an unknown failure
// name, an infinite delay and a number followed by other text.
INSTANTIATE_TEST_SUITE_P(
    TestAdNetwork, BadSettings,
    ::testing::Values(BadSetting{game::kTestAdStartSeconds, "-1"}, BadSetting{game::kTestAdLoadSeconds, "soon"},
                      BadSetting{game::kTestAdRetrySeconds, "-0.5"}, BadSetting{game::kTestAdFillRate, "1.5"},
                      BadSetting{game::kTestAdFillRate, "-0.1"}, BadSetting{game::kTestAdFillRate, "half"},
                      BadSetting{game::kTestAdFailure, "sometimes"}, BadSetting{game::kTestAdCloseDelaySeconds, "inf"},
                      BadSetting{game::kTestAdRewardedSeconds, "-5"},
                      BadSetting{game::kTestAdRewardedCloseDelaySeconds, "1 s"}),
    [](const ::testing::TestParamInfo<BadSetting>& info) {
      // The fill rate appears three times, so the index is needed to keep the names unique.
      return Name(info.param.key) + "_" + std::to_string(info.index);
    });

TEST_F(TestAdNetworkTest, GoodSettingsAreRead) {
  // Zero is the lowest time accepted: the network may start without delay, while "-1" is refused
  // above.
  engine::Settings::Set(game::kTestAdStartSeconds, "0");
  engine::Settings::Set(game::kTestAdFillRate, "0.25");
  engine::Settings::Set(game::kTestAdFailure, "load-error");
  engine::Settings::Set(game::kTestAdRewardedSeconds, "30");
  const game::TestAdSettings read = game::ReadTestAdSettings();
  EXPECT_EQ(read.startSeconds, 0.0f);
  // 0.25 has an exact float value, so plain equality holds.
  EXPECT_EQ(read.fillRate, 0.25f);
  EXPECT_EQ(read.failure, game::TestAdFailure::LoadError);
  EXPECT_EQ(read.rewardedSeconds, 30.0f);
  // No warning may mention a setting when the values are good.
  EXPECT_EQ(Logged("Setting"), 0);
}

}  // namespace
}  // namespace adstest
