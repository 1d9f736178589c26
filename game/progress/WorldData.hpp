#pragma once
// One world of a catalogue: an ordered list of levels.
#include "game/progress/LevelData.hpp"

#include <string>
#include <vector>

namespace game {

struct WorldData {
  int worldId = 0;  // counted from 1; equals the world's position in the catalogue + 1
  // Total stars (both catalogues) at which this world opens in the Hard catalogue; for
  // world 1 of the Hard catalogue also the threshold of the Hard mode. Unused in Standard.
  int scoreToUnlockInNonStandardMode = 0;
  std::vector<LevelData> levels;

  int LevelsCount() const { return static_cast<int>(levels.size()); }
  // The string-table key of the world's title, "WorldName_" + worldId; the title itself
  // is LanguageController::GetString of this key.
  std::string TranslatedNameKey() const { return "WorldName_" + std::to_string(worldId); }
};

}  // namespace game
