/*
 * Drives the preference store through its full cycle: set values in memory, save them as
 * preferences.json in the data folder, and reload. Reload replaces what is in memory with what the
 * file holds, so tests that plant a file must call it afterwards, as SetUp has already loaded from
 * an empty folder. The damage tests check that a bad file is copied aside byte for byte before the
 * store carries on without the parts it could not read.
 */
#include "PlatformTest.hpp"

#include "engine/platform/Files.hpp"
#include "engine/platform/Preferences.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

namespace {

using engine::LogLevel;
using marrowby_test::PlatformTest;
namespace Preferences = engine::Preferences;

class PreferencesTest : public PlatformTest {
 protected:
  std::string File() const { return Path("preferences.json"); }

  // rfind with position 0 can match only at the start, so it works as a prefix test. The rest of
  // the name is left open, and callers read it from the result.
  std::vector<std::string> DamagedCopies() const {
    std::vector<std::string> copies;
    for (const std::string& name : Listing(dir_)) {
      if (name.rfind("preferences.json.damaged-", 0) == 0) copies.push_back(name);
    }
    return copies;
  }
};

TEST_F(PreferencesTest, EveryTypeSurvivesSaveAndReload) {
  Preferences::SetInt("Level", -42);
  // This float has no exact binary form, and the check after the reload uses plain equality, so
  // the file must hold enough digits to bring back the same bits.
  Preferences::SetFloat("MusicVolume", -12.3f);
  Preferences::SetString("Standard_PanelShown", "yes \"quoted\"\n\xc3\xa9");
  Preferences::SetString("Empty", "");
  ASSERT_TRUE(Preferences::Save());
  // Set after the save, so Reload must discard it.
  Preferences::SetInt("Unsaved", 1);

  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("Level"), -42);
  EXPECT_EQ(Preferences::GetFloat("MusicVolume"), -12.3f);
  EXPECT_EQ(Preferences::GetString("Standard_PanelShown"), "yes \"quoted\"\n\xc3\xa9");
  // A stored empty string differs from a missing key; GetString alone could not tell them apart.
  EXPECT_TRUE(Preferences::HasKey("Empty"));
  EXPECT_FALSE(Preferences::HasKey("Unsaved"));

  auto document = nlohmann::json::parse(ReadFile(File()));
  // Pins the layout on disk, an object with "type" and "value" for each key. Changing it would
  // make existing players' files unreadable.
  EXPECT_EQ(document["Level"], (nlohmann::json{{"type", "int"}, {"value", -42}}));
  EXPECT_EQ(document["MusicVolume"]["type"], "float");
  EXPECT_EQ(document["Empty"], (nlohmann::json{{"type", "string"}, {"value", ""}}));
  // Nothing else may stay in the folder after a save, such as a temporary file or a damaged copy.
  EXPECT_EQ(Listing(dir_), std::vector<std::string>{"preferences.json"});
}

TEST_F(PreferencesTest, KeyKeepsItsLastTypeAndOtherTypesGiveTheFallback) {
  Preferences::SetFloat("EffectsVolume", 0.5f);
  // No conversion between types takes place: the key holds a float, so the int read gives the
  // caller's 7 and not a rounded 0.
  EXPECT_EQ(Preferences::GetInt("EffectsVolume", 7), 7);
  EXPECT_EQ(Preferences::GetString("EffectsVolume", "none"), "none");
  // Setting another type replaces the entry, so from here the float read is the one that falls
  // back.
  Preferences::SetInt("EffectsVolume", 3);
  EXPECT_EQ(Preferences::GetInt("EffectsVolume"), 3);
  EXPECT_EQ(Preferences::GetFloat("EffectsVolume", -1.0f), -1.0f);
  EXPECT_EQ(Preferences::GetInt("Missing", 9), 9);
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAll) {
  Preferences::SetInt("a", 1);
  Preferences::SetInt("b", 2);
  Preferences::DeleteKey("a");
  EXPECT_FALSE(Preferences::HasKey("a"));
  EXPECT_TRUE(Preferences::HasKey("b"));
  Preferences::DeleteAll();
  ASSERT_TRUE(Preferences::Save());
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("b"));
}

