// A save interrupted at any moment (the game killed, the battery gone) must leave a
// progress file that reads back as either the old progress or the new one.
#include "ProgressTest.hpp"

#include "game/progress/DES.hpp"

#include <chrono>
#include <csignal>
#include <functional>
#include <random>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using game::WorldsList;

class ProgressCrashTest : public marrowby_test::ProgressTest {
 protected:
  // Kills a child that saves the two states in turn with `save` (true: state B) 200 times, at
  // moments spread over its saving, and checks what each kill left behind.
  void KillWhileSaving(const std::string& stateA, const std::string& stateB, const std::function<void(bool)>& save);
};

void ProgressCrashTest::KillWhileSaving(const std::string& stateA, const std::string& stateB,
                                        const std::function<void(bool)>& save) {
  std::mt19937 random(20240501);  // fixed seed: the same kill moments every run
  std::uniform_int_distribution<int> delayMicros(0, 1500);
  constexpr int kKills = 200;
  int killedMidLoop = 0;
  int sawA = 0, sawB = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0) << "fork failed";
    if (child == 0) {
      // The child saves the two states in turn until it is killed, telling the
      // parent once the loop is under way so every kill lands inside it.
      ::close(ready[0]);
      for (bool b = true, first = true;; b = !b, first = false) {
        save(b);
        if (first) {
          const char byte = 1;
          (void)!::write(ready[1], &byte, 1);
        }
      }
    }
    ::close(ready[1]);
    char byte = 0;
    const bool started = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(started) << "the saving child stopped before its first save";
    killedMidLoop += WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? 1 : 0;

    engine::Result<std::string> text = game::SaveLoadUtility::LoadData("game_progress.dat");
    ASSERT_TRUE(text) << "after kill " << kill << ": " << text.error();
    ASSERT_TRUE(*text == stateA || *text == stateB) << "after kill " << kill << ": " << *text;
    (*text == stateA ? sawA : sawB) += 1;
  }
  EXPECT_EQ(killedMidLoop, kKills);
  // The kills landed while the child was saving: both states were left behind, and
  // writes cut short left their temporary files (never the real one) half done.
  EXPECT_GT(sawA, 0);
  EXPECT_GT(sawB, 0);
  RecordProperty("left_state_a", sawA);
  RecordProperty("left_state_b", sawB);
  RecordProperty("unfinished_temporary_files", static_cast<int>(FilesStartingWith("game_progress.dat.tmp-").size()));
}

TEST_F(ProgressCrashTest, KilledWhileSavingLeavesOneOfTheTwoStates) {
  WorldsList list = Catalogue("standard_two_worlds.json");
  list.ApplyProgress({});
  const std::string stateA = list.ProgressText();
  for (auto& world : list.worlds) {
    for (auto& level : world.levels) level.progress = {3, true, true, true};
  }
  const std::string stateB = list.ProgressText();
  ASSERT_NE(stateA, stateB);
  ASSERT_TRUE(game::SaveLoadUtility::SaveData("game_progress.dat", stateA));
  KillWhileSaving(stateA, stateB,
                  [&](bool b) { (void)game::SaveLoadUtility::SaveData("game_progress.dat", b ? stateB : stateA); });
}

// The game's own progress saves are written by the background writer; a kill while it
// writes leaves one of the two states just the same.
TEST_F(ProgressCrashTest, KilledWhileSavingInTheBackgroundLeavesOneOfTheTwoStates) {
  WorldsList listA = Catalogue("standard_two_worlds.json");
  listA.ApplyProgress({});
  WorldsList listB = listA;
  for (auto& world : listB.worlds) {
    for (auto& level : world.levels) level.progress = {3, true, true, true};
  }
  ASSERT_NE(listA.ProgressText(), listB.ProgressText());
  ASSERT_TRUE(listA.SaveProgress());
  KillWhileSaving(listA.ProgressText(), listB.ProgressText(),
                  [&](bool b) { (void)(b ? listB : listA).SaveProgress(); });
}

}  // namespace
