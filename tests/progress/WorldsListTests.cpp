/*
 * Checks how a catalogue of worlds and levels keeps its progress: the JSON text, the enciphered
 * file for each mode, and the rules that open levels and worlds. Records carry no level name and
 * bind to levels by their place in catalogue order, so that order is part of the file format.
 * Loading replaces whatever is in memory, and a missing or damaged file gives the state of a first
 * start. Some calls save by themselves, such as TryUnlockWorlds when it opens the mode, while
 * UnlockNextLevelTo and SetProgress change memory only. The tests therefore look at the data
 * folder as well as at the levels.
 */
#include "ProgressTest.hpp"

#include "engine/platform/Files.hpp"

#include "game/progress/DES.hpp"
#include "game/progress/ScriptableLevelData.hpp"
#include "game/progress/SerializableLevelsList.hpp"

#include <nlohmann/json.hpp>

namespace {

using engine::LogLevel;
using game::LevelProgress;
using game::LoadOutcome;
using game::WorldsList;

class WorldsListTest : public marrowby_test::ProgressTest {
 protected:
  // The plain text of a progress file in the data folder.
  std::string Plain(const std::string& name) {
    engine::Result<std::string> result = game::DES::DecryptFromBase64(ReadFile(Path(name)), "mq7tz2wk");
    EXPECT_TRUE(result) << result.error();
    return result.value_or("");
  }
  // Wraps the text in a valid envelope, so that a load gets as far as the JSON and the test
  // exercises the reading of records.
  void WritePlain(const std::string& name, const std::string& text) {
    WriteFile(Path(name), game::DES::EncryptToBase64(text, "mq7tz2wk"));
  }
};

TEST_F(WorldsListTest, ProgressFileIsCompactJsonInCatalogueOrder) {
  WorldsList list;
  list.worlds.resize(1);
  list.worlds[0].worldId = 1;
  list.worlds[0].levels.resize(2);
  // The values are score, crownCollected, isUnlocked and levelVisible, in the order in which they
  // are written to the file.
  list.worlds[0].levels[0].progress = {2, true, true, true};
  list.worlds[0].levels[1].progress = {0, false, true, false};
  ASSERT_TRUE(list.SaveProgress());
  EXPECT_EQ(Plain("game_progress.dat"),
            "{\"progress\":[{\"score\":2,\"crownCollected\":true,\"isUnlocked\":true,\"levelVisible\":true},"
            "{\"score\":0,\"crownCollected\":false,\"isUnlocked\":true,\"levelVisible\":false}]}");

  // The mode picks the file name, so the Hard progress goes to its own file and leaves the
  // Standard one alone. A catalogue without worlds still writes an empty array.
  list.worldType = game::WorldType::Hard;
  list.worlds.clear();
  ASSERT_TRUE(list.SaveProgress());
  EXPECT_EQ(Plain("hard_game_progress.dat"), "{\"progress\":[]}");
}

// The progress text is written out by hand; it is exactly what the JSON library makes of the
// records, whatever a score holds in memory.
TEST_F(WorldsListTest, ProgressTextIsWhatTheJsonLibraryWrites) {
  // The last group holds a negative score and both ends of the 32-bit range. The lowest value is
  // spelt as a difference because 2147483648 does not fit an int before the minus sign is applied.
  const std::vector<std::vector<LevelProgress>> cases = {
      {},
      {{0, false, false, false}},
      {{3, true, true, true}, {1, false, true, false}, {0, true, false, true}},
      {{-7, false, true, true}, {2147483647, true, false, false}, {-2147483647 - 1, false, false, true}},
  };
  for (const auto& records : cases) {
    game::SerializableLevelsList list;
    list.progress = records;
    // ordered_json keeps members in the order they were added, where the plain json type would
    // sort them by name. Starting from array() makes the empty case print as [] and not as null.
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (const LevelProgress& p : records)
      all.push_back({{"score", p.score},
                     {"crownCollected", p.crownCollected},
                     {"isUnlocked", p.isUnlocked},
                     {"levelVisible", p.levelVisible}});
    EXPECT_EQ(list.ToJson(), nlohmann::ordered_json({{"progress", all}}).dump());
  }
}

TEST_F(WorldsListTest, SaveAndLoadRoundTripThroughTheFile) {
  WorldsList saved = Catalogue("standard_two_worlds.json");
  saved.LoadProgress();
  Level(saved, 0, 1).progress = {3, true, true, true};
  Level(saved, 1, 0).progress = {1, false, true, false};
  ASSERT_TRUE(saved.SaveProgress());

  // A second catalogue with no progress of its own, so that equal values can only have come from
  // the file.
  WorldsList loaded = Catalogue("standard_two_worlds.json");
  EXPECT_EQ(loaded.LoadProgress(), LoadOutcome::Loaded);
  for (std::size_t w = 0; w < saved.worlds.size(); ++w) {
    for (std::size_t l = 0; l < saved.worlds[w].levels.size(); ++l) {
      EXPECT_EQ(loaded.worlds[w].levels[l].progress, saved.worlds[w].levels[l].progress) << w << "/" << l;
    }
  }
}

TEST_F(WorldsListTest, FirstStartOpensOnlyTheFirstStandardLevel) {
  WorldsList standard = Catalogue("standard_two_worlds.json");
  WorldsList hard = Catalogue("hard_three_worlds.json");
  // A missing file is a normal outcome, told apart from a damaged one; the levels are still set to
  // their starting state.
  EXPECT_EQ(standard.LoadProgress(), LoadOutcome::Missing);
  EXPECT_EQ(hard.LoadProgress(), LoadOutcome::Missing);
  EXPECT_TRUE(Level(standard, 0, 0).progress.isUnlocked);
  EXPECT_FALSE(Level(standard, 0, 1).progress.isUnlocked);
  EXPECT_FALSE(hard.IsGameModeUnlocked());
  // A fresh Hard catalogue still names its first level, although it is locked.
  EXPECT_EQ(hard.GetLastUnlockedLevel(), &Level(hard, 0, 0));
  EXPECT_TRUE(Listing(dir_).empty());  // loading writes nothing
}

TEST_F(WorldsListTest, RecordsBindByPositionWhateverTheirNumber) {
  // Three records for five levels: levels 4 and 5 start fresh.
  WritePlain("game_progress.dat",
             "{\"progress\":[{\"score\":3,\"crownCollected\":true,\"isUnlocked\":true,\"levelVisible\":true},"
             "{\"score\":1,\"isUnlocked\":true},{\"score\":2,\"crownCollected\":false,\"isUnlocked\":true,"
             "\"levelVisible\":true,\"futureFlag\":7}]}");
  WorldsList list = Catalogue("standard_two_worlds.json");
  // Only three records are on disk, so this last level gets none and must fall back to the
  // defaults instead of keeping what it holds.
  Level(list, 1, 1).progress = {3, true, true, true};  // stale memory is replaced
  EXPECT_EQ(list.LoadProgress(), LoadOutcome::Loaded);
  EXPECT_EQ(Level(list, 0, 0).progress, (LevelProgress{3, true, true, true}));
  EXPECT_EQ(Level(list, 0, 1).progress, (LevelProgress{1, false, true, false}));  // missing members: defaults
  // The unknown member futureFlag is passed over and does not spoil the rest of its record.
  EXPECT_EQ(Level(list, 0, 2).progress, (LevelProgress{2, false, true, true}));
  // The first world has three levels, so a fourth record would have belonged here, to the first
  // level of the second world.
  EXPECT_EQ(Level(list, 1, 0).progress, LevelProgress{});
  EXPECT_EQ(Level(list, 1, 1).progress, LevelProgress{});

  // Seven records for five levels: the surplus is ignored.
  game::SerializableLevelsList many;
  // The scores run 0, 1, 2, 3, 0, 1, 2. The five levels take the first five, which add up to 6,
  // out of 5 x 3 = 15 possible stars.
  for (int i = 0; i < 7; ++i) many.progress.push_back({i % 4, false, true, true});
  WritePlain("game_progress.dat", many.ToJson());
  EXPECT_EQ(list.LoadProgress(), LoadOutcome::Loaded);
  EXPECT_EQ(Level(list, 1, 1).progress, (LevelProgress{0, false, true, true}));  // record 5 of 7
  EXPECT_EQ(list.GetAcquiredStarsCount(), 0 + 1 + 2 + 3 + 0);
  EXPECT_EQ(list.GetAvaibleStarsCount(), 15);
}

TEST_F(WorldsListTest, DamagedProgressIsLoggedKeptAsideAndReplacedAtTheNextSave) {
  struct Case {
    const char* name;
    std::string fileBytes;
    const char* reason;
  };
  // The cases fail at successive stages: the Base64 text, the JSON syntax, the type of a member,
  // the size of a number. The last one also checks that a very long value is cut short in the log.
  const std::vector<Case> cases = {
      {"not enciphered", "{\"progress\":[]}", "not valid Base64"},
      {"enciphered nonsense", game::DES::EncryptToBase64("progress: lots", "mq7tz2wk"), "not valid JSON"},
      {"wrong types", game::DES::EncryptToBase64("{\"progress\":[{\"isUnlocked\":\"yes\"}]}", "mq7tz2wk"), "record 0"},
      {"a number too large to read", game::DES::EncryptToBase64("{\"progress\":[{\"score\":1e999}]}", "mq7tz2wk"),
       "number too large"},
      {"a long text for a score",
       game::DES::EncryptToBase64("{\"progress\":[{\"score\":\"" + std::string(4000, 'x') + "\"}]}", "mq7tz2wk"),
       "found \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the case before left, so that exactly one copy kept aside is found below.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    WriteFile(Path("game_progress.dat"), c.fileBytes);

    WorldsList list = Catalogue("standard_two_worlds.json");
    // Progress already in memory must not survive a damaged load; it is checked again further
    // down.
    Level(list, 0, 2).progress = {3, true, true, true};
    EXPECT_EQ(list.LoadProgress(), LoadOutcome::Damaged);
    EXPECT_TRUE(Logged(LogLevel::Error, {"progress file", "game_progress.dat", c.reason, "kept as", "first start"}))
        << LogText();

    // The damaged bytes are kept, and the catalogue is as on a first start.
    std::vector<std::string> aside = FilesStartingWith("game_progress.dat.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(Path(aside[0])), c.fileBytes);
    // The damaged file was moved away, not copied, so the next save starts with a free name.
    EXPECT_FALSE(std::filesystem::exists(Path("game_progress.dat")));
    EXPECT_TRUE(Level(list, 0, 0).progress.isUnlocked);
    EXPECT_EQ(Level(list, 0, 2).progress, LevelProgress{});

    ASSERT_TRUE(list.SaveProgress());
    WorldsList again = Catalogue("standard_two_worlds.json");
    EXPECT_EQ(again.LoadProgress(), LoadOutcome::Loaded);
  }
}

TEST_F(WorldsListTest, OutOfRangeScoreIsBroughtIntoRange) {
  WritePlain("game_progress.dat", "{\"progress\":[{\"score\":9,\"isUnlocked\":true},{\"score\":-2}]}");
  WorldsList list = Catalogue("standard_two_worlds.json");
  // A score outside 0 to 3 does not make the file damaged: 9 becomes 3, -2 becomes 0, and the
  // other members of the record are still used.
  EXPECT_EQ(list.LoadProgress(), LoadOutcome::Loaded);
  EXPECT_EQ(Level(list, 0, 0).progress.score, 3);
  EXPECT_EQ(Level(list, 0, 1).progress.score, 0);
  EXPECT_TRUE(Logged(LogLevel::Warning, {"record 0", "score 9"}));
}

// Worlds and levels count from 0 here, so world 0, level 2 is the third level of the first world.
struct UnlockCase {
  const char* name;
  const char* catalogue;
  int world, level;          // the level just won
  int nextWorld, nextLevel;  // the level expected to open; -1 for none
};

TEST_F(WorldsListTest, UnlockNextLevelAtWorldEnds) {
  // In Standard the last level of a world leads on to the next world. In Hard it leads nowhere,
  // because stars open the worlds there.
  const std::vector<UnlockCase> cases = {
      {"Standard, inside a world", "standard_two_worlds.json", 0, 0, 0, 1},
      {"Standard, last of a world opens the next world", "standard_two_worlds.json", 0, 2, 1, 0},
      {"Standard, last of the last world", "standard_two_worlds.json", 1, 1, -1, -1},
      {"Hard, inside a world", "hard_three_worlds.json", 1, 0, 1, 1},
      {"Hard, last of a world opens nothing", "hard_three_worlds.json", 0, 1, -1, -1},
      {"Hard, last of the last world", "hard_three_worlds.json", 2, 0, -1, -1},
  };
  for (const UnlockCase& c : cases) {
    SCOPED_TRACE(c.name);
    WorldsList list = Catalogue(c.catalogue);
    // Gives the state of a first start without touching the disk. The Hard levels are all locked
    // then, so the level passed as won need not be open itself.
    list.ApplyProgress({});
    // Kept to show that nothing at all changes when there is no next level.
    const std::string before = list.ProgressText();
    game::LevelData* next = list.UnlockNextLevelTo(Level(list, c.world, c.level));
    if (c.nextWorld < 0) {
      EXPECT_EQ(next, nullptr);
      EXPECT_EQ(list.ProgressText(), before);
    } else {
      // Compares addresses: the result points at the level inside the list, not at a copy.
      EXPECT_EQ(next, &Level(list, c.nextWorld, c.nextLevel));
      EXPECT_TRUE(next != nullptr && next->progress.isUnlocked);
    }
  }
  EXPECT_TRUE(Listing(dir_).empty());  // unlocking does not save
}

TEST_F(WorldsListTest, TryUnlockWorldsAtAndBelowTheThreshold) {
  WorldsList hard = Catalogue("hard_three_worlds.json");  // thresholds 6, 12, 9
  hard.LoadProgress();
  EXPECT_FALSE(hard.CanUnlockMode(5));
  // One star short of the first world's threshold nothing opens, and so nothing is written either.
  EXPECT_FALSE(hard.TryUnlockWorlds(5));
  EXPECT_FALSE(std::filesystem::exists(Path("hard_game_progress.dat")));

  EXPECT_TRUE(hard.CanUnlockMode(6));
  EXPECT_TRUE(hard.TryUnlockWorlds(6));
  EXPECT_TRUE(hard.IsGameModeUnlocked());
  EXPECT_FALSE(hard.CanUnlockMode(100));                // once open, never again
  EXPECT_FALSE(Level(hard, 0, 1).progress.isUnlocked);  // only first levels open by stars
  ASSERT_TRUE(engine::Files::Exists(Path("hard_game_progress.dat")));
  // TryUnlockWorlds has saved the new state itself; the test makes no SaveProgress call.
  EXPECT_EQ(Plain("hard_game_progress.dat"), hard.ProgressText());
  EXPECT_FALSE(hard.TryUnlockWorlds(6));

  // World 3 (9 stars) opens while world 2 (12) stays closed; the last unlocked level
  // still stops before the first locked one in catalogue order.
  Level(hard, 0, 1).progress.isUnlocked = true;
  // The result tells whether this call opened the mode, not whether it opened a world. The mode is
  // open already, so it is false although the third world opens here.
  EXPECT_FALSE(hard.TryUnlockWorlds(9));
  EXPECT_TRUE(Level(hard, 2, 0).progress.isUnlocked);
  EXPECT_FALSE(Level(hard, 1, 0).progress.isUnlocked);
  // The walk passes both levels of the first world and stops at the locked second world, so the
  // open level in the third one is not considered.
  EXPECT_EQ(hard.GetLastUnlockedLevel(), &Level(hard, 0, 1));

  hard.SetlevelsUnlocked(true);
  // With every level open nothing stops the walk, and it ends at the last level of the last world.
  EXPECT_EQ(hard.GetLastUnlockedLevel(), &Level(hard, 2, 0));
}

TEST_F(WorldsListTest, SetlevelsUnlockedKeepsTheFirstStandardLevelOpenAndSaves) {
  WorldsList list = Catalogue("standard_two_worlds.json");
  // Locking everything makes an exception for the first Standard level, and the result is saved at
  // once.
  list.SetlevelsUnlocked(false);
  EXPECT_TRUE(Level(list, 0, 0).progress.isUnlocked);
  EXPECT_FALSE(Level(list, 1, 0).progress.isUnlocked);
  EXPECT_EQ(Plain("game_progress.dat"), list.ProgressText());
  // Deletes the file only. Progress in memory stays until something is loaded or applied.
  EXPECT_TRUE(list.ClearSave());
  EXPECT_TRUE(Listing(dir_).empty());
  EXPECT_TRUE(Level(list, 0, 0).progress.isUnlocked);  // memory is not changed
}

TEST_F(WorldsListTest, FirstInAnyWorldComparesIdentity) {
  WorldsList list = Catalogue("standard_two_worlds.json");
  EXPECT_TRUE(list.IsLevelFirstInAnyWorld(Level(list, 0, 0)));
  EXPECT_TRUE(list.IsLevelFirstInAnyWorld(Level(list, 1, 0)));
  EXPECT_FALSE(list.IsLevelFirstInAnyWorld(Level(list, 0, 1)));
  // Equal content at another address is not a level of this list, so callers must pass a reference
  // to the list's own level and never a copy.
  const game::LevelData copy = Level(list, 1, 0);
  EXPECT_FALSE(list.IsLevelFirstInAnyWorld(copy));
}

TEST_F(WorldsListTest, SetProgressKeepsTheBestResult) {
  WorldsList list = Catalogue("standard_two_worlds.json");
  game::ScriptableLevelData current;
  current.worldsList = &list;
  current.levelData = &Level(list, 0, 1);

  // The level is still locked, yet its result is stored: SetProgress does not ask whether the
  // level was open.
  current.SetProgress(1, false);  // a skipped, never-completed level
  EXPECT_EQ(current.levelData->progress.score, 1);
  current.SetProgress(3, true);
  // Neither the score of 3 nor the crown is lost to a run with 1 star and no crown.
  current.SetProgress(1, false);  // worse later run
  EXPECT_EQ(Level(list, 0, 1).progress.score, 3);
  EXPECT_TRUE(Level(list, 0, 1).progress.crownCollected);
  // SetProgress leaves saving to its caller.
  EXPECT_TRUE(Listing(dir_).empty());

  current.levelData = nullptr;
  // Without a current level the call logs a warning and returns instead of following the null
  // pointer.
  current.SetProgress(2, true);
  EXPECT_TRUE(Logged(LogLevel::Warning, {"no level"}));
}

}  // namespace
