// A whole headless run driven by a pointer script: level 1-3 is lost, the script taps the lose
// panel's skip button, a rewarded video is watched (a fake advertising service stands in for
// the network), the one-star result shows, and its next button opens level 1-4.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Game.hpp"
#include "engine/core/World.hpp"
#include "game/level/GameManager.hpp"
#include "game/progress/Catalogues.hpp"
#include "game/ui/LosePanelController.hpp"
#include "game/ui/WinPanelController.hpp"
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
    options.input = script_;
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
                    if (auto* lost = world.FindObjectOfType<game::LosePanelController>())
                      lostPanelOfferedSkip |= lost->skipOffered();
                    if (auto* won = world.FindObjectOfType<game::WinPanelController>())
                      skippedResultStars = won->shownStars();
                    // The fake belongs to the run's ads controller and goes with it.
                    if (ads) rewardedShown = ads->rewardedShown;
                    if (auto* room = world.FindObjectOfType<game::GameManager>())
                      if (room->levelContent()) roomContent = room->levelContent()->name();
                  },
                  &report),
              0);
  }

  std::string script_ = MARROWBY_SCRIPTS_DIR "/lose-1-3-and-skip.input";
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
  Run(800);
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
  Run(800);
  EXPECT_EQ(report.outcome, "lost");
  EXPECT_FALSE(lostPanelOfferedSkip);
  EXPECT_EQ(rewardedShown, 0);
  EXPECT_EQ(score13, 0);
  EXPECT_FALSE(unlocked14);
  EXPECT_EQ(lastPlayed, "Levels/Standard/1-3");
}

// The same with the desktop's own test network behind the advertising: consent is given on a
// first start, the network loads its adverts while the level is played, and its rewarded
// video is watched to the end (or closed early) through its own buttons.
class SkipWithTestNetwork : public SkipLevelRun {
 protected:
  void SetUp() override {
    RunFolderTest::SetUp();
    std::filesystem::create_directories(dir_ / "data");
    std::ofstream(dir_ / "data" / "settings.ini") << "ads.test.startSeconds = 0.2\n"
                                                     "ads.test.loadSeconds = 0.3\n"
                                                     "ads.test.rewardedSeconds = 1\n"
                                                     "ads.test.rewardedCloseDelaySeconds = 0.3\n";
    app::Options first;
    first.headless = true;
    first.input = MARROWBY_SCRIPTS_DIR "/agree-to-adverts.input";
    first.frames = 150;
    first.dataDir = (dir_ / "data").string();
    first.contentDir = MARROWBY_CONTENT_DIR;
    ASSERT_EQ(app::Run(first, nullptr, nullptr), 0);
  }
  void TearDown() override { RunFolderTest::TearDown(); }
  void Play(const char* script) {
    script_ = std::string(MARROWBY_SCRIPTS_DIR) + "/" + script;
    Run(800);
  }
};

TEST_F(SkipWithTestNetwork, AVideoWatchedToItsEndSkipsTheLevel) {
  Play("lose-1-3-and-watch-test-video.input");
  EXPECT_EQ(report.outcome, "lost");
  EXPECT_TRUE(lostPanelOfferedSkip) << "the network had a video ready by the level's end";
  EXPECT_EQ(score13, 1);
  EXPECT_TRUE(unlocked14);
  EXPECT_EQ(lastPlayed, "Levels/Standard/1-4");
  EXPECT_EQ(roomContent, "Level 1-4(Clone)");
}

TEST_F(SkipWithTestNetwork, AVideoClosedEarlyGrantsNothing) {
  Play("lose-1-3-and-close-test-video-early.input");
  EXPECT_EQ(report.outcome, "lost");
  EXPECT_TRUE(lostPanelOfferedSkip);
  EXPECT_EQ(score13, 0);
  EXPECT_FALSE(unlocked14);
  EXPECT_EQ(lastPlayed, "Levels/Standard/1-3");
}

}  // namespace
