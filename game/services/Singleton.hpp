#pragma once
// One reachable instance of a component type per run: found among the loaded scenes'
// active components, or made on a new object that survives scene loads. Once an
// instance has been destroyed (the game is quitting) none is made again.
//
//   class UserPreferences : public Singleton<UserPreferences> { ... };
//   UserPreferences* prefs = UserPreferences::instance();   // may be null while quitting
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Log.hpp"

namespace game {

// The name used in logs and for the object made: the registered component name, or the
// class name without its namespace.
std::string SingletonTypeName(const std::type_info& type);

template <class T>
class Singleton : public engine::Component {
 public:
  static T* instance() {
    if (applicationIsQuitting) {
      engine::Log::Warning("[Singleton] Instance '" + SingletonTypeName(typeid(T)) +
                           "' already destroyed on application quit. Won't create again - returning null.");
      return nullptr;
    }
    std::lock_guard<std::mutex> guard(_lock);
    if (T* alive = _instance.get()) return alive;
    engine::World& world = engine::World::Current();
    auto found = world.FindObjectsOfType<T>();
    _instance = found.empty() ? nullptr : found.front();
    if (found.size() >= 2) {
      engine::Log::Error(
          "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
          "scene might fix it.");
      return _instance.get();
    }
    if (!_instance) {
      engine::GameObject* holder = world.CreateObject("(singleton) " + SingletonTypeName(typeid(T)));
      _instance = holder->AddComponent<T>();
      world.DontDestroyOnLoad(holder);
      engine::Log::Info("[Singleton] An instance of " + SingletonTypeName(typeid(T)) + " is needed in the scene, so '" +
                        holder->ToString() + "' was created with DontDestroyOnLoad.");
    } else {
      engine::Log::Info("[Singleton] Using instance already created: " + _instance->gameObject().name());
    }
    return _instance.get();
  }

  // A derived component with its own destroy handling calls this too.
  void OnDestroy() override { applicationIsQuitting = true; }

  static bool IsQuitting() { return applicationIsQuitting; }
  // A new run in the same process (tests): forget the instance and the quitting flag.
  static void ResetForNewRun() {
    std::lock_guard<std::mutex> guard(_lock);
    _instance.Reset();
    applicationIsQuitting = false;
  }

 protected:
  static inline engine::Ref<T> _instance;
  static inline std::mutex _lock;
  static inline bool applicationIsQuitting = false;
};

}  // namespace game
