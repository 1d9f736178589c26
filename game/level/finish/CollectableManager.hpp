#pragma once
// A robber's hold for collectables: one slot, at most one collectable on it. When the robber
// dies every collectable on the slot is detached.
//
// Robber template setting: "slot": path to the object where a carried collectable hangs.
// Put the slot after the robber's body sprite among the robber's children: the death removes
// the robber's first sprite renderer.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Transform;
}

namespace game {
class RobberStateManager;
}

namespace game::Collectable {

class CollectableElement;

class CollectableManager : public engine::Component {
 public:
  // --- settings ---
  engine::Ref<engine::Transform> slot;

  // The slot (the robber's own transform when none is set).
  engine::Transform* Slot() const;

  // Listens to the robber's death.
  void Awake() override;
  void OnDestroy() override;

  // Takes `collectable` when the slot is free; otherwise nothing happens.
  void Collect(CollectableElement& collectable);
  // A CrownController hangs on the slot or below it.
  bool HasCrown() const;
  // Detaches every collectable on the slot (the robber died).
  void OnRobberDeath();

 private:
  engine::Ref<RobberStateManager> state_;
};

}  // namespace game::Collectable
