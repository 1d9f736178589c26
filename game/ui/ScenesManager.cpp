#include "game/ui/ScenesManager.hpp"

namespace game {

engine::SceneLoad ScenesManager::LoadSceneAsync(const std::string& sceneName) {
  OnSceneChange.Invoke(sceneName);
  return engine::World::Current().LoadSceneAsync(sceneName);
}

}  // namespace game
