#pragma once
#include "engine/core/GameObject.hpp"

namespace game {

class EngineExtensions {
 public:
  EngineExtensions() = delete;

  // The object's component of type T, added first when it has none.
  template <class T>
  static T* GetOrAddComponent(engine::GameObject& object) {
    if (T* existing = object.GetComponent<T>()) return existing;
    return object.AddComponent<T>();
  }
};

}  // namespace game
