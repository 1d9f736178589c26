/*
 * Checks how catalogue files turn into worlds lists: that the shipped Standard and Hard files
 * load, that a fixture's values land in the right fields, and that spoiled input is refused with a
 * message naming the source, the place and what was expected. The error cases build their JSON in
 * memory: LevelText gives one valid level, with one piece swapped if asked, CatalogueText wraps it
 * in a world, and Parse reads the result under the name test.json. Load takes a path instead, so
 * the shipped test first points the static content directory at the real content.
 */
#include "ProgressTest.hpp"

#include "game/progress/CatalogueLoader.hpp"

namespace {

using game::CatalogueLoader;
using game::WorldType;
using CatalogueLoaderTest = marrowby_test::ProgressTest;

TEST_F(CatalogueLoaderTest, ShippedCataloguesLoad) {
  engine::Paths::SetContentDir(MARROWBY_CONTENT_DIR);
  struct Expect {
    WorldType type;
    int levelsPerWorld;  // every world of the catalogue is full
    const char* firstTemplate;
  };
  for (const Expect& e :
       {Expect{WorldType::Standard, 10, "Levels/Standard/1-1"}, Expect{WorldType::Hard, 5, "Levels/Hard/1-1"}}) {
    auto list = CatalogueLoader::Load(CatalogueLoader::ShippedPath(e.type));
    // An assertion that stops the test, since the lines below dereference the list; the check for
    // empty worlds guards worlds[0] in the same way.
    ASSERT_TRUE(list) << list.error();
    EXPECT_EQ(list->worldType, e.type);
    ASSERT_FALSE(list->worlds.empty());
    // Compares totals, so worlds can be added without touching the test: three Standard worlds
    // would have to hold 30 levels.
    EXPECT_EQ(list->LevelsCount(), e.levelsPerWorld * static_cast<int>(list->worlds.size()));
    EXPECT_EQ(list->worlds[0].levels[0].levelTemplate, e.firstTemplate);
  }
  engine::Paths::SetContentDir("");
}

TEST_F(CatalogueLoaderTest, FixtureValuesArriveInOrder) {
  game::WorldsList list = Catalogue("standard_two_worlds.json");
  ASSERT_EQ(list.worlds.size(), 2u);
  EXPECT_EQ(list.templatesPath, "Assets/Resources/Levels");  // the default when not given
  const game::LevelData& first = list.worlds[0].levels[0];
  EXPECT_EQ(first.levelTemplate, "Test/Standard/1-1");
  EXPECT_EQ(first.worldId, 1);
  EXPECT_EQ(first.robbersCount, 5);
  EXPECT_EQ(first.scoreForOneStar, 1);
  EXPECT_EQ(first.scoreForTwoStars, 3);
  EXPECT_EQ(first.scoreForThreeStars, 5);
  ASSERT_EQ(first.pathHint.GetPathVectorGroup().size(), 2u);
  EXPECT_EQ(first.pathHint.GetPathVectorGroup()[1], engine::Vec2(3.0f, 1.5f));
  EXPECT_FALSE(first.pathHint.isUnlocked);
  // Levels have no worldId member in the JSON (it is not among the names listed by the unknown
  // member error below), so the loader fills it in from the world around them.
  EXPECT_EQ(list.worlds[1].levels[1].worldId, 2);
  EXPECT_EQ(list.worlds[1].levels[1].levelTemplate, "Test/Standard/2-2");
}

TEST_F(CatalogueLoaderTest, FileErrorsNameTheFileAndThePlace) {
  const std::string path = std::string(MARROWBY_TEST_CONTENT_DIR) + "/catalogues/broken_thresholds.json";
  auto broken = CatalogueLoader::Load(path);
  EXPECT_FALSE(broken);
  // The place is a path from the top of the file with indexes counted from 0, so this is the
  // second level of the first world. The whole message is compared, including the file's path in
  // front.
  EXPECT_EQ(broken.error(),
            path + ": worlds[0].levels[1].scoreForTwoStars: expected a whole number from 4 to 5, found 2");

  auto missing = CatalogueLoader::Load(Path("none.json"));
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.error(), Path("none.json") + ": no such file");
}

// One valid level, to be spoiled by each case below.
std::string LevelText(const std::string& replaceFrom = "", const std::string& replaceWith = "") {
  std::string level = R"({"levelTemplate": "L/1", "robbersCount": 5, "scoreForOneStar": 1,
        "scoreForTwoStars": 2, "scoreForThreeStars": 3, "pathHint": [[0, 1]]})";
  // Swaps the first occurrence. If the text to replace is not there, find gives npos and replace
  // throws std::out_of_range, so a mistyped case fails loudly instead of testing the unspoiled
  // level.
  if (!replaceFrom.empty()) level.replace(level.find(replaceFrom), replaceFrom.size(), replaceWith);
  return level;
}

// The level argument is pasted between the list's brackets, so it may hold several levels joined
// by commas. worldExtra goes in front of "levels" and must bring its own trailing comma, as the
// Hard threshold does at the end of the next test. The worldId is fixed at 1, which is why the
// case about a misplaced id writes its JSON by hand.
std::string CatalogueText(const std::string& level, const std::string& type = "Standard",
                          const std::string& worldExtra = "") {
  return R"({"worldType": ")" + type + R"(", "worlds": [{"worldId": 1, )" + worldExtra + R"("levels": [)" + level +
         "]}]}";
}

struct ErrorCase {
  const char* name;
  std::string text;
  std::string expected;  // the whole message after "test.json: "
};

