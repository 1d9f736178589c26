/*
 * Checks when the popup for a newly reachable game mode is due, with a Standard catalogue whose
 * scores the test sets and a Hard one that starts closed. CheckUnlockWorlds decides from the stars
 * which panel is due, and CreatePanelIfNeeded then hands over its name, so the check has to run
 * first. A flag in the preferences remembers that the panel was shown and outlasts a reload of
 * them.
 */
#include "ProgressTest.hpp"

#include "game/progress/ModeUnlockRules.hpp"

#include "engine/platform/Preferences.hpp"

namespace {

using game::ModeUnlockRules;
using game::WorldsList;

class ModeUnlockRulesTest : public marrowby_test::ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    standard = Catalogue("standard_two_worlds.json");
    hard = Catalogue("hard_three_worlds.json");  // the Hard mode opens at 6 stars
    standard.LoadProgress();
    hard.LoadProgress();
    rules.lists = {&standard, &hard};
    rules.panelsData = {{&hard, "UI/HardModeUnlockedPanel"}};
  }

  // Fills the levels in catalogue order with at most 3 stars each: 5 stars become 3, 2, 0, 0, 0.
  // Every score is overwritten, so a second call sets a new total instead of adding to the old
  // one.
  void EarnStandardStars(int stars) {
    for (auto& world : standard.worlds) {
      for (auto& level : world.levels) {
        level.progress.score = std::min(3, stars);
        stars -= level.progress.score;
      }
    }
  }

  WorldsList standard;
  WorldsList hard;
  ModeUnlockRules rules;
};

TEST_F(ModeUnlockRulesTest, PopupIsDueOnceWhenTheStarsReachAClosedMode) {
  EarnStandardStars(5);
  rules.CheckUnlockWorlds();
  EXPECT_EQ(rules.CreatePanelIfNeeded(), std::nullopt);
  EXPECT_EQ(engine::Preferences::GetInt("Hard_PanelShown", 0), 0);

  EarnStandardStars(6);
  rules.CheckUnlockWorlds();
  EXPECT_EQ(rules.CreatePanelIfNeeded(), "UI/HardModeUnlockedPanel");
  EXPECT_EQ(rules.CreatePanelIfNeeded(), std::nullopt);  // once per check
  EXPECT_EQ(engine::Preferences::GetInt("Hard_PanelShown", 0), 1);

  // The flag is flushed at once, so a later run does not show the popup again.
  engine::Preferences::Reload();
  EXPECT_EQ(engine::Preferences::GetInt("Hard_PanelShown", 0), 1);
  rules.CheckUnlockWorlds();
  EXPECT_EQ(rules.CreatePanelIfNeeded(), std::nullopt);
}

TEST_F(ModeUnlockRulesTest, NoPopupOnceTheModeIsOpen) {
  EarnStandardStars(9);
  // 9 stars are past the threshold of 6, so the mode is already open when the check runs and there
  // is nothing left to announce.
  hard.TryUnlockWorlds(standard.GetAcquiredStarsCount() + hard.GetAcquiredStarsCount());
  rules.CheckUnlockWorlds();
  EXPECT_EQ(rules.CreatePanelIfNeeded(), std::nullopt);
  EXPECT_FALSE(engine::Preferences::HasKey("Hard_PanelShown"));
}

TEST_F(ModeUnlockRulesTest, TwoQualifyingEntriesSetBothFlagsAndTheLaterWins) {
  WorldsList secondHard = Catalogue("hard_three_worlds.json");
  secondHard.worldType = static_cast<game::WorldType>(2);  // a third mode, named by its number
  secondHard.ApplyProgress({});
  rules.panelsData.push_back({&secondHard, "UI/ThirdModePanel"});
  EarnStandardStars(6);
  rules.CheckUnlockWorlds();
  EXPECT_EQ(rules.CreatePanelIfNeeded(), "UI/ThirdModePanel");
  EXPECT_EQ(engine::Preferences::GetInt("Hard_PanelShown", 0), 1);
  EXPECT_EQ(engine::Preferences::GetInt("2_PanelShown", 0), 1);
}

}  // namespace
