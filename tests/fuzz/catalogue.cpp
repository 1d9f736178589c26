// Fuzz target: the text of a level catalogue (content/catalogues/*.json), read by the
// strict catalogue loader; a catalogue it accepts is then used as the game uses one.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.hpp"
#include "game/progress/CatalogueLoader.hpp"
#include "game/progress/SerializableLevelsList.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartQuietly();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto read = game::CatalogueLoader::Parse(fuzz::AsText(data, size), "catalogues/fuzz.json");
  // A refusal is a proper outcome for malformed text; the checks below concern only what the
  // loader let through.
  if (!read) return 0;
  game::WorldsList& list = *read;
  if (list.worlds.empty()) fuzz::Broken("a catalogue without worlds was accepted");
  for (const auto& world : list.worlds) {
    if (world.levels.empty()) fuzz::Broken("a world without levels was accepted");
    for (const auto& level : world.levels) {
      // Equal neighbours are allowed: scores of 2, 2 and 5 with 5 robbers pass, while a first
      // score of 0, or a third of 6 with those 5 robbers, is a fault.
      if (!(1 <= level.scoreForOneStar && level.scoreForOneStar <= level.scoreForTwoStars &&
            level.scoreForTwoStars <= level.scoreForThreeStars && level.scoreForThreeStars <= level.robbersCount))
        fuzz::Broken("a level with star scores out of order was accepted");
    }
  }
  list.RefreshLevelsData();
  // An empty record stands for a player without saved progress, and even then a last unlocked
  // level has to be found.
  list.ApplyProgress({});
  if (!list.GetLastUnlockedLevel()) fuzz::Broken("no last unlocked level in a catalogue with levels");
  // The walk takes in the very last level too, so UnlockNextLevelTo is also called where no level
  // follows.
  for (auto& world : list.worlds)
    for (auto& level : world.levels) {
      list.SetLevelVisible(level);
      list.IsLevelFirstInAnyWorld(level);
      list.UnlockNextLevelTo(level);
    }
  list.CanUnlockMode(list.GetAcquiredStarsCount());
  auto progress = game::SerializableLevelsList::FromJson(list.ProgressText());
  // Only the number of records is compared here, one for each level, not their contents.
  if (!progress || static_cast<int>(progress->progress.size()) != list.LevelsCount())
    fuzz::Broken("the progress text of an accepted catalogue does not read back");
  return 0;
}