TEST_F(CatalogueLoaderTest, StrictErrorsSayWhatWasExpected) {
  // Some cases also pin the order and the bounds of the checks. Renaming robbersCount leaves that
  // member missing too, yet the unknown name is reported first. The three-star score must lie
  // between the two-star score and the robbers, here 2 to 5, so 6 is refused. A world's id must be
  // its index plus one, hence the odd range "from 1 to 1". The count 3e9 is valid JSON but exceeds
  // a 32-bit int, while 1e999 already fails in the JSON parser.
  const std::vector<ErrorCase> cases = {
      {"not JSON", "{\"worldType\": ", "not valid JSON: parse error at line 1, column 15"},
      {"top level not an object", "[]", "the top level: expected a catalogue object, found a list"},
      {"unknown mode", CatalogueText(LevelText(), "Easy"),
       "worldType: expected \"Standard\" or \"Hard\", found the text \"Easy\""},
      {"no worlds", R"({"worldType": "Standard", "worlds": []})",
       "worlds: expected a list of at least one world, found a list"},
      {"unknown member", CatalogueText(LevelText("\"robbersCount\"", "\"robbers\"")),
       "worlds[0].levels[0].robbers: unknown member (expected one of: levelTemplate, robbersCount, "
       "scoreForOneStar, scoreForTwoStars, scoreForThreeStars, pathHint, solutionHolds)"},
      {"missing member", CatalogueText(LevelText(", \"pathHint\": [[0, 1]]", "")),
       "worlds[0].levels[0]: missing member \"pathHint\""},
      {"wrong type", CatalogueText(LevelText("\"robbersCount\": 5", "\"robbersCount\": \"five\"")),
       "worlds[0].levels[0].robbersCount: expected a whole number of at least 1, found the text \"five\""},
      {"fractional count", CatalogueText(LevelText("\"robbersCount\": 5", "\"robbersCount\": 5.5")),
       "worlds[0].levels[0].robbersCount: expected a whole number of at least 1, found 5.5"},
      {"count beyond a whole number's range", CatalogueText(LevelText("\"robbersCount\": 5", "\"robbersCount\": 3e9")),
       "worlds[0].levels[0].robbersCount: expected a whole number of at least 1, found 3000000000.0"},
      {"number too large to read", CatalogueText(LevelText("\"robbersCount\": 5", "\"robbersCount\": 1e999")),
       "not valid JSON: number overflow parsing '1e999'"},
      {"three stars above robbers", CatalogueText(LevelText("\"scoreForThreeStars\": 3", "\"scoreForThreeStars\": 6")),
       "worlds[0].levels[0].scoreForThreeStars: expected a whole number from 2 to 5, found 6"},
      {"bad hint point", CatalogueText(LevelText("[[0, 1]]", "[[0, 1], [2]]")),
       "worlds[0].levels[0].pathHint[1]: expected a point [x, y], found a list"},
      {"hold pair of one", CatalogueText(LevelText("[[0, 1]]", "[[0, 1]], \"solutionHolds\": [[1.5]]")),
       "worlds[0].levels[0].solutionHolds[0]: expected a pair [seconds down, seconds up], found a list"},
      {"no time to lift the finger",
       CatalogueText(LevelText("[[0, 1]]", "[[0, 1]], \"solutionHolds\": [[1.5, 2], [1, 0]]")),
       "worlds[0].levels[0].solutionHolds[1][1]: expected seconds from 0.05 to 600, found 0"},
      {"empty template", CatalogueText(LevelText("\"L/1\"", "\"\"")),
       "worlds[0].levels[0].levelTemplate: expected a non-empty text, found the text \"\""},
      {"world id out of place",
       R"({"worldType": "Standard", "worlds": [{"worldId": 2, "levels": [)" + LevelText() + "]}]}",
       "worlds[0].worldId: expected a whole number from 1 to 1, found 2"},
      {"Hard world without threshold", CatalogueText(LevelText(), "Hard"),
       "worlds[0]: missing member \"scoreToUnlockInNonStandardMode\""},
      {"same template twice", CatalogueText(LevelText() + ", " + LevelText()),
       "worlds[0].levels[1].levelTemplate: the template \"L/1\" is already used at "
       "worlds[0].levels[0].levelTemplate (each level needs its own template)"},
  };
  for (const ErrorCase& c : cases) {
    // All cases share the expectations below, so a failure would not tell which one broke without
    // this name.
    SCOPED_TRACE(c.name);
    auto parsed = CatalogueLoader::Parse(c.text, "test.json");
    EXPECT_FALSE(parsed);
    const std::string& error = parsed.error();
    // The 11 is the length of "test.json: ". The error is cut to the expected length, so a case
    // may give just the start of a message: the JSON parser adds its own details after "column
    // 15", the place just past the 14 characters of that text. An error shorter than expected
    // still compares unequal.
    EXPECT_EQ(error.substr(0, std::min(error.size(), 11 + c.expected.size())), "test.json: " + c.expected);
  }
  // And the unspoiled text loads, so each case fails for its own fault.
  auto standard = CatalogueLoader::Parse(CatalogueText(LevelText()), "test.json");
  EXPECT_TRUE(standard) << standard.error();
  auto hard = CatalogueLoader::Parse(CatalogueText(LevelText(), "Hard", "\"scoreToUnlockInNonStandardMode\": 4, "),
                                     "test.json");
  // The same level passes in a Hard world once the threshold is there, so the missing member case
  // above fails for that alone.
  EXPECT_TRUE(hard) << hard.error();
}

}  // namespace
