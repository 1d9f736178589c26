// The level controller of the game room: bringing the level in, recording how the run
// ended, the popups and panels of the level end, and leading on to the next level, a restart
// or the menu.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Project.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/platform/Preferences.hpp"
#include "game/Registration.hpp"
#include "game/level/GameEvents.hpp"
#include "game/level/GameManager.hpp"
#include "game/localisation/GetTranslatedText.hpp"
#include "game/progress/CatalogueLoader.hpp"
#include "game/progress/Catalogues.hpp"
#include "game/progress/PlayerRecordFile.hpp"
#include "game/progress/UserPreferences.hpp"
#include "game/ui/BackManager.hpp"
#include "game/ui/LosePanelController.hpp"
#include "game/ui/ModeUnlockedPanel.hpp"
#include "game/ui/UI_MainMenu.hpp"
#include "game/ui/WinPanelController.hpp"
#include "game/ui/WinPanelStarsController.hpp"
#include "tests/fixtures/FakeRewardedAds.hpp"

namespace {

// Plays level ends in a headless world and checks what they leave behind in memory, on disk and on
// screen. SetUp loads the game room with the first level current; a test then raises
// LevelCompleted or LevelLost, steps frames so that panels can appear and animate, and presses
// their buttons through Click. Level reads the catalogue in memory, while Saved and SavedRecord
// read the files again. Catalogues, preferences, the menu flags and the ads fake are static state
// shared by the tests, so SetUp puts them back before the scene is loaded.
class GameRoom : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder;
    // whatever an earlier run left under the same name is removed first.
    dir_ = (std::filesystem::temp_directory_path() / ("marrowby-gameroom-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // Set before Preferences::Reload below, which would otherwise read the flags of the folder
    // used before.
    engine::Paths::SetDataDir(dir_);
    engine::Paths::SetContentDir(MARROWBY_TEST_CONTENT_DIR "/gameroom");
    engine::Preferences::Reload();  // the "shown once" flags of this test's own data folder
    engine::Resources::ClearCache();
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    game::Catalogues::Reset();
    game::UserPreferences::ResetForNewRun();
    game::BackManager::ResetForNewRun();
    marrowby_test::FakeRewardedAds::Install(ads);
    // Both flags start false, so a test that later finds one true knows that its own steps set it.
    game::UI_MainMenu::hasToOpenPicker = game::UI_MainMenu::scrollToBottomOpenedPicker = false;
    game::RegisterComponents();
    engine::Project::Load();
    game::AddSubsystems(world, {.headless = true});
    game::Catalogues::LoadAllProgress();
    standard = &game::Catalogues::Get(game::WorldType::Standard);
    // The current level has to be chosen before the scene is loaded, because the room brings in
    // the level it finds here.
    auto& current = game::Catalogues::CurrentLevel();
    current.worldsList = standard;
    current.levelData = &Level(0);
    world.LoadSceneAsync("GameRoom");
    // The load is asynchronous: the room's manager can be looked up only after some frames have
    // run.
    world.StepFrames(3);
    manager = world.FindObjectOfType<game::GameManager>();
    ASSERT_NE(manager, nullptr);
  }
  void TearDown() override {
    marrowby_test::FakeRewardedAds::Uninstall();
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
    game::Catalogues::Reset();
    // Waits for pending writes before the folder is removed, so that none of them lands in it
    // afterwards.
    engine::Files::FinishWrites();
    std::filesystem::remove_all(dir_);
  }
  // Gives a reference into the catalogue itself, so tests can compare addresses, as with
  // `nextLevelData` and &Level(1). An index outside the first world's levels throws.
  game::LevelData& Level(int i) { return standard->worlds.at(0).levels.at(static_cast<size_t>(i)); }
  // What the progress file holds now.
  // What the progress file holds now, read into a catalogue of its own.
  static game::WorldsList Saved() {
    // Starts from the shipped catalogue and lays the saved progress over it, so nothing held in
    // memory can make a check pass. A failed load is reported as a test failure and gives an empty
    // list.
    auto copy = game::CatalogueLoader::Load(game::CatalogueLoader::ShippedPath(game::WorldType::Standard));
    EXPECT_TRUE(copy.ok()) << copy.error();
    if (!copy) return {};
    copy->LoadProgress();
    return std::move(*copy);
  }
  // Reads the file rather than the live record, so a count found here has really been saved.
  game::PlayerData SavedRecord() {
    game::PlayerData d;
    game::PlayerRecordFile().LoadFromFile(d);
    return d;
  }
  // Looked up afresh on each call, since panels come and go; null means that none is there.
  game::WinPanelController* WinPanel() { return world.FindObjectOfType<game::WinPanelController>(); }
  game::LosePanelController* LosePanel() { return world.FindObjectOfType<game::LosePanelController>(); }
  // The string key the win panel's headline shows.
  std::string HeadlineKey() {
    auto* translated = WinPanel()->newspaperHeadlineText->gameObject().GetComponent<game::GetTranslatedText>();
    // A headline without the component gives a text that matches no key, so the comparison fails
    // with a readable message instead of a crash.
    return translated ? translated->sectionName : "(no translated text)";
  }
  // Raises the button's event directly, without a pointer or a look at the button's state. A press
  // on a disabled skip button therefore still reaches its handler, and the tests can see that the
  // handler itself refuses.
  static void Click(game::BouncyButtonController* b) { b->buttonComponent->onClick.Invoke(); }
  // The x scale alone stands for how far a button has sprung in: 0 before it starts, 1 at full
  // size.
  static float Scale(const engine::Component* c) { return c->transform().localScale().x; }

  // Loses the run and lets the panel appear; the rewarded video is ready or not.
  game::LosePanelController* Lose(bool videoReady = true, int robbersHome = 2) {
    // The result is dropped: the call is made for its effect, before `ads` is looked at.
    game::AdsController::instance();
    if (ads) ads->rewardedLoaded = videoReady;
    game::GameEvents::LevelLost.Invoke(robbersHome);
    world.StepFrames(2);
    return LosePanel();
  }
  void PressSkip() { Click(LosePanel()->skipLevelButton.get()); }
  // Counts both kinds together, so a lose panel that is still fading out beside a new win panel
  // makes 2.
  int PanelsShown() {
    return static_cast<int>(world.FindObjectsOfType<game::WinPanelController>().size() +
                            world.FindObjectsOfType<game::LosePanelController>().size());
  }

  std::string dir_;
  engine::World world;
  game::WorldsList* standard = nullptr;
  // Belongs to the room loaded in SetUp. Once a test loads the room again this pointer is stale,
  // and the new manager has to be looked up.
  game::GameManager* manager = nullptr;
  marrowby_test::FakeRewardedAds* ads = nullptr;
};

TEST_F(GameRoom, TheLevelIsBroughtInAndMarkedSeenAndSaved) {
  ASSERT_NE(manager->levelContent(), nullptr);
  EXPECT_EQ(manager->levelContent()->name(), "Level 1(Clone)");
  EXPECT_TRUE(Level(0).progress.levelVisible);
  EXPECT_TRUE(engine::Files::Exists(dir_ + "/game_progress.dat"));
}

TEST_F(GameRoom, AWinIsRecordedCountedAndOpensTheNextLevel) {
  // The arguments are the robbers home, the stars and whether the crown was taken; 7 and 2 come
  // back below as the panel's robbers and stars.
  game::GameEvents::LevelCompleted.Invoke(7, 2, true);
  world.StepFrames(2);
  EXPECT_EQ(Level(0).progress.score, 2);
  EXPECT_TRUE(Level(0).progress.crownCollected);
  EXPECT_TRUE(Level(1).progress.isUnlocked);
  EXPECT_EQ(manager->nextLevelData, &Level(1));
  EXPECT_EQ(SavedRecord().completedGamesNumber, 1) << "counted and saved at once";
  ASSERT_NE(WinPanel(), nullptr);
  EXPECT_EQ(LosePanel(), nullptr);
  EXPECT_EQ(WinPanel()->shownStars(), 2);
  EXPECT_EQ(WinPanel()->shownRobbers(), 7);
  EXPECT_EQ(HeadlineKey(), "UI_WinPanel_Headline_2_Star");

  game::WorldsList saved = Saved();
  EXPECT_EQ(saved.worlds[0].levels[0].progress.score, 2);
  EXPECT_TRUE(saved.worlds[0].levels[1].progress.isUnlocked);

  // A worse later run keeps the best result.
  game::Catalogues::CurrentLevel().SetProgress(1, false);
  EXPECT_EQ(Level(0).progress.score, 2);
  EXPECT_TRUE(Level(0).progress.crownCollected);
}

TEST_F(GameRoom, ALockedLevelStartedDirectlyOpensAndKeepsItsScore) {
  ASSERT_FALSE(Level(1).progress.isUnlocked);
  // Makes a locked level current without going through the picker; loading the room is what
  // unlocks it, before any result is known.
  game::Catalogues::CurrentLevel().levelData = &Level(1);
  world.LoadSceneAsync("GameRoom");
  world.StepFrames(3);
  auto* room = world.FindObjectOfType<game::GameManager>();
  ASSERT_NE(room, nullptr);
  EXPECT_TRUE(Level(1).progress.isUnlocked);
  game::GameEvents::LevelCompleted.Invoke(9, 3, false);
  world.StepFrames(2);

  game::WorldsList saved = Saved();
  const game::LevelProgress& record = saved.worlds[0].levels[1].progress;
  EXPECT_EQ(record.score, 3);
  EXPECT_TRUE(record.isUnlocked) << "a level with a score is never locked in the progress file";
}

TEST_F(GameRoom, ALossIsCountedButLeavesTheProgressAlone) {
  game::GameEvents::LevelLost.Invoke(2);
  world.StepFrames(2);
  EXPECT_EQ(Level(0).progress.score, 0);
  EXPECT_FALSE(Level(1).progress.isUnlocked);
  // The counter takes finished runs whether won or lost, so a loss raises it just as a win does.
  EXPECT_EQ(SavedRecord().completedGamesNumber, 1);
  ASSERT_NE(LosePanel(), nullptr);
  EXPECT_EQ(WinPanel(), nullptr);
}

TEST_F(GameRoom, NextLevelReloadsTheRoomWithTheUnlockedLevel) {
  game::GameEvents::LevelCompleted.Invoke(10, 3, false);
  world.StepFrames(2);
  // By id, not by address: the new room's manager may be made where the old one was.
  const std::uint64_t oldManager = manager->InstanceId();
  manager->LoadNextLevel();
  world.StepFrames(3);
  EXPECT_EQ(game::Catalogues::CurrentLevel().levelData, &Level(1));
  auto* fresh = world.FindObjectOfType<game::GameManager>();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh->InstanceId(), oldManager);
  // The new room has brought in the level that LoadNextLevel made current.
  ASSERT_NE(fresh->levelContent(), nullptr);
  EXPECT_EQ(fresh->levelContent()->name(), "Level 2(Clone)");

