/*
 * Tests the settings store, which answers each read from layers: a value set by code, then one
 * loaded from the file, then the registered default, then the caller's fallback. Values are kept
 * as text and parsed when read, so a bad number shows up in the log at the first Get and not at
 * Load. SetUp registers the defaults the tests rely on, and LoadText feeds the parser. Most parser
 * checks look at both the value read and the line logged, through the sink of PlatformTest.
 */
#include "PlatformTest.hpp"

#include "engine/platform/Settings.hpp"

namespace {

using engine::LogLevel;
using marrowby_test::PlatformTest;
namespace Settings = engine::Settings;

class SettingsTest : public PlatformTest {
 protected:
  // The base setup must come first: it clears old values and installs the sink.
  void SetUp() override {
    PlatformTest::SetUp();
    Settings::Define("test.speed", "5", "rope speed");
    Settings::Define("test.scale", "1.5", "scale");
    Settings::Define("test.sound", "on", "sound on or off");
    Settings::Define("test.url", "https://example.org/ads", "server");
    // As text this default is fine; it fails only when read as a number, which leaves the caller's
    // fallback.
    Settings::Define("test.brokenDefault", "lots", "a default that does not parse");
  }

  // Writes settings.ini and loads it.
  bool LoadText(const std::string& text) {
    // WriteFile truncates, so a second call in one test replaces the earlier text.
    WriteFile(Path("settings.ini"), text);
    return Settings::Load(Path("settings.ini"));
  }
};

TEST_F(SettingsTest, MissingFileGivesDefaultsAndFallbacks) {
  // A missing file counts as success and logs no warning, as a game without a settings file is a
  // normal case.
  EXPECT_TRUE(Settings::Load(Path("settings.ini")));
  EXPECT_EQ(Settings::GetInt("test.speed"), 5);
  EXPECT_EQ(Settings::GetFloat("test.scale"), 1.5f);
  EXPECT_TRUE(Settings::GetBool("test.sound"));
  EXPECT_EQ(Settings::Get("test.url"), "https://example.org/ads");
  EXPECT_EQ(Settings::Get("test.undefined", "fallback"), "fallback");
  // A key that is neither registered nor set gives the caller's 17.
  EXPECT_EQ(Settings::GetInt("test.undefined", 17), 17);
  EXPECT_EQ(Settings::Definitions().at("test.speed"), (std::pair<std::string, std::string>{"5", "rope speed"}));
  EXPECT_EQ(CountLogged(LogLevel::Warning), 0) << LogText();
}

TEST_F(SettingsTest, FileOverridesDefaultsAndSetOverridesTheFile) {
  // Each line tests one rule. The byte-order mark must not become part of the first key, and the
  // carriage return must not stay in the value. A '#' opens a comment after a space but not inside
  // "/#top". The first '=' splits the line, so further ones belong to the value.
  ASSERT_TRUE(
      LoadText("\xEF\xBB\xBF"  // a byte-order mark from a Windows editor
               "test.speed=9\r\n"
               "  test.scale   =   0.25  \n"
               "test.url = https://example.org/#top   # where ads come from\n"
               "test.sound = off ; quiet please\n"
               "test.extra = =kept as is=\n"));
  EXPECT_EQ(Settings::GetInt("test.speed"), 9);
  EXPECT_EQ(Settings::GetFloat("test.scale"), 0.25f);
  EXPECT_EQ(Settings::Get("test.url"), "https://example.org/#top");
  // The fallback and the default both mean true, so false can only come from the file.
  EXPECT_FALSE(Settings::GetBool("test.sound", true));
  EXPECT_EQ(Settings::Get("test.extra"), "=kept as is=");

  Settings::Set("test.speed", "12");
  EXPECT_EQ(Settings::GetInt("test.speed"), 12);
  // Clear drops the value set by code and the loaded ones, but definitions stay: the speed is 5
  // again, while the unregistered test.extra is empty.
  Settings::Clear();
  EXPECT_EQ(Settings::GetInt("test.speed"), 5);
  EXPECT_EQ(Settings::Get("test.extra"), "");
}

// A load starts afresh instead of merging: the speed from the first file is gone and its default 5
// returns.
TEST_F(SettingsTest, LoadReplacesWhatTheLastLoadRead) {
  ASSERT_TRUE(LoadText("test.speed = 9\n"));
  ASSERT_TRUE(LoadText("test.scale = 2\n"));
  EXPECT_EQ(Settings::GetInt("test.speed"), 5);
  EXPECT_EQ(Settings::GetFloat("test.scale"), 2.0f);
}

TEST_F(SettingsTest, MalformedLinesAreReportedWithLineNumberAndSkipped) {
  ASSERT_TRUE(
      LoadText("# comment\n"
               "; another comment\n"
               "\n"
               "test.speed = 7\n"
               "just some words\n"
               "   = 3\n"
               "test.scale = 3\n"));
  const std::string file = Path("settings.ini");
  EXPECT_TRUE(Logged(LogLevel::Warning, {file, "line 5", "just some words"})) << LogText();
  EXPECT_TRUE(Logged(LogLevel::Warning, {file, "line 6"})) << LogText();
  EXPECT_EQ(CountLogged(LogLevel::Warning), 2) << LogText();
  EXPECT_EQ(Settings::GetInt("test.speed"), 7);
  EXPECT_EQ(Settings::GetFloat("test.scale"), 3.0f);
}

TEST_F(SettingsTest, LinesOfADamagedFileAreQuotedEscapedAndCutInTheLog) {
  // The file has five lines: control characters without an '=', 4096 times 'x', a number that does
  // not parse, and one key set twice with a control character in its name.
  ASSERT_TRUE(LoadText("bell\x07 and \x1b[2J clear\n" + std::string(4096, 'x') +
                       "\ntest.speed = fast\x1b\n"
                       "t\x01st = 1\nt\x01st = 2\n"));
  // This read is what parses the text and logs the warning about test.speed, so it must run before
  // the log is searched.
  EXPECT_EQ(Settings::GetInt("test.speed"), 5);
  const std::string file = Path("settings.ini");
  EXPECT_TRUE(Logged(LogLevel::Warning, {file, "line 1: \"bell\\x07 and \\x1b[2J clear\" is not of the form"}))
      << LogText();
  // A long line is cut to its first 80 characters, followed by "...".
  EXPECT_TRUE(Logged(LogLevel::Warning, {file, "line 2: \"" + std::string(80, 'x') + "...\" is not of the form"}))
      << LogText();
  EXPECT_TRUE(Logged(LogLevel::Warning, {"\"test.speed\" = \"fast\\x1b\" is not a whole number"})) << LogText();
  // A control character is written as \x and two hex digits in keys as well as values.
  EXPECT_TRUE(Logged(LogLevel::Warning, {file, "line 5: \"t\\x01st\" was already set on line 4"})) << LogText();
  EXPECT_TRUE(Logged(LogLevel::Info, {"unknown setting \"t\\x01st\""})) << LogText();
  // Nothing of the file reaches the log raw: no control character, no line beyond a screen or two.
  for (const std::string& line : LoggedLines()) {
    EXPECT_LT(line.size(), 300u) << line;
    for (char c : line) EXPECT_GE(static_cast<unsigned char>(c), 0x20u) << line;
  }
}

TEST_F(SettingsTest, UnknownKeysAreKeptAndReportedOnce) {
  ASSERT_TRUE(LoadText("test.mystery = 42\n"));
  // The second load of the same unknown key adds no report, so the count below stays at 1. That
  // count also requires loading to log nothing else at Info.
  ASSERT_TRUE(LoadText("test.mystery = 42\n"));
  EXPECT_EQ(Settings::GetInt("test.mystery"), 42);
  EXPECT_TRUE(Logged(LogLevel::Info, {"unknown setting", "test.mystery"})) << LogText();
  EXPECT_EQ(CountLogged(LogLevel::Info), 1) << LogText();
}

TEST_F(SettingsTest, LaterDuplicateWinsWithAWarning) {
  ASSERT_TRUE(LoadText("test.speed = 1\ntest.speed = 2\n"));
  EXPECT_EQ(Settings::GetInt("test.speed"), 2);
  // The warning names both places: the line that wins and the earlier one it replaces.
  EXPECT_TRUE(Logged(LogLevel::Warning, {"line 2", "test.speed", "line 1"})) << LogText();
}

TEST_F(SettingsTest, UnreadableFileIsAnError) {
  // A folder at that path exists but cannot be read as a file, which must count as an error,
  // unlike a missing file.
  std::filesystem::create_directory(Path("settings.ini"));
  EXPECT_FALSE(Settings::Load(Path("settings.ini")));
  EXPECT_TRUE(Logged(LogLevel::Warning, {Path("settings.ini")})) << LogText();
}

TEST_F(SettingsTest, BadNumberFallsBackToTheDefaultAndWarnsOnce) {
  Settings::Set("test.speed", "fast");
  // The registered default 5 comes before the caller's 99. Reading twice must still give a single
  // warning, or a setting read in every frame would flood the log.
  EXPECT_EQ(Settings::GetInt("test.speed", 99), 5);
  EXPECT_EQ(Settings::GetInt("test.speed", 99), 5);
  EXPECT_TRUE(Logged(LogLevel::Warning, {"test.speed", "fast"})) << LogText();
  EXPECT_EQ(CountLogged(LogLevel::Warning), 1) << LogText();

  // Neither the value nor the default parses: the caller's fallback.
  Settings::Set("test.brokenDefault", "many");
  // "many" fails, then the default "lots" fails, and only then does 99 apply.
  EXPECT_EQ(Settings::GetInt("test.brokenDefault", 99), 99);
  // An unregistered key with a bad value: the fallback as well.
  Settings::Set("test.loose", "x");
  EXPECT_EQ(Settings::GetFloat("test.loose", 0.5f), 0.5f);
}

TEST_F(SettingsTest, AWholeNumberBeyondTheRangeSaysWhichRange) {
  ASSERT_TRUE(LoadText("test.speed = 3000000000\n"));
  EXPECT_EQ(Settings::GetInt("test.speed"), 5);
  // The text is a whole number, just too large, so the message states the limits and the default
  // used in its place.
  EXPECT_TRUE(Logged(LogLevel::Warning, {"test.speed", "3000000000", "a whole number from -2147483648 to 2147483647",
                                         "the default \"5\""}))
      << LogText();
}

// An input and what reading it must give. A result of 5 means the text was rejected, as no
// accepted input in the table has that value.
struct IntCase {
  const char* text;
  int expected;  // 5 is the default of test.speed
};

// GoogleTest finds this by argument-dependent lookup and shows the text in its output instead of
// the raw bytes of the struct.
void PrintTo(const IntCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class IntParsing : public SettingsTest, public testing::WithParamInterface<IntCase> {};

TEST_P(IntParsing, AcceptsWholeNumbersOnly) {
  Settings::Set("test.speed", GetParam().text);
  EXPECT_EQ(Settings::GetInt("test.speed"), GetParam().expected) << GetParam().text;
}

// Outer spaces and one leading sign are accepted. The whole text must be used up, which rules out
// "12abc", "1.5" and "0x10". 2147483647 is the last value that fits; one more gives the default,
// as does -2147483649, one below the lowest int.
INSTANTIATE_TEST_SUITE_P(Settings, IntParsing,
                         testing::Values(IntCase{"12", 12}, IntCase{"-3", -3}, IntCase{"+4", 4}, IntCase{" 8 ", 8},
                                         IntCase{"2147483647", 2147483647}, IntCase{"2147483648", 5}, IntCase{"1.5", 5},
                                         IntCase{"12abc", 5}, IntCase{"", 5}, IntCase{"0x10", 5}, IntCase{"+-1", 5},
                                         IntCase{"3000000000.0", 5}, IntCase{"1e100", 5}, IntCase{"-2147483649", 5}));

struct FloatCase {
  const char* text;
  float expected;  // 1.5 is the default of test.scale
};

void PrintTo(const FloatCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

// Repeats the scheme of IntParsing for floats, with 1.5 as the sign of a rejected text.
class FloatParsing : public SettingsTest, public testing::WithParamInterface<FloatCase> {};

TEST_P(FloatParsing, AcceptsFiniteNumbersOnly) {
  Settings::Set("test.scale", GetParam().text);
  EXPECT_EQ(Settings::GetFloat("test.scale"), GetParam().expected) << GetParam().text;
}

// "nan" and "inf" are refused although common parsers read them. "1e99" fits a double but not a
// float, and "1,5" shows that the decimal mark is a point.
INSTANTIATE_TEST_SUITE_P(Settings, FloatParsing,
                         testing::Values(FloatCase{"0.25", 0.25f}, FloatCase{"-2", -2.0f}, FloatCase{"+1e2", 100.0f},
                                         FloatCase{"nan", 1.5f}, FloatCase{"inf", 1.5f}, FloatCase{"1e99", 1.5f},
                                         FloatCase{"1,5", 1.5f}, FloatCase{"", 1.5f}));

// The default is true, so a false result proves that the word itself was understood.
struct BoolCase {
  const char* text;
  bool expected;  // true is the default of test.sound
};

void PrintTo(const BoolCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class BoolParsing : public SettingsTest, public testing::WithParamInterface<BoolCase> {};

TEST_P(BoolParsing, AcceptsTheUsualWords) {
  Settings::Set("test.sound", GetParam().text);
  EXPECT_EQ(Settings::GetBool("test.sound"), GetParam().expected) << GetParam().text;
}

// Case does not matter: "FALSE" and "Off" work like their lowercase forms. "maybe", "2" and the
// empty text are not among the words, so the true expected for them is the default.
INSTANTIATE_TEST_SUITE_P(Settings, BoolParsing,
                         testing::Values(BoolCase{"false", false}, BoolCase{"FALSE", false}, BoolCase{"0", false},
                                         BoolCase{"no", false}, BoolCase{"Off", false}, BoolCase{"true", true},
                                         BoolCase{"1", true}, BoolCase{"YES", true}, BoolCase{"on", true},
                                         BoolCase{"maybe", true}, BoolCase{"2", true}, BoolCase{"", true}));

}  // namespace
