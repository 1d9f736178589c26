#include "game/progress/CatalogueLoader.hpp"

#include "engine/platform/Files.hpp"
#include "engine/platform/Paths.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <map>

namespace game {
namespace {

using json = nlohmann::json;

// Thrown inside the loader only, caught in Parse.
struct CatalogueError {
  std::string place;
  std::string message;
};

std::string Describe(const json& value) {
  switch (value.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case json::value_t::string:
      return "the text " + value.dump();
    case json::value_t::array:
      return "a list";
    case json::value_t::object:
      return "an object";
    default:
      return value.dump();
  }
}

[[noreturn]] void Expected(const std::string& place, const std::string& what, const json& found) {
  throw CatalogueError{place, "expected " + what + ", found " + Describe(found)};
}

std::string Member(const std::string& place, std::string_view name) {
  return place.empty() ? std::string(name) : place + "." + std::string(name);
}

// Rejects members other than `allowed` (a typo must not silently become a default).
void CheckMembers(const json& object, const std::string& place, std::initializer_list<std::string_view> allowed) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool known = false;
    std::string list;
    for (std::string_view name : allowed) {
      known = known || it.key() == name;
      list += (list.empty() ? "" : ", ") + std::string(name);
    }
    if (!known) {
      throw CatalogueError{Member(place, it.key()), "unknown member (expected one of: " + list + ")"};
    }
  }
}

const json& Require(const json& object, const std::string& place, const char* name) {
  auto it = object.find(name);
  if (it == object.end()) throw CatalogueError{place, std::string("missing member \"") + name + "\""};
  return *it;
}

int ReadInt(const json& value, const std::string& place, int minimum, int maximum = std::numeric_limits<int>::max()) {
  const std::string range = maximum == std::numeric_limits<int>::max()
                                ? "a whole number of at least " + std::to_string(minimum)
                                : "a whole number from " + std::to_string(minimum) + " to " + std::to_string(maximum);
  if (!value.is_number_integer()) Expected(place, range, value);
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(maximum)) {
    Expected(place, range, value);
  }
  const std::int64_t number = value.get<std::int64_t>();
  if (number < minimum || number > maximum) Expected(place, range, value);
  return value.get<int>();
}

float ReadFloat(const json& value, const std::string& place) {
  if (!value.is_number()) Expected(place, "a number", value);
  const double number = value.get<double>();
  if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
    Expected(place, "a number that fits a float", value);
  }
  return static_cast<float>(number);
}

std::string ReadText(const json& value, const std::string& place) {
  if (!value.is_string() || value.get_ref<const std::string&>().empty()) Expected(place, "a non-empty text", value);
  return value.get<std::string>();
}

LevelData ReadLevel(const json& value, const std::string& place, int worldId) {
  if (!value.is_object()) Expected(place, "a level object", value);
  CheckMembers(
      value, place,
      {"levelTemplate", "robbersCount", "scoreForOneStar", "scoreForTwoStars", "scoreForThreeStars", "pathHint"});
  LevelData level;
  level.worldId = worldId;
  level.levelTemplate = ReadText(Require(value, place, "levelTemplate"), Member(place, "levelTemplate"));
  level.robbersCount = ReadInt(Require(value, place, "robbersCount"), Member(place, "robbersCount"), 1);
  level.scoreForOneStar =
      ReadInt(Require(value, place, "scoreForOneStar"), Member(place, "scoreForOneStar"), 1, level.robbersCount);
  level.scoreForTwoStars = ReadInt(Require(value, place, "scoreForTwoStars"), Member(place, "scoreForTwoStars"),
                                   level.scoreForOneStar, level.robbersCount);
  level.scoreForThreeStars = ReadInt(Require(value, place, "scoreForThreeStars"), Member(place, "scoreForThreeStars"),
                                     level.scoreForTwoStars, level.robbersCount);

  const std::string hintPlace = Member(place, "pathHint");
  const json& hint = Require(value, place, "pathHint");
  if (!hint.is_array()) Expected(hintPlace, "a list of [x, y] points", hint);
  for (std::size_t i = 0; i < hint.size(); ++i) {
    const std::string pointPlace = hintPlace + "[" + std::to_string(i) + "]";
    const json& point = hint[i];
    if (!point.is_array() || point.size() != 2) Expected(pointPlace, "a point [x, y]", point);
    level.pathHint.pathHintVectorGroup.emplace_back(ReadFloat(point[0], pointPlace + "[0]"),
                                                    ReadFloat(point[1], pointPlace + "[1]"));
  }
  return level;
}