  // After the last level there is no next one: going on leads to the menu.
  game::GameEvents::LevelCompleted.Invoke(10, 3, false);
  world.StepFrames(2);
  EXPECT_EQ(fresh->nextLevelData, nullptr);
  // Still false after the win itself, so it is LoadNextLevel that sets the flag when no next level
  // exists.
  EXPECT_FALSE(game::UI_MainMenu::scrollToBottomOpenedPicker);
  fresh->LoadNextLevel();
  world.StepFrames(2);
  EXPECT_EQ(world.activeScene().name(), "MainMenu");
  EXPECT_TRUE(game::UI_MainMenu::hasToOpenPicker) << "the menu opens with its level picker";
  EXPECT_TRUE(game::UI_MainMenu::scrollToBottomOpenedPicker) << "scrolled to its bottom";
}

TEST_F(GameRoom, TheMenuButtonOpensThePickerWithoutScrolling) {
  game::GameEvents::LevelCompleted.Invoke(10, 2, false);
  world.StepFrames(2);
  Click(WinPanel()->menuButton.get());
  world.StepFrames(2);
  EXPECT_EQ(world.activeScene().name(), "MainMenu");
  EXPECT_TRUE(game::UI_MainMenu::hasToOpenPicker);
  EXPECT_FALSE(game::UI_MainMenu::scrollToBottomOpenedPicker);
}

