// The resources service: content files that cannot be used are logged and load as nothing,
// whatever is wrong with them, and the font table.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "CoreFixture.hpp"
#include "engine/core/Resources.hpp"
#include "engine/platform/Paths.hpp"

namespace coretest {
namespace {

using namespace engine;

class ResourcesTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Log::SetSink([this](LogLevel l, std::string_view m) {
      if (l == LogLevel::Error) errors.emplace_back(m);
    });
  }
  void TearDown() override {
    Log::SetSink({});
    CoreTest::TearDown();
  }
  // The one error logged, or a failure when there were none or several.
  std::string TheError() const {
    EXPECT_EQ(errors.size(), 1u);
    return errors.empty() ? std::string() : errors.back();
  }
  std::vector<std::string> errors;
};

TEST_F(ResourcesTest, ANumberTooLargeToHoldMakesATemplateOrSceneUnusable) {
  EXPECT_EQ(Resources::LoadTemplate("TooLarge"), nullptr);
  std::string m = TheError();
  EXPECT_NE(m.find("templates/TooLarge.json: not valid JSON: number overflow parsing '1e999'"), std::string::npos) << m;

  errors.clear();
  world.LoadSceneAsync("Level");
  Frame();
  SceneLoad far = world.LoadSceneAsync("TooLarge");
  Frame();
  EXPECT_TRUE(far.failed());
  EXPECT_EQ(world.activeScene().name(), "Level") << "the game stays where it was";
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("scenes/TooLarge.json: not valid JSON"), std::string::npos) << errors[0];
}

TEST_F(ResourcesTest, TheFontTableNamesFilesAndReportsWhatItCannotUse) {
  const std::string dir =
      (std::filesystem::temp_directory_path() / ("marrowby-fonts-" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(dir);
  const std::string font = dir + "/face.ttf";
  std::ofstream(font) << "not really a font";
  struct Case {
    std::string table;     // fonts.json
    std::string expected;  // the file of font "Latin"
    const char* error;     // what the one error says; null when there is none
  } cases[] = {
      {R"({"Latin": [")" + dir + R"(/none.ttf", ")" + font + R"("]})", font, nullptr},
      {R"({"Latin": ")" + font + R"("})", font, nullptr},
      {R"({"Latin": [1e999]})", "", "fonts.json: not valid JSON: number overflow"},
      {R"({"Latin": 5, "Other": "x.ttf"})", "", "fonts.json: \"Latin\": expected a font file or a list of font files"},
      {R"({"Latin": [""]})", "", "fonts.json: \"Latin\", item 0: expected a non-empty text"},
      {R"(["Latin"])", "", "fonts.json: expected an object of font names to font files"},
  };
  Paths::SetContentDir(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    std::ofstream(dir + "/fonts.json") << c.table;
    Resources::ClearCache();
    errors.clear();
    EXPECT_EQ(Resources::PathOf(ResourceKind::Font, "Latin"), c.expected);
    if (c.error)
      EXPECT_NE(TheError().find(c.error), std::string::npos) << TheError();
    else
      EXPECT_TRUE(errors.empty()) << errors[0];
  }
  std::filesystem::remove_all(dir);
}

// Files found for names are remembered, but never across a change of the folders searched, and
// a name not found yet is looked for again.
TEST_F(ResourcesTest, FoundFilesFollowTheContentFolder) {
  const auto tmp = std::filesystem::temp_directory_path() / ("marrowby-found-" + std::to_string(::getpid()));
  const std::string a = (tmp / "a").string(), b = (tmp / "b").string();
  for (const std::string& dir : {a, b}) std::filesystem::create_directories(dir + "/sprites");
  std::ofstream(a + "/sprites/coin.svg") << "<svg/>";
  std::ofstream(b + "/sprites/coin.png") << "png";
  const std::string before = Paths::ContentDir();

  Paths::SetContentDir(a);
  EXPECT_EQ(Resources::PathOf(ResourceKind::Sprite, "coin"), a + "/sprites/coin.svg");
  EXPECT_EQ(Resources::PathOf(ResourceKind::Sprite, "gem"), "");
  std::ofstream(a + "/sprites/gem.svg") << "<svg/>";  // written after the miss
  EXPECT_EQ(Resources::PathOf(ResourceKind::Sprite, "gem"), a + "/sprites/gem.svg");
  EXPECT_EQ(Resources::PathOf(ResourceKind::Sound, "coin"), "") << "kinds are kept apart";

  Paths::SetContentDir(b);
  EXPECT_EQ(Resources::PathOf(ResourceKind::Sprite, "coin"), b + "/sprites/coin.png");
  EXPECT_FALSE(Resources::Exists(ResourceKind::Sprite, "gem"));

  Paths::SetContentDir(a);
  std::filesystem::remove(a + "/sprites/coin.svg");
  Resources::ClearCache();  // what a test that changes files in place does
  EXPECT_EQ(Resources::PathOf(ResourceKind::Sprite, "coin"), "");

  Paths::SetContentDir(before);
  std::filesystem::remove_all(tmp);
}

}  // namespace
}  // namespace coretest
