/*
 * Enters a level's component types, their settings and their button actions in the engine's
 * registries, the rope, robber and finish parts through their own helpers and the rest directly.
 * Templates refer to all of these by the strings given here, so a string changed in code has to
 * change in the templates that use it as well.
 */
#include "game/level/LevelRegistration.hpp"

#include "engine/core/FieldTraits.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/Button.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/RestartScene.hpp"
#include "game/level/finish/FinishRegistration.hpp"
#include "game/level/robbers/RobbersRegistration.hpp"
#include "game/level/rope/RopeRegistration.hpp"
#include "game/progress/ModeUnlockManager.hpp"

namespace game {

void RegisterLevelComponents() {
  RegisterRopeComponents();
  RegisterRobberComponents();
  RegisterFinishComponents();
  engine::Registry::Register<GameManager>("GameManager")
      .Field("winPanelTemplate", &GameManager::winPanelTemplate)
      .Field("lostPanelTemplate", &GameManager::lostPanelTemplate)
      .Field("rateAppPanel", &GameManager::rateAppPanel)
      .Field("modeUnlockManager", &GameManager::modeUnlockManager);
  engine::Registry::Register<RestartScene>("RestartScene");
  // The first string repeats the name GameManager is registered under above; the second is the
  // method name a template call gives.
  engine::UiActions::Register("GameManager", "RestartLevelPressed", &GameManager::RestartLevelPressed);
  engine::UiActions::Register("GameManager", "RestartLevel", &GameManager::RestartLevel);
  engine::UiActions::Register("GameManager", "LoadNextLevel", &GameManager::LoadNextLevel);
  engine::UiActions::Register("GameManager", "CloseGameRoom", &GameManager::CloseGameRoom);
}

}  // namespace game
