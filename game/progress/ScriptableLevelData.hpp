#pragma once
// The hand-over record through which the loading scene, the menus and the game room
// agree on the level to play and the catalogue it belongs to. It points into a
// catalogue: a result merged here is the catalogue's progress.
#include "game/progress/LevelData.hpp"

namespace game {

class WorldsList;

class ScriptableLevelData {
 public:
  LevelData* levelData = nullptr;    // the level to play next / being played
  WorldsList* worldsList = nullptr;  // the catalogue `levelData` belongs to

  ScriptableLevelData() = default;
  ScriptableLevelData(const ScriptableLevelData&) = delete;
  ScriptableLevelData& operator=(const ScriptableLevelData&) = delete;

  // Merges a level result: the best score is kept, and once collected the crown stays.
  // Does not save. Without a level it logs a warning and does nothing.
  void SetProgress(int score, bool crownCollected);

  // Authoring reset: `levelData` becomes a new empty level owned by this record.
  void Reset();

 private:
  LevelData emptyLevel_;
};

}  // namespace game