TEST_F(GameRoom, OnlyTheRoomsOwnRestartControlCountsARestart) {
  manager->RestartLevel();
  world.StepFrames(2);
  EXPECT_EQ(SavedRecord().restartsGamesCount, 0);
  // RestartLevel has replaced the room, so the manager from SetUp must not be used for the second
  // half.
  manager = world.FindObjectOfType<game::GameManager>();
  manager->RestartLevelPressed();
  world.StepFrames(2);
  EXPECT_EQ(SavedRecord().restartsGamesCount, 1);
  EXPECT_NE(world.FindObjectOfType<game::GameManager>(), nullptr);
}

// Follows a skip from the press to the next level: request, reward, progress and files, the change
// of panels, and the continue button.
TEST_F(GameRoom, AWatchedVideoSkipsTheLostLevelWithOneStarAndOpensTheNext) {
  game::LosePanelController* lost = Lose();
  ASSERT_NE(lost, nullptr);
  ASSERT_NE(ads, nullptr);
  EXPECT_TRUE(lost->skipOffered());
  const std::uint64_t lostPanel = lost->InstanceId();

  // With this ending the video stays open until Watch is called, which leaves room to check that
  // neither the press nor the passing frames grant anything.
  ads->ending = marrowby_test::FakeRewardedAds::Ending::Later;
  PressSkip();
  EXPECT_EQ(ads->rewardedShown, 1);
  EXPECT_FALSE(lost->skipOffered()) << "one request per press";
  PressSkip();
  EXPECT_EQ(ads->rewardedShown, 1) << "no second request";
  world.StepFrames(3);
  EXPECT_EQ(Level(0).progress.score, 0) << "nothing before the reward";

  ads->Watch();
  // No frame is stepped after Watch: the progress, the unlocking and the saved files are all in
  // place when it returns.
  EXPECT_EQ(Level(0).progress.score, 1);
  EXPECT_FALSE(Level(0).progress.crownCollected);
  EXPECT_TRUE(Level(1).progress.isUnlocked);
  EXPECT_EQ(manager->nextLevelData, &Level(1));
  // The 1 comes from the loss that Lose raised; the skip adds nothing to it.
  EXPECT_EQ(SavedRecord().completedGamesNumber, 1) << "a skip is no finished run";
  game::WorldsList saved = Saved();
  EXPECT_EQ(saved.worlds[0].levels[0].progress.score, 1);
  EXPECT_TRUE(saved.worlds[0].levels[1].progress.isUnlocked);

  // The lost panel fades away in 0.2 s; the one-star win panel with no robber counted stays.
  world.StepFrames(14);
  // 14 frames at 60 a second are about 0.23 s, just past the fade, so the lose panel no longer
  // counts.
  ASSERT_EQ(PanelsShown(), 1);
  EXPECT_EQ(LosePanel(), nullptr);
  (void)lostPanel;
  game::WinPanelController* result = WinPanel();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->shownStars(), 1);
  EXPECT_EQ(HeadlineKey(), "UI_WinPanel_Headline_1_Star");
  world.StepFrames(150);  // the whole show, the counter's count-up too
  // The loss reported 2 robbers home, but the panel of a skipped level counts to 0.
  EXPECT_EQ(result->counterNumber->text, "0");
  EXPECT_TRUE(result->restartButton->gameObject().activeSelf());
  EXPECT_EQ(game::AdsController::OnRewardedAdWatched.ListenerCount(), 0u) << "the handler removed itself";

  Click(result->continueButton.get());
  world.StepFrames(3);
  EXPECT_EQ(game::Catalogues::CurrentLevel().levelData, &Level(1));
  auto* fresh = world.FindObjectOfType<game::GameManager>();
  ASSERT_NE(fresh, nullptr);
  ASSERT_NE(fresh->levelContent(), nullptr);
  EXPECT_EQ(fresh->levelContent()->name(), "Level 2(Clone)");
}

