// The string tables: the marks inside values, and what a missing, broken or foreign-encoded
// table does (English, a report naming the file and line, never a crash).
#include <gtest/gtest.h>

#include <string>

#include "LocalisationTest.hpp"
#include "game/localisation/StringTable.hpp"

namespace {

using engine::LogLevel;
using game::LanguageController;
using game::StringTable;

// Tests the tables on two levels: through LanguageController, with files written into the test's
// own content folder, and through StringTable::Parse on text in memory. The fixture supplies only
// the English table, so another language is missing until a test writes it, and each test puts its
// tables in place before ControllerFor sets the language and fetches the service. Several tests
// compare exact numbers of log lines, so one more look-up of an unknown key can change their
// result.
constexpr int kItalian = static_cast<int>(game::SystemLanguage::Italian);
// Polish is a language of the game and Italian is not; ForceLanguage is tried with both.
constexpr int kPolish = static_cast<int>(game::SystemLanguage::Polish);

class StringTables : public marrowby_test::LocalisationTest {
 protected:
  void SetUp() override {
    // Has to come first: it sets content_ and creates the Languages folder that WriteTable writes
    // into.
    LocalisationTest::SetUp();
    // Some sections exist for what they lack: [Blank] has only spaces as its text, [NoText] has an
    // entry of another name, and [Case] is there to be asked for as "case".
    WriteTable("English",
               "; a comment\n"
               "[Greeting]\n"
               "text = Hello\n"
               "[Caret]\n"
               "text = Score:^\n"
               "[TwoLines]\n"
               "text = Top#Bottom\n"
               "[Both]\n"
               "text = ^Top#Bottom^\n"
               "[Rich]\n"
               "text = One<br>Two\n"
               "[Blank]\n"
               "text =    \n"
               "[NoText]\n"
               "note = not the text entry\n"
               "[Case]\n"
               "text = exact\n");
  }
};

TEST_F(StringTables, MarksInsideValues) {
  LanguageController* c = ControllerFor("English");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetString("Greeting"), "Hello");
  EXPECT_EQ(c->GetStringWithSpaces("Caret"), "Score: ");
  // Each getter replaces only its own marks: GetString leaves '^' in place, and
  // GetStringWithSpaces leaves '#' below.
  EXPECT_EQ(c->GetString("Caret"), "Score:^");
  EXPECT_EQ(c->GetStringWithNewLines("TwoLines"), "Top\nBottom");
  EXPECT_EQ(c->GetStringWithSpaces("TwoLines"), "Top#Bottom");
  EXPECT_EQ(c->GetStringWithNewLinesAndSpaces("Both"), " Top\nBottom ");
  EXPECT_EQ(c->GetRichString("Rich"), "One\nTwo");
  EXPECT_EQ(c->GetString("case"), "") << "keys match exactly, letter case included";
  // The one warning is for "case"; the look-ups that found a text logged none.
  EXPECT_EQ(CountLogged(LogLevel::Warning), 1);
}

TEST_F(StringTables, AMissingOrBlankTextIsEmptyAndLoggedOncePerKey) {
  LanguageController* c = ControllerFor("English");
  // Three rounds over three keys make nine look-ups but only three warnings. A blank text, a
  // section without a text entry and an unknown key are treated alike, whichever getter asks.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(c->GetString("Blank"), "");
    EXPECT_EQ(c->GetString("NoText"), "");
    EXPECT_EQ(c->GetStringWithNewLines("Nowhere"), "");
  }
  EXPECT_TRUE(Logged(LogLevel::Warning, {"MISSING LANG: sectionName=Blank -> "}));
  EXPECT_TRUE(Logged(LogLevel::Warning, {"MISSING LANG: sectionName=NoText -> "}));
  EXPECT_TRUE(Logged(LogLevel::Warning, {"MISSING LANG: sectionName=Nowhere -> "}));
  EXPECT_EQ(CountLogged(LogLevel::Warning), 3);
}

TEST_F(StringTables, AMissingTableFallsBackToEnglishWithOneLine) {
  LanguageController* c = ControllerFor("Polish");
  // The chosen language stays Polish although the texts come from the English table.
  EXPECT_EQ(c->GetSystemLanguageAsString(), "Polish");
  EXPECT_EQ(c->GetString("Greeting"), "Hello");
  EXPECT_TRUE(Logged(LogLevel::Info, {"Język w którym wyświetlamy teksty: Polish"}));
  EXPECT_TRUE(Logged(LogLevel::Error, {"The string table Languages/Strings_Polish is missing (looked for",
                                       "the texts are shown in English."}));
  // The look-up of "Greeting" adds no line of its own; the Info line above is outside this count.
  EXPECT_EQ(CountLogged(LogLevel::Error) + CountLogged(LogLevel::Warning), 1);
}

