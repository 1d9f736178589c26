/*
 * Keeps what a robber carries as a child of its slot, so the scene tree is the only record of it.
 * Collect offers the slot to an item, and the item's own OnCollected hangs it there. The robber's
 * death signal, subscribed in Awake and dropped in OnDestroy, detaches whatever hangs on the slot.
 */
#include "game/level/finish/CollectableManager.hpp"

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/Log.hpp"
#include "game/level/finish/CollectableElement.hpp"
#include "game/level/finish/CrownController.hpp"
#include "game/level/robbers/RobberStateManager.hpp"

namespace game::Collectable {

engine::Transform* CollectableManager::Slot() const {
  if (engine::Transform* own = slot.get()) return own;
  return &transform();
}

void CollectableManager::Awake() {
  if (!slot)
    engine::Log::Warning("CollectableManager on '" + gameObject().name() +
                         "' has no slot; collectables hang on the robber itself");
  RobberStateManager* state = GetComponent<RobberStateManager>();
  if (!state) state = GetComponentInParent<RobberStateManager>();
  if (!state) {
    engine::Log::Warning("CollectableManager on '" + gameObject().name() +
                         "' found no RobberStateManager; a carried crown will not fall off when it dies");
    return;
  }
  state_ = state;
  // Keyed by this, so that OnDestroy can remove the handler, which captures this and must not
  // outlive the component.
  state->OnRobberDeath.Add(this, [this] { OnRobberDeath(); });
}

void CollectableManager::OnDestroy() {
  if (RobberStateManager* state = state_.get()) state->OnRobberDeath.Remove(this);
}

void CollectableManager::Collect(CollectableElement& collectable) {
  // Any child fills the slot, not just a collectable, so the slot object must have no children of
  // its own in the template.
  if (Slot()->childCount() == 0) collectable.OnCollected(*this);
}

bool CollectableManager::HasCrown() const {
  return Slot()->gameObject().GetComponentInChildren<CrownController>() != nullptr;
}

void CollectableManager::OnRobberDeath() {
  engine::Transform* hold = Slot();
  // Gathered as refs before the first Detach moves anything; each is looked up again at its turn
  // and skipped if it is gone by then.
  std::vector<engine::Ref<CollectableElement>> carried;
  for (CollectableElement* element : hold->gameObject().GetComponentsInChildren<CollectableElement>(true))
    if (&element->gameObject() != &hold->gameObject()) carried.emplace_back(element);
  for (auto& element : carried)
    if (CollectableElement* e = element.get()) e->Detach();
}

}  // namespace game::Collectable
