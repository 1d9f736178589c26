#pragma once
// Every change of scene goes through here, so that the loading screen and the
// scene-change notice have one place to live.
#include <string>

#include "engine/core/Event.hpp"
#include "engine/core/World.hpp"

namespace game {

class ScenesManager {
 public:
  // (the scene about to be loaded), raised while the old scene is still active.
  static inline engine::Event<const std::string&> OnSceneChange;
  static engine::SceneLoad LoadSceneAsync(const std::string& sceneName);
};

}  // namespace game
