// The level controller of the game room: bringing the level in, recording how the run
// ended, and leading on to the next level or a restart.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Project.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "game/Registration.hpp"
#include "game/level/GameEvents.hpp"
#include "game/level/GameManager.hpp"
#include "game/localisation/GetTranslatedText.hpp"
#include "game/progress/CatalogueLoader.hpp"
#include "game/progress/Catalogues.hpp"
#include "game/progress/PlayerRecordFile.hpp"
#include "game/progress/UserPreferences.hpp"
#include "game/ui/ResultPanel.hpp"
#include "tests/fixtures/FakeRewardedAds.hpp"

namespace {

class GameRoom : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = (std::filesystem::temp_directory_path() / ("marrowby-gameroom-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::Paths::SetDataDir(dir_);
    engine::Paths::SetContentDir(MARROWBY_TEST_CONTENT_DIR "/gameroom");
    engine::Resources::ClearCache();
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    game::Catalogues::Reset();
    game::UserPreferences::ResetForNewRun();
    marrowby_test::FakeRewardedAds::Install(ads);
    game::RegisterComponents();
    engine::Project::Load();
    game::AddSubsystems(world, {.headless = true});
    game::Catalogues::LoadAllProgress();
    standard = &game::Catalogues::Get(game::WorldType::Standard);
    auto& current = game::Catalogues::CurrentLevel();
    current.worldsList = standard;
    current.levelData = &Level(0);
    world.LoadSceneAsync("GameRoom");
    world.StepFrames(3);
    manager = world.FindObjectOfType<game::GameManager>();
    ASSERT_NE(manager, nullptr);
  }
  void TearDown() override {
    marrowby_test::FakeRewardedAds::Uninstall();
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
    game::Catalogues::Reset();
    engine::Files::FinishWrites();
    std::filesystem::remove_all(dir_);
  }
  game::LevelData& Level(int i) { return standard->worlds.at(0).levels.at(static_cast<size_t>(i)); }
  // What the progress file holds now.
  // What the progress file holds now, read into a catalogue of its own.
  static game::WorldsList Saved() {
    auto copy = game::CatalogueLoader::Load(game::CatalogueLoader::ShippedPath(game::WorldType::Standard));
    EXPECT_TRUE(copy.ok()) << copy.error();
    if (!copy) return {};
    copy->LoadProgress();
    return std::move(*copy);
  }
  game::PlayerData SavedRecord() {
    game::PlayerData d;
    game::PlayerRecordFile().LoadFromFile(d);
    return d;
  }
  game::ResultPanel* Panel() { return world.FindObjectOfType<game::ResultPanel>(); }
  // The string key the panel's headline shows.
  std::string HeadlineKey() {
    auto* translated = Panel()->headline->gameObject().GetComponent<game::GetTranslatedText>();
    return translated ? translated->sectionName : "(no translated text)";
  }

  // Loses the run and lets the panel appear; the rewarded video is ready or not.
  game::ResultPanel* Lose(bool videoReady = true) {
    game::AdsController::instance();
    if (ads) ads->rewardedLoaded = videoReady;
    game::GameEvents::LevelLost.Invoke(2);
    world.StepFrames(2);
    return Panel();
  }
  void PressSkip() { Panel()->skipButton->onClick.Invoke(); }
  int PanelsShown() { return static_cast<int>(world.FindObjectsOfType<game::ResultPanel>().size()); }

  std::string dir_;
  engine::World world;
  game::WorldsList* standard = nullptr;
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
  game::GameEvents::LevelCompleted.Invoke(7, 2, true);
  world.StepFrames(2);
  EXPECT_EQ(Level(0).progress.score, 2);
  EXPECT_TRUE(Level(0).progress.crownCollected);
  EXPECT_TRUE(Level(1).progress.isUnlocked);
  EXPECT_EQ(manager->nextLevelData, &Level(1));
  EXPECT_EQ(SavedRecord().completedGamesNumber, 1) << "counted and saved at once";
  ASSERT_NE(Panel(), nullptr);
  EXPECT_TRUE(Panel()->shownWon());
  EXPECT_EQ(Panel()->shownStars(), 2);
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
  EXPECT_EQ(SavedRecord().completedGamesNumber, 1);
  ASSERT_NE(Panel(), nullptr);
  EXPECT_FALSE(Panel()->shownWon());
  EXPECT_EQ(HeadlineKey(), "UI_LosePanel_Headline");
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
  ASSERT_NE(fresh->levelContent(), nullptr);
  EXPECT_EQ(fresh->levelContent()->name(), "Level 2(Clone)");

  // After the last level there is no next one: going on leads to the menu.
  game::GameEvents::LevelCompleted.Invoke(10, 3, false);
  world.StepFrames(2);
  EXPECT_EQ(fresh->nextLevelData, nullptr);
  fresh->LoadNextLevel();
  world.StepFrames(2);
  EXPECT_EQ(world.activeScene().name(), "MainMenu");
}

TEST_F(GameRoom, OnlyTheRoomsOwnRestartControlCountsARestart) {
  manager->RestartLevel();
  world.StepFrames(2);
  EXPECT_EQ(SavedRecord().restartsGamesCount, 0);
  manager = world.FindObjectOfType<game::GameManager>();
  manager->RestartLevelPressed();
  world.StepFrames(2);
  EXPECT_EQ(SavedRecord().restartsGamesCount, 1);
  EXPECT_NE(world.FindObjectOfType<game::GameManager>(), nullptr);
}

TEST_F(GameRoom, AWatchedVideoSkipsTheLostLevelWithOneStarAndOpensTheNext) {
  game::ResultPanel* lost = Lose();
  ASSERT_NE(lost, nullptr);
  ASSERT_NE(ads, nullptr);
  EXPECT_TRUE(lost->skipOffered());
  const std::uint64_t lostPanel = lost->InstanceId();

  ads->ending = marrowby_test::FakeRewardedAds::Ending::Later;
  PressSkip();
  EXPECT_EQ(ads->rewardedShown, 1);
  EXPECT_FALSE(lost->skipOffered()) << "one request per press";
  PressSkip();
  EXPECT_EQ(ads->rewardedShown, 1) << "no second request";
  world.StepFrames(3);
  EXPECT_EQ(Level(0).progress.score, 0) << "nothing before the reward";

  ads->Watch();
  EXPECT_EQ(Level(0).progress.score, 1);
  EXPECT_FALSE(Level(0).progress.crownCollected);
  EXPECT_TRUE(Level(1).progress.isUnlocked);
  EXPECT_EQ(manager->nextLevelData, &Level(1));
  EXPECT_EQ(SavedRecord().completedGamesNumber, 1) << "a skip is no finished run";
  game::WorldsList saved = Saved();
  EXPECT_EQ(saved.worlds[0].levels[0].progress.score, 1);
  EXPECT_TRUE(saved.worlds[0].levels[1].progress.isUnlocked);

  // The lost panel fades away in 0.2 s; the one-star result with no robber home stays.
  world.StepFrames(14);
  ASSERT_EQ(PanelsShown(), 1);
  game::ResultPanel* result = Panel();
  EXPECT_NE(result->InstanceId(), lostPanel);
  EXPECT_TRUE(result->shownWon());
  EXPECT_EQ(result->shownStars(), 1);
  EXPECT_EQ(result->robbersText->text, "0 / 10");
  EXPECT_FALSE(result->skipButton->gameObject().activeSelf());
  EXPECT_EQ(game::AdsController::OnRewardedAdWatched.ListenerCount(), 0u) << "the handler removed itself";

  result->nextButton->onClick.Invoke();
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
  game::ResultPanel* panel = Lose(true);
  EXPECT_TRUE(panel->skipButton->gameObject().activeInHierarchy()) << "shown in its disabled look";
  EXPECT_FALSE(panel->skipOffered());
  PressSkip();
  EXPECT_EQ(ads->rewardedShown, 0);
  EXPECT_EQ(Level(0).progress.score, 2);
}

TEST_F(GameRoom, TheSkipButtonFollowsWhetherAVideoIsReady) {
  game::ResultPanel* panel = Lose(false);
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
  game::ResultPanel* panel = Lose();
  ads->ending = marrowby_test::FakeRewardedAds::Ending::ClosedEarly;
  PressSkip();
  world.StepFrames(20);
  EXPECT_EQ(ads->rewardedShown, 1);
  ASSERT_EQ(PanelsShown(), 1);
  EXPECT_EQ(Panel(), panel);
  EXPECT_FALSE(panel->shownWon());
  EXPECT_FALSE(panel->skipOffered()) << "the panel offers no second try";
  EXPECT_EQ(Level(0).progress.score, 0);
  EXPECT_FALSE(Level(1).progress.isUnlocked);
}

TEST_F(GameRoom, AVideoWatchedAfterThePanelLeftGrantsNothing) {
  Lose();
  ads->ending = marrowby_test::FakeRewardedAds::Ending::Later;
  PressSkip();
  Panel()->replayButton->onClick.Invoke();  // the player restarts instead
  world.StepFrames(3);
  EXPECT_EQ(game::AdsController::OnRewardedAdWatched.ListenerCount(), 0u);
  ads->Watch();
  world.StepFrames(2);
  EXPECT_EQ(Level(0).progress.score, 0);
  EXPECT_FALSE(Level(1).progress.isUnlocked);
  EXPECT_EQ(Panel(), nullptr);
}

TEST_F(GameRoom, AWonRunOffersNoSkip) {
  game::AdsController::instance();
  game::GameEvents::LevelCompleted.Invoke(7, 2, false);
  world.StepFrames(2);
  EXPECT_FALSE(Panel()->skipButton->gameObject().activeSelf());
  EXPECT_FALSE(Panel()->skipOffered());
}

}  // namespace
