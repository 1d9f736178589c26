/*
 * Keeps the progress of one mode's levels and moves it to and from that mode's file. Loading
 * deciphers and parses the file into a flat list, which is then dealt out to the levels in
 * catalogue order; saving flattens them in the same order, so reordering worlds or levels shifts
 * stored progress onto other levels. The unlock rules work directly on the levels in memory, and
 * some of them save while others leave that to the caller. Finding the next level relies on each
 * level's worldId being set.
 */
#include "game/progress/WorldsList.hpp"

#include "game/progress/SerializableLevelsList.hpp"

#include "engine/platform/Log.hpp"

namespace game {

std::string WorldsList::ProgressFileName(WorldType type) {
  switch (type) {
    case WorldType::Standard:
      return "game_progress.dat";
    case WorldType::Hard:
      return "hard_game_progress.dat";
  }
  // The empty name marks an unknown mode; loading, saving and clearing each test for it before
  // touching a file.
  return {};
}

LevelData* WorldsList::FirstLevel() {
  return worlds.empty() || worlds.front().levels.empty() ? nullptr : &worlds.front().levels.front();
}

const LevelData* WorldsList::FirstLevel() const {
  return worlds.empty() || worlds.front().levels.empty() ? nullptr : &worlds.front().levels.front();
}

int WorldsList::LevelsCount() const {
  int count = 0;
  for (const WorldData& world : worlds) count += world.LevelsCount();
  return count;
}

std::string WorldsList::ProgressText() const {
  SerializableLevelsList list;
  list.progress.reserve(static_cast<std::size_t>(LevelsCount()));
  for (const WorldData& world : worlds) {
    // This order must match the one in ApplyProgress, since position alone ties a record to its
    // level.
    for (const LevelData& level : world.levels) list.progress.push_back(level.progress);
  }
  return list.ToJson();
}

void WorldsList::ApplyProgress(const std::vector<LevelProgress>& records) {
  std::size_t index = 0;
  for (WorldData& world : worlds) {
    for (LevelData& level : world.levels) {
      // Every level is overwritten, so nothing from before the call survives. With 3 records and 5
      // levels, the last two get defaults.
      level.progress = index < records.size() ? records[index++] : LevelProgress{};
    }
  }
  if (worldType == WorldType::Standard) {
    if (LevelData* first = FirstLevel()) first->progress.isUnlocked = true;
  }
}

LoadOutcome WorldsList::LoadProgress() {
  const std::string fileName = FileName();
  if (fileName.empty()) {
    engine::Log::Error("A level catalogue of unknown mode " + WorldTypeName(worldType) +
                       " has no progress file; its levels start from scratch.");
    ApplyProgress({});
    return LoadOutcome::Missing;
  }
  const std::string path = SaveLoadUtility::PathOf(fileName);
  SaveFileText file = SaveLoadUtility::ReadEnciphered(path, SaveLoadUtility::key());
  std::vector<LevelProgress> records;
  if (file.outcome == LoadOutcome::Loaded) {
    // Text that deciphers but does not parse is turned into Damaged here, so both kinds of failure
    // share the handling below.
    if (auto list = SerializableLevelsList::FromJson(file.text)) {
      records = std::move(list->progress);
    } else {
      file.outcome = LoadOutcome::Damaged;
      file.error = list.error();
    }
  }
  if (file.outcome == LoadOutcome::Damaged) {
    SaveLoadUtility::SetAsideDamaged(path, "progress file", file.error);
  }
  // On a missing or damaged file the list is still empty, which resets all levels to their
  // defaults.
  ApplyProgress(records);
  return file.outcome;
}

bool WorldsList::SaveProgress() const {
  const std::string fileName = FileName();
  if (fileName.empty()) {
    engine::Log::Error("A level catalogue of unknown mode " + WorldTypeName(worldType) +
                       " has no progress file; its progress is not saved.");
    return false;
  }
  // Owns its message text because it may run on the writer thread after this function has
  // returned.
  auto failed = [what = "Could not save the progress of the " + WorldTypeName(worldType) + " levels to " + fileName +
                        ": "](const std::string& reason) { engine::Log::Error(what + reason); };
  // The text is built here, before the hand-over, so later changes in memory do not reach this
  // save. An error returned at once goes through the same logger.
  if (engine::Status saved = SaveLoadUtility::SaveDataLater(fileName, ProgressText(), failed); !saved) {
    failed(saved.error());
    return false;
  }
  return true;
}

bool WorldsList::ClearSave() const {
  const std::string fileName = FileName();
  if (fileName.empty()) return true;
  if (engine::Status deleted = SaveLoadUtility::DeleteFile(fileName); !deleted) {
    engine::Log::Error("Could not delete the progress of the " + WorldTypeName(worldType) +
                       " levels: " + deleted.error());
    return false;
  }
  return true;
}

void WorldsList::RefreshLevelsData() {
  for (WorldData& world : worlds) {
    for (LevelData& level : world.levels) level.worldId = world.worldId;
  }
}

void WorldsList::SetlevelsUnlocked(bool unlocked) {
  for (WorldData& world : worlds) {
    for (LevelData& level : world.levels) level.progress.isUnlocked = unlocked;
  }
  if (worldType == WorldType::Standard) {
    if (LevelData* first = FirstLevel()) first->progress.isUnlocked = true;
  }
  SaveProgress();
}

LevelData* WorldsList::UnlockNextLevelTo(const LevelData& levelData) {
  const int w = levelData.worldId;
  // worldId counts from 1, so valid values run from 1 to the number of worlds; 0 would index
  // before the first world.
  if (w < 1 || w > static_cast<int>(worlds.size())) {
    engine::Log::Warning("Cannot unlock the level after " + levelData.levelTemplate + ": its world " +
                         std::to_string(w) + " is not in the " + WorldTypeName(worldType) + " catalogue.");
    return nullptr;
  }
  WorldData& world = worlds[static_cast<std::size_t>(w - 1)];
  int i = -1;
  for (int k = 0; k < world.LevelsCount(); ++k) {
    // Compares template names, not addresses, so a copy of the level works as well.
    if (world.levels[static_cast<std::size_t>(k)].levelTemplate == levelData.levelTemplate) {
      i = k;
      break;
    }
  }
  LevelData* target = nullptr;
  if (i + 1 == world.LevelsCount()) {
    if (worldType != WorldType::Standard || w == static_cast<int>(worlds.size())) return nullptr;
    // As w counts from 1, index w is already the following world: after the last level of world 2
    // comes worlds[2], the third world.
    WorldData& next = worlds[static_cast<std::size_t>(w)];
    if (next.levels.empty()) return nullptr;
    target = &next.levels.front();
  } else {
    target = &world.levels[static_cast<std::size_t>(i + 1)];
  }
  target->progress.isUnlocked = true;
  return target;
}

void WorldsList::SetLevelVisible(LevelData& levelData) { levelData.progress.levelVisible = true; }

bool WorldsList::IsLevelFirstInAnyWorld(const LevelData& data) const {
  for (const WorldData& world : worlds) {
    if (!world.levels.empty() && &world.levels.front() == &data) return true;
  }
  return false;
}

int WorldsList::GetAcquiredStarsCount() const {
  int stars = 0;
  for (const WorldData& world : worlds) {
    for (const LevelData& level : world.levels) stars += level.progress.score;
  }
  return stars;
}

int WorldsList::GetAvaibleStarsCount() const { return 3 * LevelsCount(); }

bool WorldsList::TryUnlockWorlds(int starsCount) {
  bool changed = false;
  bool modeOpened = false;
  for (std::size_t k = 0; k < worlds.size(); ++k) {
    WorldData& world = worlds[k];
    if (world.levels.empty()) continue;
    LevelProgress& first = world.levels.front().progress;
    // Each world is tested on its own, whether or not earlier ones are open. With thresholds 10,
    // 20 and 40, 25 stars open the first two. Worlds already open are skipped, so a repeated call
    // neither saves nor reports again.
    if (!first.isUnlocked && starsCount >= world.scoreToUnlockInNonStandardMode) {
      first.isUnlocked = true;
      changed = true;
      if (k == 0) modeOpened = true;
    }
  }
  if (changed) SaveProgress();
  return modeOpened;
}

bool WorldsList::CanUnlockMode(int starsCount) const {
  const LevelData* first = FirstLevel();
  // The null test must come first: it also guarantees that worlds.front() exists.
  return first != nullptr && !first->progress.isUnlocked && starsCount >= worlds.front().scoreToUnlockInNonStandardMode;
}

bool WorldsList::IsGameModeUnlocked() const {
  const LevelData* first = FirstLevel();
  return first != nullptr && first->progress.isUnlocked;
}

LevelData* WorldsList::GetLastUnlockedLevel() {
  LevelData* last = FirstLevel();
  for (WorldData& world : worlds) {
    for (LevelData& level : world.levels) {
      // Stops at the first gap, even if a later world is open: with levels 1 to 3 of world 1 open
      // and level 4 locked, the result is level 3.
      if (!level.progress.isUnlocked) return last;
      last = &level;
    }
  }
  return last;
}

}  // namespace game