TEST_F(PreferencesTest, NonFiniteFloatIsRefused) {
  Preferences::SetFloat("MusicVolume", 1.0f);
  // JSON has no NaN, so the value is refused when set. The earlier 1.0 stays instead of being
  // removed.
  Preferences::SetFloat("MusicVolume", std::nanf(""));
  EXPECT_EQ(Preferences::GetFloat("MusicVolume"), 1.0f);
  EXPECT_TRUE(Logged(LogLevel::Warning, {"MusicVolume"})) << LogText();
}

struct BrokenCase {
  const char* name;
  const char* text;
};

// Runs the whole-file damage test once for each BrokenCase.
class BrokenPreferences : public PreferencesTest, public testing::WithParamInterface<BrokenCase> {};

// Covers damage to the file as a whole, where no entry can be kept. The copy must equal the
// original text, and the store must be usable again at once.
TEST_P(BrokenPreferences, AreKeptAsideAndTheStoreStartsEmpty) {
  const std::string text = GetParam().text;
  WriteFile(File(), text);
  Preferences::Reload();

  EXPECT_FALSE(Preferences::HasKey("MusicVolume"));
  EXPECT_TRUE(Logged(LogLevel::Warning, {File(), "damaged"})) << LogText();
  std::vector<std::string> copies = DamagedCopies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadFile(Path(copies[0])), text);

  // The game goes on: the next save writes a good file.
  Preferences::SetInt("MusicVolume", 2);
  ASSERT_TRUE(Preferences::Save());
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("MusicVolume"), 2);
}

// Each text fails for its own reason: cut off inside a key, zero bytes long, valid JSON with an
// array on top, a byte 0xFF that cannot occur in UTF-8, and 1e999, which is beyond the largest
// double of about 1.8e308.
INSTANTIATE_TEST_SUITE_P(
    Preferences, BrokenPreferences,
    testing::Values(BrokenCase{"Truncated", R"({"MusicVolume":{"type":"float","val)"}, BrokenCase{"Empty", ""},
                    BrokenCase{"NotAnObject", R"([{"type":"int","value":1}])"},
                    BrokenCase{"NotUtf8", "{\"MusicVolume\":{\"type\":\"string\",\"value\":\"\xff\"}}"},
                    BrokenCase{"NumberTooLarge", R"({"MusicVolume":{"type":"float","value":1e999}})"}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST_F(PreferencesTest, BadEntriesAreDroppedOneByOneAndTheOriginalKept) {
  const std::string text = R"({
        "good": {"type": "int", "value": 5},
        "wrongValue": {"type": "int", "value": "five"},
        "tooBig": {"type": "int", "value": 3000000000},
        "unknownType": {"type": "bool", "value": true},
        "bare": 4,
        "wholeFloat": {"type": "float", "value": 2},
        "bell\u0007": 1
    })";
  WriteFile(File(), text);
  Preferences::Reload();

  EXPECT_EQ(Preferences::GetInt("good"), 5);
  EXPECT_EQ(Preferences::GetFloat("wholeFloat"), 2.0f);
  for (const char* key : {"wrongValue", "tooBig", "unknownType", "bare"}) {
    EXPECT_FALSE(Preferences::HasKey(key)) << key;
    EXPECT_TRUE(Logged(LogLevel::Warning, {File(), key})) << key << "\n" << LogText();
  }
  // A key is quoted with its control characters written out.
  EXPECT_TRUE(Logged(LogLevel::Warning, {File(), "unreadable entry \"bell\\x07\""})) << LogText();
  std::vector<std::string> copies = DamagedCopies();
  // One copy for the file, although five entries were dropped.
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadFile(Path(copies[0])), text);
}

TEST_F(PreferencesTest, SaveFailureIsReported) {
  WriteFile(Path("plain"), "in the way");
  // The data folder now lies beneath a regular file, so it cannot be created and the save has
  // nowhere to write.
  engine::Paths::SetDataDir(Path("plain/data"));
  Preferences::Reload();
  Preferences::SetInt("a", 1);
  EXPECT_FALSE(Preferences::Save());
  EXPECT_TRUE(Logged(LogLevel::Warning, {"Could not save the preferences", "plain/data"})) << LogText();
  EXPECT_EQ(Preferences::GetInt("a"), 1);  // still there in memory
}

}  // namespace
