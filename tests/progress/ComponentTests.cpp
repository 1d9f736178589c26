// The saved-state components in a running world: the player record's owner and the
// mode-unlock popup.
#include "tests/progress/ProgressTest.hpp"

#include "engine/core/Project.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/platform/Preferences.hpp"
#include "game/progress/Catalogues.hpp"
#include "game/progress/ModeUnlockManager.hpp"
#include "game/progress/PlayerRecordFile.hpp"
#include "game/progress/Registration.hpp"
#include "game/progress/UserPreferences.hpp"

namespace marrowby_test {
namespace {

class SavedStateComponents : public ProgressTest {
 protected:
  // Registration comes before any test builds a World, because creating the World is what brings
  // the UserPreferences instance to life. That instance is reached through a static call, so its
  // state is reset to keep one test from leaking into the next.
  void SetUp() override {
    ProgressTest::SetUp();
    game::RegisterProgressComponents();
    game::UserPreferences::ResetForNewRun();
  }
};

TEST_F(SavedStateComponents, TheRecordIsLoadedAtCreationAndSavedOnRequest) {
  game::PlayerData stored;
  stored.completedGamesNumber = 14;
  stored.gameRated = true;
  // Must be on disk before the World is built below, as the record is read at that moment.
  ASSERT_TRUE(game::PlayerRecordFile().Save(stored));

  engine::World world;
  game::UserPreferences* prefs = game::UserPreferences::instance();
  ASSERT_NE(prefs, nullptr);
  EXPECT_EQ(prefs->PlayerData.completedGamesNumber, 14);
  EXPECT_TRUE(prefs->PlayerData.gameRated);
  EXPECT_TRUE(prefs->gameObject().scene()->survivesLoads());

  prefs->PlayerData.restartsGamesCount = 3;
  ASSERT_TRUE(prefs->Save());
  game::PlayerData reread;
  EXPECT_EQ(game::PlayerRecordFile().LoadFromFile(reread), game::LoadOutcome::Loaded);
  EXPECT_EQ(reread.restartsGamesCount, 3);
  EXPECT_EQ(reread.completedGamesNumber, 14);
  // Nothing in this test sets the date; saving fills it in.
  EXPECT_FALSE(reread.SaveDate.empty());
}

TEST_F(SavedStateComponents, PlayTimeCountsGameSecondsInWholeSteps) {
  engine::World world;
  game::UserPreferences* prefs = game::UserPreferences::instance();
  world.StepFrames(35 * 10, 0.1f);  // 35 s
  // Play time grows in steps of 10 s: 350 frames of 0.1 s make 35 s, of which 30 are counted and 5
  // wait.
  EXPECT_FLOAT_EQ(prefs->PlayerData.PlayTime, 30.0f);
  engine::Time::SetTimeScale(0);
  world.StepFrames(200, 0.1f);  // paused: no game time passes
  engine::Time::SetTimeScale(1);
  EXPECT_FLOAT_EQ(prefs->PlayerData.PlayTime, 30.0f);
  // Another 5 s complete the step begun before the pause, giving 40; had the waiting 5 s been
  // lost, the total would still be 30.
  world.StepFrames(50, 0.1f);
  EXPECT_FLOAT_EQ(prefs->PlayerData.PlayTime, 40.0f);
}

TEST_F(SavedStateComponents, ADamagedRecordIsKeptAsideAndTheNextSaveIsGood) {
  WriteFile(Path("userPreferences.dat"), "this is not a save file");
  engine::World world;
  game::UserPreferences* prefs = game::UserPreferences::instance();
  // An unreadable record leaves the defaults in place, and the bad file is renamed rather than
  // overwritten, so the save below starts a fresh one.
  EXPECT_EQ(prefs->PlayerData, game::PlayerData{});
  EXPECT_EQ(FilesStartingWith("userPreferences.dat.damaged-").size(), 1u);
  prefs->PlayerData.completedGamesNumber = 1;
  ASSERT_TRUE(prefs->Save());
  game::PlayerData reread;
  EXPECT_EQ(game::PlayerRecordFile().LoadFromFile(reread), game::LoadOutcome::Loaded);
  EXPECT_EQ(reread.completedGamesNumber, 1);
}

TEST_F(SavedStateComponents, ModeUnlockManagerMakesItsPopupOnceWhenTheStarsReachAClosedMode) {
  engine::Paths::SetContentDir(std::string(MARROWBY_TEST_CONTENT_DIR) + "/progress");
  engine::Resources::ClearCache();
  // The cache and the catalogues are static and may hold content from another directory, so both
  // are dropped after the switch and before anything is looked up.
  game::Catalogues::Reset();
  engine::World world;
  auto* manager = world.CreateObject("Unlocks")->AddComponent<game::ModeUnlockManager>();
  manager->panelsData.push_back({game::WorldType::Hard, engine::TemplateRef("ModeUnlockedPanel")});

  // Works in two steps: the check notes which modes the stars have opened, and the call after it
  // makes the popup for a noted mode.
  manager->CheckUnlockWorlds();
  EXPECT_EQ(manager->CreatePanelIfNeeded(), nullptr) << "no stars yet";

  // Six stars in the Standard catalogue reach the Hard mode's threshold of 6.
  game::WorldsList& standard = game::Catalogues::Get(game::WorldType::Standard);
  standard.worlds.at(0).levels.at(0).progress.score = 3;
  standard.worlds.at(0).levels.at(1).progress.score = 3;
  manager->CheckUnlockWorlds();
  engine::GameObject* popup = manager->CreatePanelIfNeeded();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->name(), "ModeUnlockedPanel(Clone)");
  EXPECT_EQ(manager->CreatePanelIfNeeded(), nullptr) << "a second call after one check makes nothing";
  manager->CheckUnlockWorlds();
  EXPECT_EQ(manager->CreatePanelIfNeeded(), nullptr) << "shown once per mode";
  // The mark that a popup was shown is kept in the preferences under the mode's name, apart from
  // the player record.
  EXPECT_EQ(engine::Preferences::GetInt("Hard_PanelShown"), 1);
  // Drops the catalogue whose scores were changed above, so later tests do not find six stars in
  // it.
  game::Catalogues::Reset();
}

}  // namespace
}  // namespace marrowby_test
