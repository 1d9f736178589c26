/*
 * Keeps a stack-like list of back-key receivers and hands each Escape press to the last live one.
 * Registration appends an entry and, for engine objects, stores what Live needs to notice their
 * destruction. Update polls the key and InvokeBackAction prunes dead entries from the end. The
 * manager's object is kept across scene loads.
 */
#include "game/ui/BackManager.hpp"

#include <algorithm>

#include "engine/core/Component.hpp"
#include "engine/input/Input.hpp"

namespace game {

void BackManager::Awake() { world().DontDestroyOnLoad(&gameObject()); }

bool BackManager::RegisterObject(IBackAction* backObject) {
  if (!backObject) return false;
  auto same = [backObject](const Entry& e) { return e.action == backObject; };
  // Registering twice keeps the old place in the order; it does not move the receiver to the top.
  if (std::any_of(backObjects.begin(), backObjects.end(), same)) return false;
  Entry entry{backObject, nullptr, nullptr};
  // IBackAction is unrelated to engine::Object, so only the runtime type tells whether a lifetime
  // token exists.
  if (const auto* object = dynamic_cast<const engine::Object*>(backObject)) {
    entry.alive = object->AliveToken();
    entry.object = object;
  }
  backObjects.push_back(std::move(entry));
  return true;
}

bool BackManager::UnregisterObject(IBackAction* backObject) {
  auto it = std::find_if(backObjects.begin(), backObjects.end(),
                         [backObject](const Entry& e) { return e.action == backObject; });
  if (it == backObjects.end()) return false;
  backObjects.erase(it);
  return true;
}

bool BackManager::Live(const Entry& entry) {
  if (!entry.alive) return true;
  // The token must be tested first: once it reads false, `object` may dangle and must not be
  // dereferenced.
  if (!*entry.alive || entry.object->DestroyRequested()) return false;
  const auto* component = dynamic_cast<const engine::Component*>(entry.object);
  return !component || !component->gameObject().DestroyRequested();
}

void BackManager::InvokeBackAction() {
  while (!backObjects.empty()) {
    if (!Live(backObjects.back())) {
      backObjects.pop_back();
      continue;
    }
    // The receiver may unregister itself or others in this call, so the list is not used
    // afterwards. With A live below a destroyed B, B is popped and A is called, and A stays listed
    // unless it unregisters.
    backObjects.back().action->OnBackAction();
    return;
  }
}

void BackManager::Update() {
  if (engine::Input::GetKeyDown(engine::Key::Escape)) InvokeBackAction();
}

}  // namespace game
