/*
 * Merges level results into the chosen level in place; with a stored score of 2, a result of 1
 * changes nothing.
 */
#include "game/progress/ScriptableLevelData.hpp"

#include "engine/platform/Log.hpp"

#include <algorithm>

namespace game {

void ScriptableLevelData::SetProgress(int score, bool crownCollected) {
  if (levelData == nullptr) {
    engine::Log::Warning("A level result arrived with no level chosen; it is not stored.");
    return;
  }
  LevelProgress& progress = levelData->progress;
  progress.score = std::max(score, progress.score);
  if (!progress.crownCollected) progress.crownCollected = crownCollected;
}

void ScriptableLevelData::Reset() {
  // Overwrites the member in place, so pointers from an earlier Reset see the emptied level.
  emptyLevel_ = LevelData{};
  levelData = &emptyLevel_;
}

}  // namespace game
