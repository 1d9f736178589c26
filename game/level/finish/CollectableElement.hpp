#pragma once
// Something a robber can pick up and carry on its slot (the crown).
#include "engine/core/Component.hpp"

namespace game::Collectable {

class CollectableManager;

class CollectableElement : public engine::Component {
 public:
  // Whether a robber carries it now.
  virtual bool Collected() const = 0;
  // A robber's manager takes it: it hangs on the manager's slot from now on.
  virtual void OnCollected(CollectableManager& manager) = 0;
  // The carrier died: it comes off the robber.
  virtual void Detach() = 0;
};

}  // namespace game::Collectable
