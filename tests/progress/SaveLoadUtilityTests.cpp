/*
 * Checks the layer that turns a text into an enciphered file in the data folder and back. SaveData
 * and LoadData take a bare file name and report failure through their result, with a missing file
 * counting as success with an empty text. The last test covers the key, which comes from a setting
 * and falls back to the default when its length is wrong.
 */
#include "ProgressTest.hpp"

#include "game/progress/DES.hpp"
#include "game/progress/SaveLoadUtility.hpp"

#include "engine/platform/Settings.hpp"

namespace {

using engine::LogLevel;
using game::SaveLoadUtility;
using SaveLoadUtilityTest = marrowby_test::ProgressTest;

TEST_F(SaveLoadUtilityTest, SavedFileIsTheEnvelopeAndLoadsBack) {
  const std::string text = "{\"progress\":[]}";
  engine::Status saved = SaveLoadUtility::SaveData("game_progress.dat", text);
  ASSERT_TRUE(saved) << saved.error();

  // Enciphering has no random part, so the same text and key give the same bytes and the file can
  // be compared whole.
  EXPECT_EQ(ReadFile(Path("game_progress.dat")), game::DES::EncryptToBase64(text, "mq7tz2wk"));
  engine::Result<std::string> back = SaveLoadUtility::LoadData("game_progress.dat");
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(*back, text);
  EXPECT_EQ(Listing(dir_), std::vector<std::string>{"game_progress.dat"});  // no temporary left
}

TEST_F(SaveLoadUtilityTest, MissingFileLoadsEmptyAndDeletesQuietly) {
  engine::Result<std::string> loaded = SaveLoadUtility::LoadData("hard_game_progress.dat");
  // This line tells a missing file from a failed load, since value_or below gives an empty text
  // for both.
  EXPECT_TRUE(loaded);
  EXPECT_EQ(loaded.value_or(""), "");
  EXPECT_TRUE(SaveLoadUtility::DeleteFile("hard_game_progress.dat"));
  EXPECT_TRUE(Listing(dir_).empty());

  ASSERT_TRUE(SaveLoadUtility::SaveData("hard_game_progress.dat", "x"));
  EXPECT_TRUE(SaveLoadUtility::DeleteFile("hard_game_progress.dat"));
  EXPECT_TRUE(Listing(dir_).empty());
}

TEST_F(SaveLoadUtilityTest, DamagedFileIsAnErrorAndStaysUntouched) {
  WriteFile(Path("game_progress.dat"), "garbage that is not a save");
  engine::Result<std::string> loaded = SaveLoadUtility::LoadData("game_progress.dat");
  EXPECT_FALSE(loaded);
  EXPECT_NE(loaded.error().find("Base64"), std::string::npos) << loaded.error();
  // LoadData only reports the damage; it neither moves nor rewrites the file.
  EXPECT_EQ(ReadFile(Path("game_progress.dat")), "garbage that is not a save");
}

TEST_F(SaveLoadUtilityTest, OnlyPlainFileNamesAreAccepted) {
  // An empty name, the parent folder, a way out of the data folder and a subfolder: all three
  // operations must refuse each of them.
  for (const char* name : {"", "..", "../outside.dat", "saves/game_progress.dat"}) {
    SCOPED_TRACE(name);
    engine::Status saved = SaveLoadUtility::SaveData(name, "x");
    EXPECT_FALSE(saved);
    EXPECT_FALSE(saved.error().empty());
    EXPECT_FALSE(SaveLoadUtility::LoadData(name));
    EXPECT_FALSE(SaveLoadUtility::DeleteFile(name));
  }
  EXPECT_TRUE(Listing(dir_).empty());
}

TEST_F(SaveLoadUtilityTest, KeyIsASettingWithTheShippedDefault) {
  EXPECT_EQ(SaveLoadUtility::DefaultKey(), "mq7tz2wk");
  EXPECT_EQ(engine::Settings::Definitions().count("save.key"), 1u);

  engine::Settings::Set("save.key", "k3yk3yk3");
  EXPECT_EQ(SaveLoadUtility::ReadKeySetting(), "k3yk3yk3");

  // 12 characters cannot serve as a DES key, which takes 8 bytes, so the default is used and the
  // error names the setting.
  engine::Settings::Set("save.key", "too-long-key");
  EXPECT_EQ(SaveLoadUtility::ReadKeySetting(), "mq7tz2wk");
  EXPECT_TRUE(Logged(LogLevel::Error, {"save.key", "8 characters"}));
  EXPECT_FALSE(Logged(LogLevel::Error, {"too-long-key"}));  // the key is never logged
}

}  // namespace
