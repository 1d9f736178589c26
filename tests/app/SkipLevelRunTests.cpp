// A whole headless run driven by a pointer script: level 1-3 is lost, the script taps the lose
// panel's skip button, a rewarded video is watched (a fake advertising service stands in for
// the network), the one-star result shows, and its next button opens level 1-4.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/Game.hpp"
#include "engine/core/World.hpp"
#include "game/level/GameManager.hpp"
#include "game/progress/Catalogues.hpp"
#include "game/ui/ResultPanel.hpp"
#include "tests/app/RunFolderTest.hpp"
#include "tests/fixtures/FakeRewardedAds.hpp"

namespace {

class SkipLevelRun : public marrowby_test::RunFolderTest {
 protected:
  SkipLevelRun() : RunFolderTest("skiplevel") {}
  void SetUp() override {
    RunFolderTest::SetUp();
    marrowby_test::FakeRewardedAds::Install(ads);
  }
  void TearDown() override {
    marrowby_test::FakeRewardedAds::Uninstall();
    RunFolderTest::TearDown();
  }

  // Plays the script on level 1-3 for `frames` frames, noting what the room shows each frame.
  void Run(long long frames) {
    app::Options options;
    options.headless = true;
    options.level = "standard:1-3";
    options.input = MARROWBY_SCRIPTS_DIR "/lose-1-3-and-skip.input";
    options.frames = frames;
    options.dataDir = (dir_ / "data").string();
    options.contentDir = MARROWBY_CONTENT_DIR;
    ASSERT_EQ(app::Run(
                  options,
                  [this](engine::World& world) {
                    const game::LevelData* playing = game::Catalogues::CurrentLevel().levelData;
                    if (playing) lastPlayed = playing->levelTemplate;
                    const auto& levels = game::Catalogues::Get(game::WorldType::Standard).worlds.at(0).levels;
                    score13 = levels.at(2).progress.score;
                    unlocked14 = levels.at(3).progress.isUnlocked;
                    if (auto* panel = world.FindObjectOfType<game::ResultPanel>()) {
                      if (!panel->shownWon()) lostPanelOfferedSkip |= panel->skipOffered();
                      if (panel->shownWon()) skippedResultStars = panel->shownStars();
                    }
                    // The fake belongs to the run's ads controller and goes with it.
                    if (ads) rewardedShown = ads->rewardedShown;
                    if (auto* room = world.FindObjectOfType<game::GameManager>())
                      if (room->levelContent()) roomContent = room->levelContent()->name();
                  },
                  &report),
              0);
  }

  marrowby_test::FakeRewardedAds* ads = nullptr;
  app::RunReport report;
  std::string lastPlayed, roomContent;
  int rewardedShown = 0;
  int score13 = -1;
  bool unlocked14 = false;
  bool lostPanelOfferedSkip = false;
  int skippedResultStars = 0;
};

TEST_F(SkipLevelRun, ALostLevelSkippedForAWatchedVideoOpensTheNext) {
  Run(720);
  EXPECT_EQ(report.outcome, "lost");
  EXPECT_TRUE(lostPanelOfferedSkip);
  EXPECT_EQ(rewardedShown, 1) << "the lose panel asked the advertising service for one video";
  EXPECT_EQ(score13, 1) << "a skipped level counts one star";
  EXPECT_TRUE(unlocked14);
  EXPECT_EQ(skippedResultStars, 1);
  EXPECT_EQ(lastPlayed, "Levels/Standard/1-4");
  EXPECT_EQ(roomContent, "Level 1-4(Clone)");
}

TEST_F(SkipLevelRun, WithNoVideoReadyTheSkipButtonDoesNothing) {
  marrowby_test::FakeRewardedAds::Install(ads, false);
  Run(720);
  EXPECT_EQ(report.outcome, "lost");
  EXPECT_FALSE(lostPanelOfferedSkip);
  EXPECT_EQ(rewardedShown, 0);
  EXPECT_EQ(score13, 0);
  EXPECT_FALSE(unlocked14);
  EXPECT_EQ(lastPlayed, "Levels/Standard/1-3");
}

}  // namespace
