#pragma once
// Every change of scene goes through here: it puts up the loading screen ("LoadingScreen"),
// which stays at least a second and goes once the new scene is in, and raises the
// scene-change notice while the old scene is still active (so a listener can tell a reload of
// the same scene from a change).
//
//   ScenesManager::LoadSceneAsync("MainMenu");
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/World.hpp"

namespace engine {
class Template;
}

namespace game {

class ScenesManager : public engine::Component {
 public:
  static constexpr const char* kLoadingScreen = "LoadingScreen";

  // (the scene about to be loaded), raised while the old scene is still active.
  static inline engine::Event<const std::string&> OnSceneChange;
  static engine::SceneLoad LoadSceneAsync(const std::string& sceneName);
  // The name of the scene that is active now.
  static std::string ActiveScene();
  // The one in the world; made (on an object "ScenesManager") when there is none.
  static ScenesManager* GetScenesManagerInstance();

  // The loading screen's template, loaded once; null when it is missing.
  const engine::Template* GetLoadingScreenTemplate();

  void Awake() override;

 private:
  const engine::Template* loadingScreenTemplate = nullptr;
  bool templateLooked_ = false;
};

// The loading screen: a small running robber over the dark backdrop, up from the moment a
// scene change starts until the new scene is in, and never less than `minAnimationTime`.
class LoadingScreenController : public engine::Component {
 public:
  static constexpr float minAnimationTime = 1.0f;

  // Settings of the template: robbers of which one, picked at random, runs on the screen.
  std::vector<engine::TemplateRef> robberAnimations;
  engine::Ref<engine::Transform> animationOriginPoint;

  // How far (degrees) and how often (per second) the robber swings on its rope.
  static constexpr float kSwingDegrees = 14.0f;
  static constexpr float kSwingsPerSecond = 0.8f;

  void Awake() override;
  void Update() override;
  void WaitForAsyncOperation(engine::SceneLoad op);
  // The robber shown (null when the list is empty).
  engine::GameObject* robber() const { return robber_; }

 private:
  void SpawnRandomRobberAnimation();
  engine::Routine WaitingForSceneLoaded(engine::SceneLoad op);
  engine::GameObject* robber_ = nullptr;
  double shownAt_ = 0;
};

void RegisterScenesManager();

}  // namespace game
