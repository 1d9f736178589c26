#pragma once
// The level catalogue of one game mode: worlds in play order, each with its levels,
// plus the rules that unlock levels, worlds and the Hard mode, the star totals and
// the catalogue's progress file ("game_progress.dat" / "hard_game_progress.dat").
//
// LevelData objects are referred to by address (the hand-over record, the level
// picker), so a catalogue's worlds and levels must not be resized once in play.
#include "game/progress/SaveLoadUtility.hpp"
#include "game/progress/WorldData.hpp"
#include "game/progress/WorldType.hpp"

#include <string>
#include <vector>

namespace game {

class WorldsList {
 public:
  WorldType worldType = WorldType::Standard;
  // Authoring folder of the level templates; not read while the game runs.
  std::string templatesPath = "Assets/Resources/Levels";
  std::vector<WorldData> worlds;

  // Reads the progress file into every level's progress. Missing file: first start.
  // A file that cannot be deciphered or parsed is logged and set aside, and the
  // catalogue starts as on a first start. Either way, in the Standard catalogue the
  // first level of world 1 ends up unlocked.
  LoadOutcome LoadProgress();
  // Writes every level's progress to the progress file (atomically), enciphered and written
  // on the background writer thread, so that the frame does not wait for the disk (reading
  // the file waits for it; a newer save of the file replaces one not started yet). A bad
  // file name returns false; a failed write is logged there. Memory is unchanged either way.
  bool SaveProgress() const;
  // Deletes the progress file; memory is not changed. False (logged) on failure.
  bool ClearSave() const;

  // Sets every level's worldId to its world's worldId.
  void RefreshLevelsData();
  // Sets isUnlocked of every level (Standard keeps level 1 of world 1 open), then saves.
  void SetlevelsUnlocked(bool unlocked);
  // Unlocks the level after `levelData` and returns it; nullptr at the end of a Hard
  // world or of the last Standard world. Does not save.
  LevelData* UnlockNextLevelTo(const LevelData& levelData);
  // Marks the level as entered. Does not save.
  void SetLevelVisible(LevelData& levelData);
  // True only for the very LevelData objects at position 0 of a world.
  bool IsLevelFirstInAnyWorld(const LevelData& data) const;

  int GetAcquiredStarsCount() const;  // sum of every level's best stars
  int GetAvaibleStarsCount() const;   // 3 per level
  // Opens the first level of every locked world whose threshold `starsCount` meets;
  // saves when anything opened; true when world 1 opened in this call.
  bool TryUnlockWorlds(int starsCount);
  // World 1 is still locked and `starsCount` reaches its threshold.
  bool CanUnlockMode(int starsCount) const;
  bool IsGameModeUnlocked() const;
  // The level before the first locked level in catalogue order (level 0 of world 1
  // when that one is locked; the very last level when all are open). nullptr only for
  // a catalogue without levels.
  LevelData* GetLastUnlockedLevel();

  int LevelsCount() const;  // levels in all worlds
  // The progress file's plain text for the current progress (what SaveProgress writes).
  std::string ProgressText() const;
  // Binds records to levels by position: extra levels get default progress, surplus
  // records are ignored; then Standard opens level 1 of world 1.
  void ApplyProgress(const std::vector<LevelProgress>& records);

  // The progress file name of `type`; "" for a value outside the enumeration.
  static std::string ProgressFileName(WorldType type);

 private:
  std::string FileName() const { return ProgressFileName(worldType); }
  LevelData* FirstLevel();
  const LevelData* FirstLevel() const;
};

}  // namespace game
