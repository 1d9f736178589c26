/*
 * Turns the JSON text of a level catalogue into a WorldsList, checking each value as it is read.
 * Load fetches the file and passes its text to Parse, which descends through ReadCatalogue,
 * ReadWorld and ReadLevel. These readers report a bad value by throwing ContentError, and Parse
 * turns that into a failed Result, so a caller gets either a complete catalogue or one message.
 */
#include "game/progress/CatalogueLoader.hpp"

#include "engine/core/ContentReader.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/Paths.hpp"

#include <map>

namespace game {
namespace {

using engine::ContentReader;

LevelData ReadLevel(const ContentReader& in, int worldId) {
  in.ExpectObject("a level object");
  in.AllowOnly({"levelTemplate", "robbersCount", "scoreForOneStar", "scoreForTwoStars", "scoreForThreeStars",
                "pathHint", "solutionHolds"});
  LevelData level;
  level.worldId = worldId;
  level.levelTemplate = in.Member("levelTemplate").Name();
  level.robbersCount = in.Member("robbersCount").Int(1);
  // Each threshold is the lower limit of the next, so the reading order matters. With 10 robbers
  // and 4 for one star, two stars must lie in 4 to 10; if that is 6, three stars must lie in 6 to
  // 10.
  level.scoreForOneStar = in.Member("scoreForOneStar").Int(1, level.robbersCount);
  level.scoreForTwoStars = in.Member("scoreForTwoStars").Int(level.scoreForOneStar, level.robbersCount);
  level.scoreForThreeStars = in.Member("scoreForThreeStars").Int(level.scoreForTwoStars, level.robbersCount);
  for (const ContentReader& point : in.Member("pathHint").Items("a list of [x, y] points")) {
    if (!point.IsArray() || point.Size() != 2) point.Expected("a point [x, y]");
    level.pathHint.pathHintVectorGroup.emplace_back(point.Item(0).Float(), point.Item(1).Float());
  }
  // When the member is absent, the list of holds stays empty.
  if (auto holds = in.Optional("solutionHolds")) {
    for (const ContentReader& pair : holds->Items("a list of [down, up] second pairs")) {
      if (!pair.IsArray() || pair.Size() != 2) pair.Expected("a pair [seconds down, seconds up]");
      float down = pair.Item(0).Float(), up = pair.Item(1).Float();
      // Written as a negated range so that NaN, which fails every comparison, is refused as well.
      if (!(down >= 0 && down <= 600)) pair.Item(0).Expected("seconds from 0 to 600");
      if (!(up >= 0.05f && up <= 600)) pair.Item(1).Expected("seconds from 0.05 to 600");
      level.solutionHolds.push_back({down, up});
    }
  }
  return level;
}

WorldData ReadWorld(const ContentReader& in, std::size_t index, WorldType type) {
  in.ExpectObject("a world object");
  in.AllowOnly({"worldId", "scoreToUnlockInNonStandardMode", "levels"});
  WorldData world;
  const int position = static_cast<int>(index) + 1;
  // Lower and upper limit are the same, so one value passes: the third world (index 2) must have
  // worldId 3.
  world.worldId = in.Member("worldId").Int(position, position);
  // Only a Standard world may leave the member out. A Hard world without it goes on to Member,
  // which reports it missing; a value given in Standard is checked like any other.
  if (type == WorldType::Standard && !in.Has("scoreToUnlockInNonStandardMode")) {
    world.scoreToUnlockInNonStandardMode = 0;
  } else {
    world.scoreToUnlockInNonStandardMode = in.Member("scoreToUnlockInNonStandardMode").Int(0);
  }
  const ContentReader levels = in.Member("levels");
  std::vector<ContentReader> items = levels.Items("a list of at least one level");
  if (items.empty()) levels.Expected("a list of at least one level");
  world.levels.reserve(items.size());
  for (const ContentReader& level : items) world.levels.push_back(ReadLevel(level, world.worldId));
  return world;
}

WorldsList ReadCatalogue(const ContentReader& root) {
  root.ExpectObject("a catalogue object");
  root.AllowOnly({"worldType", "templatesPath", "worlds"});
  WorldsList list;
  const ContentReader type = root.Member("worldType");
  std::optional<WorldType> parsed = type.IsString() ? ParseWorldType(type.String()) : std::nullopt;
  // Expected has to leave by an exception, since the next line reads `*parsed` without another
  // test.
  if (!parsed) type.Expected("\"Standard\" or \"Hard\"");
  list.worldType = *parsed;
  if (auto path = root.Optional("templatesPath")) list.templatesPath = path->Name();

  const ContentReader worlds = root.Member("worlds");
  std::vector<ContentReader> items = worlds.Items("a list of at least one world");
  if (items.empty()) worlds.Expected("a list of at least one world");
  list.worlds.reserve(items.size());
  // Maps each template name to the place where it was first used, across all worlds of the file.
  std::map<std::string, std::string> placeOfTemplate;
  for (std::size_t w = 0; w < items.size(); ++w) {
    // list.worldType must be set by now, as it decides which members ReadWorld requires.
    list.worlds.push_back(ReadWorld(items[w], w, list.worldType));
    // The levels are walked a second time through the reader because the finished LevelData does
    // not hold the place that the message needs. ReadWorld has already checked them.
    for (const ContentReader& level : items[w].Member("levels").Items()) {
      const ContentReader name = level.Member("levelTemplate");
      // emplace leaves an existing entry untouched, so on a duplicate `it` points to the earlier
      // use.
      auto [it, inserted] = placeOfTemplate.emplace(name.String(), name.place());
      if (!inserted) {
        name.Fail("the template \"" + it->first + "\" is already used at " + it->second +
                  " (each level needs its own template)");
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

engine::Result<WorldsList> CatalogueLoader::Load(const std::string& path) {
  std::optional<std::string> text = engine::Files::ReadAll(path);
  // Existence is asked only after the read has failed, to choose the wording of the message.
  if (!text) return engine::Fail(path + ": " + (engine::Files::Exists(path) ? "cannot be read" : "no such file"));
  return Parse(*text, path);
}

engine::Result<WorldsList> CatalogueLoader::Parse(std::string_view text, const std::string& source) {
  // Only ContentError becomes a failed Result; other exceptions pass through to the caller.
  try {
    const engine::Json root = engine::ParseContent(text, source);
    return ReadCatalogue(ContentReader(root, source, engine::ContentNotation::Path));
  } catch (const engine::ContentError& e) {
    return engine::Fail(e.what());
  }
}

}  // namespace game