TEST_F(GameRoom, SkippingIsOfferedOnlyForANeverCompletedLevelWhileAVideoIsReady) {
  // A level with stars: disabled at once, video or not.
  Level(0).progress.score = 2;
  // The video is ready here, so the stars already stored are the one reason for the refusal.
  game::LosePanelController* panel = Lose(true);
  EXPECT_TRUE(panel->skipLevelButton->gameObject().activeInHierarchy()) << "shown in its disabled look";
  EXPECT_FALSE(panel->skipOffered());
  PressSkip();
  EXPECT_EQ(ads->rewardedShown, 0);
  EXPECT_EQ(Level(0).progress.score, 2);
}

TEST_F(GameRoom, TheSkipButtonFollowsWhetherAVideoIsReady) {
  // The level has no stars, so the video alone decides. Waiting 30 frames changes nothing, while a
  // change of `rewardedLoaded` shows after one frame in either direction.
  game::LosePanelController* panel = Lose(false);
  EXPECT_FALSE(panel->skipOffered());
  PressSkip();
  EXPECT_EQ(ads->rewardedShown, 0);
  world.StepFrames(30);
  EXPECT_FALSE(panel->skipOffered());
  ads->rewardedLoaded = true;
  world.StepFrames(1);
  EXPECT_TRUE(panel->skipOffered()) << "looked at every frame";
  ads->rewardedLoaded = false;  // the video went stale
  world.StepFrames(1);
  EXPECT_FALSE(panel->skipOffered());
}

