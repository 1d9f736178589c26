/*
 * Checks how the data and content folders are chosen. For data, a folder set by the program comes
 * first, then an absolute XDG_DATA_HOME, then HOME; for content, a set folder comes first, then
 * MARROWBY_CONTENT, then the path built in. The choices and the environment are shared by the
 * whole process, so ScopedEnv restores variables at the end of a scope and the fixture clears the
 * folders after each test.
 */
#include "PlatformTest.hpp"

#include "engine/platform/Paths.hpp"

namespace {

using engine::LogLevel;
using marrowby_test::PlatformTest;
using marrowby_test::ScopedEnv;
namespace Paths = engine::Paths;

class PathsTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    Paths::SetAppFolder("marrowby");
  }
  // The base teardown clears only the data folder, so the content folder and the application's
  // name are cleared here.
  void TearDown() override {
    Paths::SetContentDir("");
    Paths::SetAppFolder("");
    PlatformTest::TearDown();
  }
};

// One row of the table. For xdg, nullopt removes the variable while "" sets it to nothing; both
// must lead to HOME.
struct XdgCase {
  const char* name;
  std::optional<std::string> xdg;  // relative to the test folder when it starts with '@'
  const char* expected;            // relative to the test folder
  const char* app = "marrowby";    // the application's folder name
};

class DataDirResolution : public PathsTest, public testing::WithParamInterface<XdgCase> {};

TEST_P(DataDirResolution, FollowsXdgThenHome) {
  const XdgCase& c = GetParam();
  std::optional<std::string> xdg = c.xdg;
  // The temporary folder's name is known only at run time, so '@' stands for it: "@xdg/" becomes
  // dir_ + "/xdg/". The empty check must come before front(), which is undefined on an empty
  // string.
  if (xdg && !xdg->empty() && xdg->front() == '@') *xdg = dir_ + "/" + xdg->substr(1);
  ScopedEnv home("HOME", dir_ + "/home");
  ScopedEnv xdgEnv("XDG_DATA_HOME", xdg);
  Paths::SetAppFolder(c.app);
  // SetUp chose dir_ as the data folder, and a chosen folder beats the environment; without
  // clearing it the variables above would have no effect.
  Paths::SetDataDir("");

  const std::string expected = dir_ + "/" + c.expected;
  EXPECT_EQ(Paths::DataDir(), expected);
  // The test itself does not create this folder, so resolving the path has to.
  EXPECT_TRUE(std::filesystem::is_directory(expected));
  EXPECT_EQ(Paths::InData("preferences.json"), expected + "/preferences.json");
}

INSTANTIATE_TEST_SUITE_P(Paths, DataDirResolution,
                         testing::Values(XdgCase{"XdgAbsolute", "@xdg", "xdg/marrowby"},
                                         XdgCase{"XdgWithTrailingSlash", "@xdg/", "xdg/marrowby"},
                                         XdgCase{"XdgUnset", std::nullopt, "home/.local/share/marrowby"},
                                         XdgCase{"XdgEmpty", "", "home/.local/share/marrowby"},
                                         XdgCase{"XdgRelativeIsIgnored", "relative/xdg", "home/.local/share/marrowby"},
                                         XdgCase{"OtherAppUnderXdg", "@xdg", "xdg/other-game", "other-game"},
                                         XdgCase{"OtherAppUnderHome", std::nullopt, "home/.local/share/other-game",
                                                 "other-game"}),
                         [](const testing::TestParamInfo<XdgCase>& info) { return std::string(info.param.name); });

TEST_F(PathsTest, ChosenDataDirWinsUntilCleared) {
  ScopedEnv home("HOME", dir_ + "/home");
  ScopedEnv xdg("XDG_DATA_HOME", dir_ + "/xdg");
  Paths::SetDataDir(dir_ + "/chosen/");
  // The trailing slash of the chosen path is gone; otherwise joined names would hold a double
  // slash.
  EXPECT_EQ(Paths::DataDir(), dir_ + "/chosen");
  EXPECT_TRUE(std::filesystem::is_directory(dir_ + "/chosen"));
  Paths::SetDataDir("");
  EXPECT_EQ(Paths::DataDir(), dir_ + "/xdg/marrowby");
}

TEST_F(PathsTest, DataDirThatCannotBeCreatedIsReported) {
  WriteFile(Path("plain"), "in the way");
  Paths::SetDataDir(Path("plain/data"));
  // The path is still returned although the folder cannot exist under a regular file; the caller
  // learns of it only through the log.
  EXPECT_EQ(Paths::DataDir(), Path("plain/data"));
  EXPECT_TRUE(Logged(LogLevel::Warning, {"data folder", "plain/data"})) << LogText();
}

TEST_F(PathsTest, ContentDirFollowsChoiceThenEnvironmentThenBuild) {
  {
    // With the variable removed and no choice made, only the built-in path is left. It is compared
    // in normalized form, so "a/../b" and "b" count as equal.
    ScopedEnv env("MARROWBY_CONTENT", std::nullopt);
    Paths::SetContentDir("");
    EXPECT_EQ(std::filesystem::path(Paths::ContentDir()),
              std::filesystem::path(MARROWBY_CONTENT_DIR).lexically_normal());
  }
  {
    ScopedEnv env("MARROWBY_CONTENT", dir_ + "/from-env");
    Paths::SetContentDir("");
    EXPECT_EQ(Paths::ContentDir(), dir_ + "/from-env");
    // The variable is still set here, so this shows the explicit choice winning over it.
    Paths::SetContentDir(dir_ + "/chosen");
    EXPECT_EQ(Paths::ContentDir(), dir_ + "/chosen");
  }
}

}  // namespace
