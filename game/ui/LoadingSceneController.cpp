/*
 * Does the whole start-up in one Awake, whose order matters: progress is loaded first, then the
 * shared current level is set, and the main menu is requested last.
 */
#include "game/ui/LoadingSceneController.hpp"

#include "engine/core/FieldTraits.hpp"
#include "engine/core/Registry.hpp"
#include "game/progress/Catalogues.hpp"
#include "game/progress/ScriptableLevelData.hpp"
#include "game/progress/UserPreferences.hpp"
#include "game/progress/WorldsList.hpp"
#include "game/ui/ScenesManager.hpp"

namespace game {

void LoadingSceneController::Awake() {
  Catalogues::LoadAllProgress();
  UserPreferences::instance();
  // Unlocking has to precede GetLastUnlockedLevel below, so that the preset level takes the newly
  // opened ones into account.
  if (unlockAllLevels)
    for (WorldType type : {WorldType::Standard, WorldType::Hard}) Catalogues::Get(type).SetlevelsUnlocked(true);
  WorldsList& standard = Catalogues::Get(WorldType::Standard);
  ScriptableLevelData& current = Catalogues::CurrentLevel();
  current.levelData = standard.GetLastUnlockedLevel();
  // The current level points at the catalogue itself, not at a copy.
  current.worldsList = &standard;
  ScenesManager::LoadSceneAsync(kMainMenu);
}

void RegisterLoadingScene() {
  engine::Registry::Register<LoadingSceneController>("LoadingSceneController")
      .Field("unlockAllLevels", &LoadingSceneController::unlockAllLevels);
}

}  // namespace game
