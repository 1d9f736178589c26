/*
 * Turns a piece of text into progress records and lays them over a fresh copy of each shipped
 * catalogue, Standard and then Hard. The catalogues are loaded once and kept for the whole
 * process, and copying them stops one input's progress from leaking into the next. After the
 * overlay the rules on unlocking, scores and stars are checked, and the list is written out and
 * read again. A broken rule ends the process through Broken, while text that does not parse is
 * simply passed over.
 */
#include "ProgressOverlay.hpp"

#include <vector>

#include "FuzzSupport.hpp"
#include "game/progress/CatalogueLoader.hpp"
#include "game/progress/SerializableLevelsList.hpp"
#include "game/progress/WorldsList.hpp"

namespace fuzz {
namespace {

// The first call loads both catalogues, whichever type is asked for. The reference is to shared
// data, so a caller that wants to apply progress has to copy it.
const game::WorldsList& Shipped(game::WorldType type) {
  static const game::WorldsList standard = [] {
    auto list = game::CatalogueLoader::Load(game::CatalogueLoader::ShippedPath(game::WorldType::Standard));
    if (!list) Broken("the shipped Standard catalogue does not load: " + list.error());
    return *list;
  }();
  static const game::WorldsList hard = [] {
    auto list = game::CatalogueLoader::Load(game::CatalogueLoader::ShippedPath(game::WorldType::Hard));
    if (!list) Broken("the shipped Hard catalogue does not load: " + list.error());
    return *list;
  }();
  return type == game::WorldType::Standard ? standard : hard;
}

// Flattens world by world, then level by level; the comparison with records read back depends on
// this order.
std::vector<game::LevelProgress> ProgressOf(const game::WorldsList& list) {
  std::vector<game::LevelProgress> all;
  for (const auto& world : list.worlds)
    for (const auto& level : world.levels) all.push_back(level.progress);
  return all;
}

}  // namespace

void OverlayProgress(std::string_view text) {
  auto read = game::SerializableLevelsList::FromJson(text);
  if (!read) return;
  for (auto type : {game::WorldType::Standard, game::WorldType::Hard}) {
    game::WorldsList list = Shipped(type);
    list.ApplyProgress(read->progress);
    if (type == game::WorldType::Standard && !list.worlds.front().levels.front().progress.isUnlocked)
      Broken("the first Standard level is locked after reading a progress record");
    for (const auto& record : ProgressOf(list))
      if (record.score < 0 || record.score > 3) Broken("a score outside 0 to 3 was read");
    if (list.GetAcquiredStarsCount() > list.GetAvaibleStarsCount()) Broken("more stars earned than there are");
    if (!list.GetLastUnlockedLevel()) Broken("no last unlocked level in a catalogue with levels");
    list.CanUnlockMode(list.GetAcquiredStarsCount());
    list.IsGameModeUnlocked();

    // What SaveProgress would write must read back as the same progress.
    auto again = game::SerializableLevelsList::FromJson(list.ProgressText());
    if (!again) Broken("the progress text the game writes does not read back: " + again.error());
    // The comparison is with the overlaid list, not with the records first read, because the text
    // was written from that list.
    if (again->progress != ProgressOf(list)) Broken("the progress text the game writes reads back differently");
  }
}

}  // namespace fuzz