TEST_F(StringTables, WithoutAnyTableEveryTextIsEmpty) {
  // The German table was never written, so without the English one there is nothing left to fall
  // back to.
  std::filesystem::remove(TablePath("English"));
  LanguageController* c = ControllerFor("German");
  EXPECT_EQ(c->GetString("Greeting"), "");
  EXPECT_TRUE(Logged(LogLevel::Error, {"Languages/Strings_English is missing", "the texts are empty."}));
}

TEST_F(StringTables, AMalformedLineIsReportedWithFileAndLineAndTheRestIsKept) {
  WriteTable("Polish",
             "entry before = any key\n"   // 1
             "[Greeting]\n"               // 2
             "text = Cześć\n"             // 3
             "this line has no equals\n"  // 4
             "[Broken\n"                  // 5
             "text = lost\n"              // 6
             "[TwoLines]\n"               // 7
             "text = Góra#Dół\n"          // 8
             "= no name\n");              // 9
  LanguageController* c = ControllerFor("Polish");
  EXPECT_EQ(c->GetString("Greeting"), "Cześć") << "the entries under a broken section do not land in the key above";
  EXPECT_EQ(c->GetStringWithNewLines("TwoLines"), "Góra\nDół");
  const std::string file = TablePath("Polish");
  EXPECT_TRUE(Logged(LogLevel::Warning, {file + " line 1: \"entry before = any key\" is an entry before the first"}));
  EXPECT_TRUE(
      Logged(LogLevel::Warning, {file + " line 4: \"this line has no equals\" is not \"[key]\", \"name = value\" "
                                        "or a comment; line skipped."}));
  EXPECT_TRUE(Logged(LogLevel::Warning,
                     {file + " line 5: \"[Broken\" is not a section line \"[key]\"; it and its entries are skipped."}));
  EXPECT_TRUE(Logged(LogLevel::Warning, {file + " line 9: \"= no name\""}));
  EXPECT_EQ(CountLogged(LogLevel::Warning), 4);
}

TEST_F(StringTables, ATableThatIsNotUtf8IsReportedAndEnglishIsShown) {
  WriteTable("Polish", "[Greeting]\ntext = Cze\xe6\xe6\n");  // Windows-1250, not UTF-8
  LanguageController* c = ControllerFor("Polish");
  EXPECT_EQ(c->GetString("Greeting"), "Hello");
  // Lines and bytes count from 1: "text = Cze" takes 10 bytes, so the first \xe6 is byte 11. It
  // opens a three-byte sequence, and the second \xe6 cannot continue it.
  EXPECT_TRUE(Logged(LogLevel::Error, {"The string table " + TablePath("Polish") +
                                       " is not UTF-8 text (line 2, byte 11); the texts are shown in English."}));
}

TEST_F(StringTables, ForceLanguageSwitchesTablesAndRefusesOthers) {
  WriteTable("Polish", "[Greeting]\ntext = Cześć\n");
  LanguageController* c = ControllerFor("English");
  // -1 means that no change has been announced; it must survive the refused switch to Italian.
  int heard = -1;
  LanguageController::LanguageChanged.Add(this, [&heard](int language) { heard = language; });
  c->ForceLanguage(kItalian);
  EXPECT_TRUE(Logged(LogLevel::Warning, {"GRA NIE WSPIERA TEGO JEZYKA"}));
  EXPECT_EQ(c->GetString("Greeting"), "Hello");
  EXPECT_EQ(heard, -1);
  c->ForceLanguage(kPolish);
  EXPECT_EQ(c->GetString("Greeting"), "Cześć");
  EXPECT_EQ(c->GetSystemLanguageAsInt(), kPolish);
  EXPECT_EQ(heard, kPolish);
  // With the table closed a look-up gives "", without falling back to English.
  c->CloseCurrentLanguageFile();
  EXPECT_EQ(c->GetString("Greeting"), "");
  // LanguageChanged is static and the handler refers to the local `heard`, so it must be removed
  // before the test returns.
  LanguageController::LanguageChanged.Remove(this);
}

TEST(StringTable, ReadsEntriesByExactNameAndListsKeysInFileOrder) {
  auto read = StringTable::Parse("\xEF\xBB\xBF[B]\nen = Bee\nzh = 蜜蜂\n[A]\nen = Ay\n", "home_ads_strings.ini");
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_TRUE(read->warnings.empty()) << "a byte-order mark is allowed";
  EXPECT_EQ(read->table.Get("B", "zh"), "蜜蜂");
  EXPECT_EQ(read->table.Get("B", "pl"), "");
  EXPECT_EQ(read->table.Get("b", "en"), "");
  // B stands before A in the text, so a sorted list would fail here.
  EXPECT_EQ(read->table.Sections(), (std::vector<std::string>{"B", "A"}));
}

}  // namespace