TEST_F(GameRoom, AVideoClosedEarlyGrantsNothingAndTheLostPanelStays) {
  game::LosePanelController* panel = Lose();
  ads->ending = marrowby_test::FakeRewardedAds::Ending::ClosedEarly;
  PressSkip();
  // 20 frames are 0.33 s, longer than the 0.2 s fade, so a panel that had begun to leave would be
  // gone by now.
  world.StepFrames(20);
  EXPECT_EQ(ads->rewardedShown, 1);
  ASSERT_EQ(PanelsShown(), 1);
  EXPECT_EQ(LosePanel(), panel);
  EXPECT_FALSE(panel->skipOffered()) << "the panel offers no second try";
  EXPECT_EQ(Level(0).progress.score, 0);
  EXPECT_FALSE(Level(1).progress.isUnlocked);
}

TEST_F(GameRoom, AVideoWatchedAfterThePanelLeftGrantsNothing) {
  Lose();
  ads->ending = marrowby_test::FakeRewardedAds::Ending::Later;
  PressSkip();
  Click(LosePanel()->restartButton.get());  // the player restarts instead
  world.StepFrames(3);
  // The handler went with the panel. If it stayed registered, the Watch below would still reach it
  // and could grant the star for a run already left.
  EXPECT_EQ(game::AdsController::OnRewardedAdWatched.ListenerCount(), 0u);
  ads->Watch();
  world.StepFrames(2);
  EXPECT_EQ(Level(0).progress.score, 0);
  EXPECT_FALSE(Level(1).progress.isUnlocked);
  EXPECT_EQ(PanelsShown(), 0);
}

TEST_F(GameRoom, AWonRunOffersNoSkip) {
  game::AdsController::instance();
  game::GameEvents::LevelCompleted.Invoke(7, 2, false);
  world.StepFrames(2);
  EXPECT_NE(WinPanel(), nullptr);
  EXPECT_EQ(LosePanel(), nullptr) << "the skip lives on the lose panel only";
}

