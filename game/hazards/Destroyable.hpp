#pragma once
// Destroys a chosen object on request (bound to explosion or laser calls of crates and props).
//
// Template setting: "destroyObject": path to the object to destroy.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
}

namespace game {

class Destroyable : public engine::Component {
 public:
  engine::Ref<engine::GameObject> destroyObject;

  // Destroys `destroyObject` if it is set and still exists.
  void Destroy();
};

}  // namespace game
