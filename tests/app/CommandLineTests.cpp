// The command line of the game.
#include <gtest/gtest.h>

#include "app/CommandLine.hpp"
#include "game/localisation/GameLanguage.hpp"

namespace {

using app::ParseCommandLine;

// Feeds argument lists to ParseCommandLine and inspects the result, which carries either the
// parsed options or an error text. Accepted lists are read back field by field, refused ones are
// matched against a piece of their message, and the usage text is searched for what it has to
// mention. The tests share no state, so they can run in any order.
TEST(CommandLine, GoodOptions) {
  auto r = ParseCommandLine({"--headless", "--frames", "600", "--data-dir=/tmp/x", "--seed", "42", "--timings"});
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_TRUE(r->headless);
  EXPECT_TRUE(r->timings);
  EXPECT_EQ(r->frames, 600);
  EXPECT_EQ(r->dataDir, "/tmp/x");
  EXPECT_EQ(r->seed, 42u);
  EXPECT_FALSE(r->help);
  EXPECT_TRUE(ParseCommandLine({}).ok());
  // A script may drive the first scene's panels without a level to play.
  EXPECT_TRUE(ParseCommandLine({"--headless", "--input", "agree.input"}).ok());
}

TEST(CommandLine, LanguageTakesANameInAnyCaseOrALocale) {
  for (const char* name : {"Japanese", "russian", "POLISH", "ja", "pt_BR.UTF-8", "zh_TW"}) {
    auto r = ParseCommandLine({"--language", name});
    ASSERT_TRUE(r.ok()) << name << ": " << r.error();
    // The name comes back exactly as typed, so "pt_BR.UTF-8" keeps its encoding suffix: parsing
    // checks the name but does not normalise it.
    EXPECT_EQ(r->language, name);
  }
  // An empty optional lets the caller tell "no language given" from a choice.
  EXPECT_FALSE(ParseCommandLine({}).value().language.has_value());
}

TEST(CommandLine, WindowSizeIsPortraitUnlessGiven) {
  auto plain = ParseCommandLine({});
  ASSERT_TRUE(plain.ok()) << plain.error();
  EXPECT_EQ(plain->window.width, 540);
  EXPECT_EQ(plain->window.height, 960);
  // The value may be the next argument or follow an equals sign. The vector type is written out
  // because auto cannot deduce it from nested braces.
  for (const auto& args :
       {std::vector<std::string>{"--window", "720x960"}, std::vector<std::string>{"--window=720x960"}}) {
    auto r = ParseCommandLine(args);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r->window.width, 720);
    EXPECT_EQ(r->window.height, 960);
  }
}

TEST(CommandLine, BadOptionsSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Each message is only a piece of the full error, so a row pins just the part it is about.
  // "0x960" is read as width 0 and height 960, not as a hexadecimal number, and fails the lower
  // limit of 64; 99999 fails the upper one of 8192. The long seed has more digits than 64 bits can
  // hold.
  const Case cases[] = {
      {{"--no-such-option"}, "unknown option '--no-such-option'"},
      {{"stray"}, "unexpected argument 'stray'"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "--frames takes a whole number"},
      {{"--frames", "-5"}, "--frames takes a whole number"},
      {{"--frames", "12abc"}, "not '12abc'"},
      {{"--seed", "99999999999999999999999"}, "--seed takes a whole number"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--data-dir="}, "--data-dir takes a folder name"},
      {{"--window", "720"}, "--window takes a size such as 720x960"},
      {{"--window", "720x"}, "not '720x'"},
      {{"--window", "x960"}, "not 'x960'"},
      {{"--window", "720x960x2"}, "not '720x960x2'"},
      {{"--window", "0x960"}, "each side 64 to 8192"},
      {{"--window", "720x99999"}, "--window takes a size"},
      {{"--window", "-720x960"}, "--window takes a size"},
      {{"--language", "Klingon"},
       "--language takes one of English, Chinese, German, Portuguese, Spanish, Japanese, "
       "Russian, Polish, French (or a locale of one such as ja), not 'Klingon'"},
      {{"--language", "it_IT"}, "not 'it_IT'"},
      {{"--language="}, "not ''"},
      {{"--solve"}, "--solve and --max-seconds need a --level to play"},
      {{"--max-seconds", "5"}, "--solve and --max-seconds need a --level to play"},
      {{"--solve", "--input", "x", "--level", "standard:1-1"}, "give one of them"},
  };
  for (const auto& c : cases) {
    auto r = ParseCommandLine(c.args);
    EXPECT_FALSE(r.ok()) << c.message;
    EXPECT_NE(r.error().find(c.message), std::string::npos) << "got: " << r.error();
  }
}

TEST(CommandLine, UsageNamesEveryLanguage) {
  const std::string usage = app::Usage();
  // The loop follows the game's own list, so a language added there but not to the usage text
  // fails here.
  for (int language : game::GameLanguage::availableLanguages)
    EXPECT_NE(usage.find(game::SystemLanguageName(language)), std::string::npos) << language;
}

TEST(CommandLine, UsageListsEveryOption) {
  std::string u = app::Usage();
  for (const char* o :
       {"--help", "--headless", "--frames N", "--data-dir DIR", "--seed N", "--window WxH", "--language NAME"})
    EXPECT_NE(u.find(o), std::string::npos) << o;
  // The leading line break and indent tie the 3 to the start of its own line.
  EXPECT_NE(u.find("\n  3  the level could not be loaded"), std::string::npos) << u;
}

}  // namespace