TEST_F(GameRoom, TheLosePanelFillsItsBarToTheShareOfRobbersHome) {
  game::LosePanelController* panel = Lose(true, 3);
  ASSERT_NE(panel, nullptr);
  // The target is set as soon as the panel is there; the bar itself takes time to reach it, which
  // is why it is checked after 60 more frames.
  EXPECT_FLOAT_EQ(panel->starCounterFillUpValue, 0.3f) << "3 of the level's 10 robbers";
  world.StepFrames(60);
  EXPECT_NEAR(panel->starCounterController->fillAmount(), 0.3f, 1e-4f);
}

TEST_F(GameRoom, TheLosePanelSpringsInRestartAtFourFifthsOfASecondAndSkipAtOne) {
  game::LosePanelController* panel = Lose(true);
  ASSERT_NE(panel, nullptr);
  auto* restart = panel->restartButton.get();
  auto* skip = panel->skipLevelButton.get();
  // Lose() has played two frames; the panel was made in the first of them.
  world.StepFrames(44);  // 0.77 s
  // Counted with the two frames from Lose: 2 + 44 = 46 frames, or 0.77 s, still short of 0.8 s.
  EXPECT_EQ(Scale(restart), 0.0f);
  world.StepFrames(4);  // 0.83 s
  EXPECT_GT(Scale(restart), 0.0f);
  EXPECT_EQ(Scale(skip), 0.0f);
  world.StepFrames(10);  // 1.0 s
  // Frame 60 is exactly one second, and the button has not grown yet; three frames later it has.
  EXPECT_EQ(Scale(skip), 0.0f);
  world.StepFrames(3);  // 1.05 s
  EXPECT_GT(Scale(skip), 0.0f);
  world.StepFrames(30);
  EXPECT_FLOAT_EQ(Scale(skip), 1.0f);
  EXPECT_FLOAT_EQ(Scale(restart), 1.0f);
}

TEST_F(GameRoom, TheWinPanelSpringsInNextAtOneSecondThenReplayAndTheCounter) {
  game::GameEvents::LevelCompleted.Invoke(4, 2, false);  // the panel is made and its show starts now
  // Read without stepping a frame: the panel is made inside Invoke, so unlike after Lose there are
  // no frames to add to the counts below.
  game::WinPanelController* panel = WinPanel();
  ASSERT_NE(panel, nullptr);
  struct Step {
    int frames;  // from the show's start
    bool next, replay, counter;
  };
  // Each pair of rows closes in on one start: next between frames 58 and 62 (0.97 to 1.03 s),
  // replay between 76 and 80 (1.27 to 1.33 s), the counter between 82 and 86 (1.37 to 1.43 s).
  const Step steps[] = {{58, false, false, false}, {62, true, false, false}, {76, true, false, false},
                        {80, true, true, false},   {82, true, true, false},  {86, true, true, true}};
  int played = 0;
  for (const Step& step : steps) {
    // The table counts from the start of the show, so only the difference is stepped: 58, then 4,
    // 14, 4, 2 and 4. The rows have to stay in rising order.
    world.StepFrames(step.frames - played);
    played = step.frames;
    SCOPED_TRACE(step.frames);
    EXPECT_EQ(Scale(panel->continueButton.get()) > 0, step.next);
    EXPECT_EQ(Scale(panel->restartButton.get()) > 0, step.replay);
    EXPECT_EQ(Scale(panel->counterTransform.get()) > 0, step.counter);
  }
}

// One result and the look it should give. The restart button is left out at three stars, and the
// second badge counts as earned from two stars on.
struct WinLookCase {
  int stars;
  bool crown;
  bool restartShown;
  bool secondStarEarned;
};

