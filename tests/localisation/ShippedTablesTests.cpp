// The string tables the game ships: all nine complete and well formed, every key that the
// content and the code use present in each, and every character drawable with the font the
// language gets.
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unicode/utf8.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Text.hpp"
#include "game/localisation/GameLanguage.hpp"
#include "game/localisation/GetHomeAdsTranslatedText.hpp"
#include "game/localisation/StringTable.hpp"
#include "game/localisation/TextConventions.hpp"

namespace {

namespace fs = std::filesystem;
using game::GameLanguage;
using game::StringTable;

// Checks the shipped tables from three sides: against the English one, against the keys in use,
// and against the fonts. The keys in use come from a scan that walks the content's parsed JSON and
// searches the C++ sources with regular expressions; it fills a UsedKeys and a set of prefixes for
// keys put together at run time. Table loads each string table and reports parse errors and
// warnings as test failures itself. Both folders are fixed at compile time, and the source folder
// must be present when the tests run, because the scan reads it.
const std::string kContent = MARROWBY_CONTENT_DIR;
const std::string kSource = MARROWBY_SOURCE_DIR;

// Binary mode keeps the bytes as they are in the file. A file that cannot be opened reads as "",
// with no error of its own.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// `relative` comes without the extension. The function returns a value, so it cannot use ASSERT,
// which needs a void function; after a parse error it records the failure and hands back an empty
// table, and the caller carries on.
StringTable Table(const std::string& relative) {
  const std::string path = kContent + "/" + relative + ".ini";
  auto read = StringTable::Parse(ReadAll(path), path);
  EXPECT_TRUE(read.ok()) << (read.ok() ? "" : read.error());
  if (!read.ok()) return StringTable();
  for (const std::string& warning : read->warnings) ADD_FAILURE() << warning;
  return std::move(read->table);
}

std::string Name(int language) { return game::SystemLanguageName(language); }

// The keys the content asks for: the texts' sectionName settings in every template and scene.
struct UsedKeys {
  // One place per key is enough for a failure message: within the scan a later find overwrites an
  // earlier one.
  std::map<std::string, std::string> strings;  // key -> where
  std::map<std::string, std::string> houseAds;
};
// A sectionName counts only beside a "type" in the same object, and that type decides which map
// the key goes to. The walk continues into an object's values even after a match, so nested
// components are found too.
void CollectFromJson(const nlohmann::json& j, const std::string& where, UsedKeys& used) {
  if (j.is_object()) {
    if (j.contains("type") && j["type"].is_string() && j.contains("sectionName") && j["sectionName"].is_string()) {
      const std::string type = j["type"], key = j["sectionName"];
      if (!key.empty() && (type == "GetTranslatedText" || type == "GetRawTranslatedText")) used.strings[key] = where;
      if (!key.empty() && type == "GetHomeAdsTranslatedText") used.houseAds[key] = where;
    }
    for (const auto& [name, value] : j.items()) CollectFromJson(value, where, used);
  } else if (j.is_array()) {
    for (const auto& value : j) CollectFromJson(value, where, used);
  }
}

// Every key the code names: string literals of the key families. A literal ending in '_' is the
// front of keys made at run time ("WorldName_" + id).
const std::regex kKeyLiteral(R"re("((?:UI|RODO|RateApp|WorldName|Notification|HouseAds)_[A-Za-z0-9_]*)")re");

UsedKeys KeysInContentAndCode(std::set<std::string>& prefixes) {
  UsedKeys used;
  // The game's classes: a component is registered under its class name ("UI_MainMenu"), which
  // is not a string key.
  std::set<std::string> classes;
  const std::regex kClass(R"re(\bclass\s+([A-Za-z0-9_]+))re");
  // The class names need a pass of their own: directory order is unspecified, so a source could
  // name a class before its header had been read.
  for (const auto& entry : fs::recursive_directory_iterator(kSource + "/game")) {
    if (entry.path().extension() != ".hpp") continue;
    const std::string code = ReadAll(entry.path());
    for (std::sregex_iterator it(code.begin(), code.end(), kClass), end; it != end; ++it) classes.insert((*it)[1]);
  }
  for (const auto& entry : fs::recursive_directory_iterator(kContent)) {
    if (entry.path().extension() != ".json") continue;
    // With exceptions off, a file that does not parse gives a discarded value, neither object nor
    // array, and so adds no keys.
    auto j = nlohmann::json::parse(ReadAll(entry.path()), nullptr, /*allow_exceptions=*/false);
    CollectFromJson(j, entry.path().string(), used);
  }
  for (const char* folder : {"game", "app"}) {
    for (const auto& entry : fs::recursive_directory_iterator(kSource + "/" + folder)) {
      const auto ext = entry.path().extension();
      if (ext != ".cpp" && ext != ".hpp") continue;
      const std::string code = ReadAll(entry.path());
      for (std::sregex_iterator it(code.begin(), code.end(), kKeyLiteral), end; it != end; ++it) {
        const std::string key = (*it)[1];
        // The name of a shipped panel template ("RODO_Info") is not a string key.
        if (fs::exists(kContent + "/templates/" + key + ".json") || classes.count(key)) continue;
        // The trailing '_' has to be tested first, or a bare "HouseAds_" would be taken for a
        // whole key by the next branch. "WorldName_" goes to the prefixes and
        // "UI_LosePanel_Headline" to the strings.
        if (key.back() == '_')
          prefixes.insert(key);
        else if (key.rfind("HouseAds_", 0) == 0)
          used.houseAds[key] = entry.path().string();
        else
          used.strings[key] = entry.path().string();
      }
    }
  }
  return used;
}

// The keys screens are built on, which later screens look up by these exact names.
std::vector<std::string> DesignedKeys() {
  std::vector<std::string> keys = {"UI_WinPanel_Headline_1_Star",
                                   "UI_WinPanel_Headline_2_Star",
                                   "UI_WinPanel_Headline_3_Star",
                                   "RODO_InfoPanel_MainText",
                                   "RateApp_Main",
                                   "RateApp_Decline_Top",
                                   "RateApp_Decline_Bot",
                                   "RateApp_Accept"};
  // A name for each of the five worlds, and for every world of both catalogues.
  for (int id = 1; id <= 5; ++id) keys.push_back("WorldName_" + std::to_string(id));
  // Ids from the loop above may come again here; the caller puts the keys into a map, which drops
  // the repeats.
  for (const char* catalogue : {"standard", "hard"}) {
    // Unlike the scan, this parse throws on a missing or broken catalogue, which gtest reports as
    // a failure of the test.
    auto j = nlohmann::json::parse(ReadAll(kContent + "/catalogues/" + catalogue + ".json"));
    for (const auto& world : j["worlds"]) keys.push_back("WorldName_" + std::to_string(world["worldId"].get<int>()));
  }
  return keys;
}

TEST(ShippedTables, AllNineHoldEveryKeyOfEnglishAndNoOther) {
  const StringTable english = Table("Languages/Strings_English");
  const std::vector<std::string> keys = english.Sections();
  // An empty English table would let the loops below pass without comparing anything.
  ASSERT_GE(keys.size(), 50u);
  for (int language : GameLanguage::availableLanguages) {
    const StringTable table = Table("Languages/Strings_" + Name(language));
    // Comparing the whole lists catches a missing key, an extra one and a changed order at once.
    EXPECT_EQ(table.Sections(), keys) << Name(language) << ": the same keys, in the same order";
    for (const std::string& key : keys) {
      const std::string value = table.Get(key, "text");
      EXPECT_FALSE(value.empty() || value == " ") << Name(language) << " " << key;
      if (language != GameLanguage::availableLanguages[0] && key.rfind("UI_Ads_", 0) != 0) {
        // Short words can be the same in two languages, so a text equal to the English one passes
        // up to 8 bytes: a shared "OK" is accepted, a shared text of 9 bytes is not.
        EXPECT_TRUE(value != english.Get(key, "text") || value.size() <= 8)
            << Name(language) << " " << key << " reads as in English: \"" << value << "\"";
      }
    }
  }
}

TEST(ShippedTables, EveryKeyTheContentAndTheCodeUseIsInAllNine) {
  std::set<std::string> prefixes;
  UsedKeys used = KeysInContentAndCode(prefixes);
  // emplace leaves a key that the scan has already found with the place where it was found.
  for (const std::string& key : DesignedKeys()) used.strings.emplace(key, "the screens' design");
  // Guards against a scan that finds nothing, since an empty set of keys would pass the checks
  // below.
  ASSERT_TRUE(used.strings.count("UI_LosePanel_Headline")) << "the scan finds the result panel's keys";
  int missing = 0;
  for (int language : GameLanguage::availableLanguages) {
    const StringTable table = Table("Languages/Strings_" + Name(language));
    for (const auto& [key, where] : used.strings) {
      if (!table.Has(key, "text")) {
        ++missing;
        ADD_FAILURE() << key << " (used in " << where << ") is missing from Strings_" << Name(language);
      }
    }
    const std::vector<std::string> sections = table.Sections();
    // What the code appends to a prefix is not known here, so one key that starts with it is
    // enough. For "WorldName_" the exact ids are covered by DesignedKeys.
    for (const std::string& prefix : prefixes) {
      bool any = false;
      for (const std::string& key : sections) any = any || key.rfind(prefix, 0) == 0;
      EXPECT_TRUE(any) << "no key of Strings_" << Name(language) << " starts with " << prefix;
    }
  }
  EXPECT_EQ(missing, 0);

  // The house ads share one table, with an entry per language code under each key, instead of a
  // table per language.
  const StringTable houseAds = Table("DataFiles/home_ads_strings");
  // Keys that no scanned file mentions are added as well, so each key of the table must have all
  // nine texts.
  for (const std::string& key : houseAds.Sections()) used.houseAds.emplace(key, "home_ads_strings");
  for (const auto& [key, where] : used.houseAds)
    for (int language : GameLanguage::availableLanguages)
      EXPECT_FALSE(houseAds.Get(key, game::GetHomeAdsTranslatedText::LanguageCode(language)).empty())
          << key << " (used in " << where << ") has no " << Name(language) << " text";
}

// The font each language's texts are drawn with (the templates' AdjustFontToLanguage settings).
std::vector<std::string> FontsFor(int language) {
  switch (static_cast<game::SystemLanguage>(language)) {
    case game::SystemLanguage::Chinese:
      return {"CJK"};
    case game::SystemLanguage::Japanese:
      return {"Japanese"};
    default:
      // Each text must be drawable in both faces. Russian comes through here too, so both need
      // Cyrillic.
      return {"Latin", "LatinBold"};
  }
}

TEST(ShippedTables, EveryCharacterOfEveryTableHasAGlyph) {
  engine::TextCache cache;
  ASSERT_TRUE(cache.Ready());
  const StringTable houseAds = Table("DataFiles/home_ads_strings");
  for (int language : GameLanguage::availableLanguages) {
    const StringTable table = Table("Languages/Strings_" + Name(language));
    std::vector<std::string> values;
    // The marks are turned into spaces and line breaks first, as on screen; otherwise '#', '^' and
    // "<br>" would be checked as characters to draw.
    for (const std::string& key : table.Sections())
      values.push_back(
          game::TextConventions::RichText(game::TextConventions::WithNewLinesAndSpaces(table.Get(key, "text"))));
    for (const std::string& key : houseAds.Sections())
      values.push_back(houseAds.Get(key, game::GetHomeAdsTranslatedText::LanguageCode(language)));
    for (const std::string& font : FontsFor(language)) {
      engine::TextStyle style;
      style.font = font;
      style.size = 32;
      int checked = 0;
      for (const std::string& value : values) {
        for (const auto& line : cache.Layout(value, style, 0)) {
          for (const auto& run : line.runs) {
            // An assertion, not an expectation, because the glyph look-up below needs a font.
            ASSERT_NE(run.font, nullptr) << font;
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(run.text.data());
            const auto length = static_cast<std::int32_t>(run.text.size());
            for (std::int32_t i = 0; i < length;) {
              UChar32 c = 0;
              // U8_NEXT moves i past a whole code point, which is why the loop has no increment.
              // Malformed UTF-8 gives a negative c.
              U8_NEXT(bytes, i, length, c);
              ++checked;
              EXPECT_TRUE(TTF_GlyphIsProvided32(run.font, static_cast<Uint32>(c)))
                  << Name(language) << " in " << font << ": no glyph for U+" << std::hex << c << " in \"" << value
                  << "\"";
            }
          }
        }
      }
      // Shows that the layout produced text to check; with no lines or runs the loops would pass
      // in silence. Repeated characters count each time.
      EXPECT_GT(checked, 300) << Name(language) << " " << font;
    }
  }
}

}  // namespace
