/*
 * In a development build, reloads the active scene by its name on the frame R goes down; elsewhere
 * the key is never read.
 */
#include "game/level/RestartScene.hpp"

#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "game/ui/ScenesManager.hpp"

namespace game {

void RestartScene::Update() {
  if (kDevelopmentBuild && engine::Input::GetKeyDown(engine::Key::R)) ReloadScene();
}

void RestartScene::ReloadScene() { ScenesManager::LoadSceneAsync(world().activeScene().name()); }

}  // namespace game