WorldData ReadWorld(const json& value, const std::string& place, std::size_t index, WorldType type) {
  if (!value.is_object()) Expected(place, "a world object", value);
  CheckMembers(value, place, {"worldId", "scoreToUnlockInNonStandardMode", "levels"});
  WorldData world;
  const int position = static_cast<int>(index) + 1;
  world.worldId = ReadInt(Require(value, place, "worldId"), Member(place, "worldId"), position, position);
  if (type == WorldType::Standard && !value.contains("scoreToUnlockInNonStandardMode")) {
    world.scoreToUnlockInNonStandardMode = 0;
  } else {
    world.scoreToUnlockInNonStandardMode = ReadInt(Require(value, place, "scoreToUnlockInNonStandardMode"),
                                                   Member(place, "scoreToUnlockInNonStandardMode"), 0);
  }
  const std::string levelsPlace = Member(place, "levels");
  const json& levels = Require(value, place, "levels");
  if (!levels.is_array() || levels.empty()) Expected(levelsPlace, "a list of at least one level", levels);
  world.levels.reserve(levels.size());
  for (std::size_t i = 0; i < levels.size(); ++i) {
    world.levels.push_back(ReadLevel(levels[i], levelsPlace + "[" + std::to_string(i) + "]", world.worldId));
  }
  return world;
}

WorldsList ReadCatalogue(const json& root) {
  if (!root.is_object()) Expected("the top level", "a catalogue object", root);
  CheckMembers(root, "", {"worldType", "templatesPath", "worlds"});
  WorldsList list;
  const json& type = Require(root, "the top level", "worldType");
  std::optional<WorldType> parsed = type.is_string() ? ParseWorldType(type.get<std::string>()) : std::nullopt;
  if (!parsed) Expected("worldType", "\"Standard\" or \"Hard\"", type);
  list.worldType = *parsed;
  if (root.contains("templatesPath")) list.templatesPath = ReadText(root["templatesPath"], "templatesPath");

  const json& worlds = Require(root, "the top level", "worlds");
  if (!worlds.is_array() || worlds.empty()) Expected("worlds", "a list of at least one world", worlds);
  list.worlds.reserve(worlds.size());
  std::map<std::string, std::string> placeOfTemplate;
  for (std::size_t w = 0; w < worlds.size(); ++w) {
    const std::string place = "worlds[" + std::to_string(w) + "]";
    list.worlds.push_back(ReadWorld(worlds[w], place, w, list.worldType));
    const WorldData& world = list.worlds.back();
    for (std::size_t l = 0; l < world.levels.size(); ++l) {
      const std::string levelPlace = place + ".levels[" + std::to_string(l) + "].levelTemplate";
      auto [it, inserted] = placeOfTemplate.emplace(world.levels[l].levelTemplate, levelPlace);
      if (!inserted) {
        throw CatalogueError{levelPlace, "the template \"" + it->first + "\" is already used at " + it->second +
                                             " (each level needs its own template)"};
      }
    }
  }
  return list;
}

}  // namespace

std::string CatalogueLoader::ShippedPath(WorldType type) {
  const char* name = type == WorldType::Hard ? "hard.json" : "standard.json";
  return engine::Paths::ContentDir() + "/catalogues/" + name;
}

std::optional<WorldsList> CatalogueLoader::Load(const std::string& path, std::string* error) {
  std::optional<std::string> text = engine::Files::ReadAll(path);
  if (!text) {
    if (error != nullptr) {
      *error = path + ": " + (engine::Files::Exists(path) ? "cannot be read" : "no such file");
    }
    return std::nullopt;
  }
  return Parse(*text, path, error);
}

std::optional<WorldsList> CatalogueLoader::Parse(std::string_view text, const std::string& source, std::string* error) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    if (error != nullptr) {
      // nlohmann's message names line and column; drop its "[json.exception...] " tag.
      std::string what = e.what();
      if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos) {
        what.erase(0, close + 2);
      }
      *error = source + ": not valid JSON: " + what;
    }
    return std::nullopt;
  }
  try {
    return ReadCatalogue(root);
  } catch (const CatalogueError& e) {
    if (error != nullptr) *error = source + ": " + e.place + ": " + e.message;
    return std::nullopt;
  }
}

}  // namespace game