TEST_F(GameRoom, TheWinPanelLooksAsTheStarsSay) {
  const WinLookCase cases[] = {
      {1, false, true, false}, {2, true, true, true}, {3, false, false, true}, {3, true, false, true}};
  for (const WinLookCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.stars) + (c.crown ? " stars and the crown" : " stars"));
    // A new room for each case gives a panel that has not played yet. Progress carries over
    // between cases, but the second level stays without stars, so the total never reaches the six
    // that would put the mode popup before the panel.
    world.LoadSceneAsync("GameRoom");
    world.StepFrames(3);
    game::GameEvents::LevelCompleted.Invoke(5, c.stars, c.crown);
    world.StepFrames(2);
    game::WinPanelController* panel = WinPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(HeadlineKey(), game::WinPanelController::HeadlineKey(c.stars));
    EXPECT_EQ(panel->restartButton->gameObject().activeSelf(), c.restartShown);
    const game::WinPanelStarsController& badges = *panel->starsController;
    // One and two stars share a colour; three stars have their own. The badges are compared with
    // the colour of the case at hand.
    const engine::Color earned =
        c.stars == 3 ? game::WinPanelStarsController::threeStarsColor : game::WinPanelStarsController::oneStarColor;
    EXPECT_EQ(badges.firstStar->frontColor(), earned);
    EXPECT_EQ(badges.secondStar->frontColor() == earned, c.secondStarEarned);
    EXPECT_EQ(badges.crown->frontColor() == earned, c.crown) << "the crown badge shines when it was picked up";
    // The badges pop in from 1.6 s on, one every 0.15 s; only earned stars sound.
    world.StepFrames(150);
    // An unearned crown badge reaches full size as well, so its size says nothing about the
    // result; the colour and the sound do.
    EXPECT_FLOAT_EQ(Scale(badges.crown.get()), 1.0f);
    EXPECT_TRUE(badges.firstStar->soundPlayed());
    EXPECT_EQ(badges.secondStar->soundPlayed(), c.stars >= 2);
    EXPECT_EQ(badges.crown->soundPlayed(), c.crown);
    EXPECT_EQ(panel->counterNumber->text, "5") << "counted up to the robbers home";
  }
}

TEST_F(GameRoom, TheModeUnlockedPopupComesOncePerModeBeforeTheWinPanel) {
  // The other level's three stars and this win's three open the hard mode (six stars).
  Level(1).progress.score = 3;
  // 3 stars from the other level and 3 from this win make the six that open the mode.
  game::GameEvents::LevelCompleted.Invoke(10, 3, false);
  world.StepFrames(2);
  auto* popup = world.FindObjectOfType<game::ModeUnlockedPanel>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(WinPanel(), nullptr) << "the win panel waits for the popup";

  // The back key closes it like its close button; a second close changes nothing.
  game::BackManager::instance()->InvokeBackAction();
  // The back action has already started the closing; this second call must neither restart it nor
  // cut it short.
  popup->ClosePanel();
  world.StepFrames(10);
  EXPECT_NE(world.FindObjectOfType<game::ModeUnlockedPanel>(), nullptr) << "still playing its way out";
  // 10 and 20 frames make half a second in all, by which time the popup has played out and is
  // gone.
  world.StepFrames(20);
  EXPECT_EQ(world.FindObjectOfType<game::ModeUnlockedPanel>(), nullptr);
  // The win panel is given one more frame after the popup has gone.
  world.StepFrames(1);
  EXPECT_NE(WinPanel(), nullptr);

  // Won again: the mode's popup was shown once and does not come back.
  world.LoadSceneAsync("GameRoom");
  world.StepFrames(3);
  game::GameEvents::LevelCompleted.Invoke(10, 3, false);
  world.StepFrames(2);
  // Two frames were enough for the popup to appear the first time, so its absence now means that
  // it was held back. The memory of it outlasts the room, which has been loaded anew.
  EXPECT_EQ(world.FindObjectOfType<game::ModeUnlockedPanel>(), nullptr);
  EXPECT_NE(WinPanel(), nullptr);
}

}  // namespace
