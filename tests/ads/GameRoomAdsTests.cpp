// Advertising in the game room: the bottom banner through a level run, and the interstitials
// the level controller asks for at a level end and on its restart control.
#include <gtest/gtest.h>

#include "AdsTest.hpp"
#include "engine/core/GameObject.hpp"
#include "game/ads/DestroyOnAd.hpp"
#include "game/ads/GameRoomBannerAds.hpp"
#include "game/level/GameEvents.hpp"
#include "game/level/GameManager.hpp"
#include "game/progress/Catalogues.hpp"
#include "game/progress/PlayerRecordFile.hpp"
#include "game/ui/LosePanelController.hpp"
#include "game/ui/RateAppPanelController.hpp"
#include "game/ui/WinPanelController.hpp"

namespace {

using game::GameEvents;
using game::IAdMediationListener;

// Puts the player in a game room with a level chosen and consent given. The order matters: the
// content folder is set before the catalogues are loaded from it, the current level is filled in
// before the room is entered, and adverts start last.
class GameRoomAds : public marrowby_test::AdsTest {
 protected:
  void SetUp() override {
    SetUpIn(MARROWBY_TEST_CONTENT_DIR "/gameroom");
    game::Catalogues::Reset();
    game::Catalogues::LoadAllProgress();
    game::WorldsList& standard = game::Catalogues::Get(game::WorldType::Standard);
    game::ScriptableLevelData& current = game::Catalogues::CurrentLevel();
    // The current level points into the loaded catalogue and does not own what it points at, so
    // these pointers hold only until the catalogues are reset. A missing world or level in the
    // test content makes at() throw here.
    current.worldsList = &standard;
    current.levelData = &standard.worlds.at(0).levels.at(0);
    EnterGameRoom();
    StartAds();
  }
  // The world goes first, so no component of the room is left when the catalogues it reads are
  // emptied.
  void TearDown() override {
    AdsTest::TearDown();
    game::Catalogues::Reset();
  }

