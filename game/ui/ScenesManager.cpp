/*
 * Changes scenes behind a loading screen that survives the change. LoadSceneAsync puts up the
 * screen, starts the load, hands the load to the screen's controller and then tells the listeners.
 * From there the controller works alone: its coroutine waits for the load, tops up the minimum
 * showing time and destroys its own object.
 */
#include "game/ui/ScenesManager.hpp"

#include <cmath>

#include "engine/core/FieldTraits.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Random.hpp"

namespace game {

engine::SceneLoad ScenesManager::LoadSceneAsync(const std::string& sceneName) {
  engine::World& world = engine::World::Current();
  ScenesManager* manager = GetScenesManagerInstance();
  engine::GameObject* screen = nullptr;
  // Without a template the scene still changes, just with no cover, and screen stays null for the
  // check below.
  if (const engine::Template* cover = manager->GetLoadingScreenTemplate()) screen = world.Instantiate(*cover);
  engine::SceneLoad load = world.LoadSceneAsync(sceneName);
  if (screen)
    if (auto* controller = screen->GetComponent<LoadingScreenController>()) controller->WaitForAsyncOperation(load);
  OnSceneChange.Invoke(sceneName);
  return load;
}

std::string ScenesManager::ActiveScene() { return engine::World::Current().activeScene().name(); }

ScenesManager* ScenesManager::GetScenesManagerInstance() {
  engine::World& world = engine::World::Current();
  if (ScenesManager* found = world.FindObjectOfType<ScenesManager>(true)) return found;
  return world.CreateObject("ScenesManager")->AddComponent<ScenesManager>();
}

const engine::Template* ScenesManager::GetLoadingScreenTemplate() {
  // The flag, not the pointer, marks the lookup as done, so a missing template is searched for and
  // warned about once per manager.
  if (!templateLooked_) {
    templateLooked_ = true;
    loadingScreenTemplate = engine::Resources::LoadTemplate(kLoadingScreen);
    if (!loadingScreenTemplate)
      engine::Log::Warning("The loading screen \"" + std::string(kLoadingScreen) +
                           "\" is missing: scenes change without it.");
  }
  return loadingScreenTemplate;
}

void ScenesManager::Awake() {
  world().DontDestroyOnLoad(&gameObject());
  GetLoadingScreenTemplate();
}

void LoadingScreenController::Awake() {
  // The screen is created while the old scene is active, so it must be kept from being destroyed
  // along with that scene.
  world().DontDestroyOnLoad(&gameObject());
  shownAt_ = world().time().realtimeSinceStartup;
  SpawnRandomRobberAnimation();
}

void LoadingScreenController::Update() {
  if (!robber_) return;
  const double t = world().time().realtimeSinceStartup - shownAt_;
  // One full swing takes 1 / 0.8 = 1.25 s; a quarter of that, 0.3125 s, after the start the sine
  // is 1 and the robber hangs at 14 degrees.
  const float angle = kSwingDegrees * static_cast<float>(std::sin(2.0 * M_PI * kSwingsPerSecond * t));
  robber_->transform().SetLocalRotation(engine::Quat::Euler(0, 0, angle));
}

void LoadingScreenController::SpawnRandomRobberAnimation() {
  if (robberAnimations.empty()) return;
  // The upper bound has to be exclusive, since the result is used as an index: with 3 entries it
  // must be 0, 1 or 2.
  int pick = engine::Random::Range(0, static_cast<int>(robberAnimations.size()));
  const engine::Template* robber = engine::Resources::Get(robberAnimations[static_cast<std::size_t>(pick)]);
  if (!robber) return;
  engine::Transform* origin = animationOriginPoint.get();
  robber_ = world().Instantiate(*robber, origin ? origin : &transform());
}

void LoadingScreenController::WaitForAsyncOperation(engine::SceneLoad op) { StartCoroutine(WaitingForSceneLoaded(op)); }

// The handle is taken by value so that the coroutine keeps its own copy across the waits. A failed
// load ends the waiting too, so the screen does not stay up for good.
engine::Routine LoadingScreenController::WaitingForSceneLoaded(engine::SceneLoad op) {
  const double started = world().time().realtimeSinceStartup;
  while (!op.done() && !op.failed()) co_await engine::NextFrame();
  const double elapsed = world().time().realtimeSinceStartup - started;
  // A load of 0.4 s is followed by 0.6 s more of waiting; one of 1.5 s adds none.
  if (elapsed < minAnimationTime)
    co_await engine::WaitForSecondsRealtime(static_cast<float>(minAnimationTime - elapsed));
  world().Destroy(&gameObject());
}

void RegisterScenesManager() {
  using engine::Registry::Register;
  Register<ScenesManager>("ScenesManager");
  Register<LoadingScreenController>("LoadingScreenController")
      .Field("robberAnimations", &LoadingScreenController::robberAnimations)
      .Field("animationOriginPoint", &LoadingScreenController::animationOriginPoint);
}

}  // namespace game
