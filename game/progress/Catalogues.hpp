#pragma once
// The game's shared records: the Standard and Hard catalogues, loaded once from the
// content folder, and the hand-over record of the level to play. The loading scene,
// the menus and the game room all read and change these same objects.
#include "game/progress/ScriptableLevelData.hpp"
#include "game/progress/WorldType.hpp"
#include "game/progress/WorldsList.hpp"

namespace game::Catalogues {

// The catalogue of a mode. A catalogue file that cannot be read is logged and the mode
// has no levels.
WorldsList& Get(WorldType type);
// The level chosen in the menus (or preset at start-up) and its catalogue.
ScriptableLevelData& CurrentLevel();
// Loads the saved progress of both catalogues, once a run: the start-up and the loading scene
// both ask, and the second finds it read.
void LoadAllProgress();
// Forgets everything, so the next use reads the files again (tests, a new run).
void Reset();

}  // namespace game::Catalogues