  // Also used in the middle of a test to get a fresh room. The load is asynchronous, and the
  // callers count on the room being there after the two frames.
  void EnterGameRoom() {
    world().LoadSceneAsync("GameRoom");
    world().StepFrames(2);
  }
  // Looked up anew at each call, since a restart replaces the manager. It is dereferenced
  // unchecked, so call it only while a room is loaded.
  game::GameManager& Manager() { return *world().FindObjectOfType<game::GameManager>(); }
  // Identifies the loaded room: a different id means the scene was loaded again. Comparing
  // pointers would not do, as a new manager could land at the old address.
  std::uint64_t Room() { return Manager().InstanceId(); }
  game::WinPanelController* Panel() { return world().FindObjectOfType<game::WinPanelController>(); }
  game::LosePanelController* LosePanel() { return world().FindObjectOfType<game::LosePanelController>(); }
  game::RateAppPanelController* RateApp() { return world().FindObjectOfType<game::RateAppPanelController>(); }
  game::GameRoomBannerAds* AddBanner() {
    return world().CreateObject("BannerAds")->AddComponent<game::GameRoomBannerAds>();
  }
  long BannerShows() { return Sdk().Count("ShowPlacement BannerPlacement"); }
  long BannerRemovals() { return Sdk().Count("RemovePlacementFromView BannerPlacement"); }
  long Interstitials() { return Sdk().Count("ShowPlacement FullscreenPlacement"); }
  // Reads the record back from disk and not from memory, so it shows what was really saved.
  // Pending writes are finished first, or the file could still hold the older counts.
  static game::PlayerData SavedRecord() {
    engine::Files::FinishWrites();
    game::PlayerData d;
    game::PlayerRecordFile().LoadFromFile(d);
    return d;
  }
};

// 0.9 s of play, 2 s of pause and 0.15 s of play make 1.05 s of game time. If real time counted,
// the banner would appear during the pause.
TEST_F(GameRoomAds, TheBannerComesOneSecondOfGameTimeAfterEntering) {
  AddBanner();
  Advance(0.9);
  EXPECT_EQ(BannerShows(), 0);
  world().time().timeScale = 0;  // paused: real time passes, game time does not
  Advance(2);
  EXPECT_EQ(BannerShows(), 0);
  world().time().timeScale = 1;
  Advance(0.15);
  EXPECT_EQ(BannerShows(), 1);
  // The banner is asked for once per room and not every second.
  Advance(3);
  EXPECT_EQ(BannerShows(), 1);
}

// No frame is stepped after the first show, so each signal must act at once. Removals go 1 for the
// loss, then 3 after the two popups: a removal is asked for even when the banner is already away.
TEST_F(GameRoomAds, ALossAndThePopupsTakeTheBannerAwayAndAWinBringsItBack) {
  AddBanner();
  Advance(1.1);
  ASSERT_EQ(BannerShows(), 1);
  GameEvents::LevelLost.Invoke(1);
  EXPECT_EQ(BannerRemovals(), 1);
  GameEvents::RateAppPanelCreated.Invoke();
  GameEvents::OnWorldBegin.Invoke();
  EXPECT_EQ(BannerRemovals(), 3);
  GameEvents::LevelCompleted.Invoke(5, 2, false);
  EXPECT_EQ(BannerShows(), 2);
  EXPECT_EQ(BannerRemovals(), 3);
}

TEST_F(GameRoomAds, ARestartKeepsTheBannerAndLeavingTheRoomDismissesIt) {
  AddBanner();
  Advance(1.1);
  Manager().RestartLevel();
  world().StepFrames(2);
  EXPECT_EQ(world().FindObjectOfType<game::GameRoomBannerAds>(), nullptr) << "the old room is gone";
  EXPECT_EQ(BannerRemovals(), 0) << "the same scene again keeps the banner";

  // The first banner component went with the old room, so the new room needs its own.
  AddBanner();
  // Called before the new component's second has passed, so the dismissal does not wait for this
  // component to have shown the banner.
  Manager().CloseGameRoom();
  world().StepFrames(2);
  EXPECT_EQ(world().activeScene().name(), "MainMenu");
  EXPECT_EQ(BannerRemovals(), 1);
}

TEST_F(GameRoomAds, ALevelEndWithAnInterstitialAnnouncesItAndGoesOnToTheWinPanelAtOnce) {
  // The level end itself adds one: 3 becomes 4, which is from the fourth run on and even, so an
  // interstitial is due.
  Player().completedGamesNumber = 3;
  GameEvents::LevelCompleted.Invoke(5, 2, false);  // the fourth finished run
  // No frame has passed since the signal, so counting, saving and announcing all happen inside
  // Invoke.
  EXPECT_EQ(SavedRecord().completedGamesNumber, 4) << "counted and saved before the rules were asked";
  ASSERT_NE(world().Find("PreInterstitialAd(Clone)"), nullptr) << "announced at once";
  world().StepFrames(2);
  ASSERT_NE(Panel(), nullptr) << "the level end does not wait for the advert";
  EXPECT_EQ(Interstitials(), 0);
  Advance(1.6);
  EXPECT_EQ(Interstitials(), 1) << "asked for 1.5 s after the announcement";
  Advance(0.1);
  EXPECT_EQ(world().Find("PreInterstitialAd(Clone)"), nullptr) << "the announcement is gone after 1.65 s";
  Deliver(&IAdMediationListener::OnResumeAfterAd, "FullscreenPlacement");
  world().StepFrames(2);
  EXPECT_NE(Panel(), nullptr) << "the panel is there when the advert closes";
  EXPECT_EQ(Interstitials(), 1);
}

// One level end: the count before it, how it ended, and whether it should bring an interstitial.
struct LevelEndCase {
  int finishedBefore;
  bool won;
  bool advert;
};

// The counts after the ends are 3, 4, 5 and 6, so adverts are due at 4 and 6. Wins and losses are
// mixed so that each is seen both with and without an advert, and the tenth run, which asks for a
// rating, is kept out.
TEST_F(GameRoomAds, EveryOtherLevelEndFromTheFourthOnBringsAnInterstitial) {
  const LevelEndCase cases[] = {{2, false, false}, {3, true, true}, {4, true, false}, {5, false, true}};
  long shown = 0;
  for (const LevelEndCase& c : cases) {
    // A new room for each case, so a win or lose panel from the case before cannot satisfy the
    // checks.
    EnterGameRoom();
    Player().completedGamesNumber = c.finishedBefore;
    if (c.won)
      GameEvents::LevelCompleted.Invoke(5, 1, false);
    else
      GameEvents::LevelLost.Invoke(1);
    Advance(1.6);
    // The service's call log is not cleared between cases, so the expected number is a running
    // total.
    shown += c.advert ? 1 : 0;
    EXPECT_EQ(Interstitials(), shown) << "after " << c.finishedBefore << " finished runs";
    if (c.advert) Deliver(&IAdMediationListener::OnResumeAfterAd, "FullscreenPlacement");
    world().StepFrames(2);
    EXPECT_EQ(Panel() != nullptr, c.won);
    EXPECT_EQ(LosePanel() != nullptr, !c.won);
  }
}

TEST_F(GameRoomAds, APanelThatVanishesForAnAdvertGoesWhenOneIsAskedForEvenWithNoneLoaded) {
  // Without the announcement the request is handled at once, and one frame is enough to see the
  // panel go.
  game::AdsController::instance()->PreInterstitialAdTemplate = engine::TemplateRef();
  Sdk().loaded.clear();
  engine::Ref<engine::GameObject> panel(world().CreateObject("Popup"));
  panel->AddComponent<game::DestroyOnAd>();
  world().StepFrames(1);
  // Guards the premise: with an advert ready the test would prove something else.
  ASSERT_FALSE(game::AdsController::instance()->InterstitialAdLoaded());
  game::AdsController::instance()->ShowInterstitialAd();
  world().StepFrames(1);
  EXPECT_FALSE(panel);
  EXPECT_EQ(Interstitials(), 0) << "nothing to show";
}

// The interstitial is asked for at 1.5 s and the restart follows once the announcement has ended
// at 1.65 s. The restart does not wait for the advert to close: no close is delivered in this
// test.
TEST_F(GameRoomAds, TheRestartControlShowsAnInterstitialOnEveryThirdPressAndRestartsUnderIt) {
  // The loss below makes it 5, which is odd, so the level end stays quiet, while 5 is still enough
  // for the restart rule. The press then takes the restarts from 2 to 3.
  Player().completedGamesNumber = 4;  // the next level end brings no advert
  Player().restartsGamesCount = 2;
  GameEvents::LevelLost.Invoke(1);
  world().StepFrames(2);
  ASSERT_NE(LosePanel(), nullptr);

  const std::uint64_t room = Room();
  Manager().RestartLevelPressed();  // the third press
  EXPECT_EQ(SavedRecord().restartsGamesCount, 3);
  Advance(1.45);
  EXPECT_EQ(Interstitials(), 0);
  Advance(0.05);
  EXPECT_EQ(Interstitials(), 1);
  Advance(0.1);
  EXPECT_EQ(Room(), room) << "1.6 s: not restarted yet";
  Advance(0.1);
  EXPECT_NE(Room(), room) << "restarted after 1.65 s";

  // Taken again because the restart made a new room; the next comparison must be against that one.
  const std::uint64_t second = Room();
  Manager().RestartLevelPressed();  // the fourth: no advert, the restart at once
  EXPECT_EQ(SavedRecord().restartsGamesCount, 4);
  // Four is not a multiple of three, so two frames suffice where the press before took more than
  // 1.65 s.
  world().StepFrames(2);
  EXPECT_NE(Room(), second);
  EXPECT_EQ(Interstitials(), 1);
}

struct RateAppCase {
  int finished;
  bool rated;
  bool offered;
};

// The rule reads only the record passed in, so bare records are enough. 30 would be due but the
// game is rated, and 0 is refused although it divides by ten.
TEST_F(GameRoomAds, TheRateAppPopupIsOfferedEveryTenthFinishedRunUntilTheGameIsRated) {
  const RateAppCase cases[] = {{9, false, false}, {10, false, true}, {15, false, false},
                               {20, false, true}, {30, true, false}, {0, false, false}};
  for (const RateAppCase& c : cases) {
    game::PlayerData player;
    player.completedGamesNumber = c.finished;
    player.gameRated = c.rated;
    EXPECT_EQ(game::RateAppPanelController::CanBeShown(player), c.offered) << c.finished << " runs";
  }
}

TEST_F(GameRoomAds, TheTenthRunsEndAsksForARatingInsteadOfAnInterstitialThenShowsTheWinPanel) {
  // The level end makes it 10, which meets both rules: even and past the fourth for an
  // interstitial, a multiple of ten for the rating. The popup has to win.
  Player().completedGamesNumber = 9;  // the tenth run would also bring an interstitial
  GameEvents::LevelCompleted.Invoke(5, 2, false);
  EXPECT_EQ(SavedRecord().completedGamesNumber, 10);
  world().StepFrames(2);
  game::RateAppPanelController* popup = RateApp();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(world().Find("PreInterstitialAd(Clone)"), nullptr) << "no interstitial at this level end";
  EXPECT_EQ(Panel(), nullptr) << "the win panel waits for the popup";
  // Well past the 1.65 s of an announcement, so an interstitial that was merely put off would show
  // up here.
  Advance(3);
  EXPECT_EQ(Interstitials(), 0);
  ASSERT_NE(RateApp(), nullptr) << "it waits for the player";

  popup->cancelButton->onClick.Invoke();
  // 0.5 s falls within the slide of 0.6 s, and the 0.2 s added next goes past it. The win panel
  // may appear only after that.
  Advance(0.5);
  EXPECT_NE(RateApp(), nullptr) << "sliding away for 0.6 s";
  Advance(0.2);
  // Looked up again and not read through the earlier pointer, since the popup is destroyed by now.
  EXPECT_EQ(RateApp(), nullptr);
  EXPECT_NE(Panel(), nullptr);
  EXPECT_EQ(Interstitials(), 0);
  EXPECT_FALSE(SavedRecord().gameRated) << "declining only puts it off";
}

TEST_F(GameRoomAds, RatingTheGameIsRememberedAndTheNextTenthRunBringsItsInterstitial) {
  // Becomes 20, a tenth run again, this time through a loss, so the lose panel is the one that has
  // to wait.
  Player().completedGamesNumber = 19;
  GameEvents::LevelLost.Invoke(1);
  world().StepFrames(2);
  ASSERT_NE(RateApp(), nullptr);
  RateApp()->rateButton->onClick.Invoke();  // headless: the store page is logged, not opened
  EXPECT_TRUE(SavedRecord().gameRated);
  Advance(0.7);
  EXPECT_EQ(RateApp(), nullptr);
  EXPECT_NE(LosePanel(), nullptr);

  // A fresh room, so neither the old popup nor the old lose panel is in the scene.
  EnterGameRoom();
  // Becomes 30. That would ask for a rating again, but the saved answer rules it out, and as an
  // even count it brings the interstitial instead.
  Player().completedGamesNumber = 29;
  GameEvents::LevelLost.Invoke(1);
  EXPECT_EQ(RateApp(), nullptr);
  EXPECT_NE(world().Find("PreInterstitialAd(Clone)"), nullptr) << "the interstitial's turn again";
}

}  // namespace
