// The command line of the game.
#include <gtest/gtest.h>

#include "app/CommandLine.hpp"

namespace {

using app::ParseCommandLine;

TEST(CommandLine, GoodOptions) {
  auto r = ParseCommandLine({"--headless", "--frames", "600", "--data-dir=/tmp/x", "--seed", "42"});
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_TRUE(r->headless);
  EXPECT_EQ(r->frames, 600);
  EXPECT_EQ(r->dataDir, "/tmp/x");
  EXPECT_EQ(r->seed, 42u);
  EXPECT_FALSE(r->help);
  EXPECT_TRUE(ParseCommandLine({}).ok());
}

TEST(CommandLine, BadOptionsSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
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
  };
  for (const auto& c : cases) {
    auto r = ParseCommandLine(c.args);
    EXPECT_FALSE(r.ok()) << c.message;
    EXPECT_NE(r.error().find(c.message), std::string::npos) << "got: " << r.error();
  }
}

TEST(CommandLine, UsageListsEveryOption) {
  std::string u = app::Usage();
  for (const char* o : {"--help", "--headless", "--frames N", "--data-dir DIR", "--seed N"})
    EXPECT_NE(u.find(o), std::string::npos) << o;
  EXPECT_NE(u.find("\n  3  the level could not be loaded"), std::string::npos) << u;
}

}  // namespace
