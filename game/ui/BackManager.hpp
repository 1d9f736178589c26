#pragma once
// The device's back key (Escape on a desktop) goes to whichever screen or popup is on top.
// Screens and popups that answer it implement IBackAction and register when they are
// created; the last live one registered is the top and gets the key. One that was destroyed
// without leaving the list is dropped at the next press, which then goes to the one below.
//
//   BackManager::instance()->RegisterObject(this);     // at creation
//   BackManager::instance()->UnregisterObject(this);   // when it closes
#include <memory>
#include <vector>

#include "game/services/Singleton.hpp"

namespace game {

class IBackAction {
 public:
  virtual ~IBackAction() = default;
  virtual void OnBackAction() = 0;
};

class BackManager : public Singleton<BackManager> {
 public:
  // False (and nothing changes) when it is registered already.
  bool RegisterObject(IBackAction* backObject);
  // False when it was not registered.
  bool UnregisterObject(IBackAction* backObject);
  // The back key: the topmost live entry gets OnBackAction(); dead entries on the way are
  // dropped. Nothing happens with no live entry.
  void InvokeBackAction();

  void Awake() override;
  void Update() override;

  // How many entries the list holds (live or not yet pruned).
  std::size_t Count() const { return backObjects.size(); }

 private:
  struct Entry {
    IBackAction* action;
    // Set when the entry is a scene object or component: it counts as gone once that is
    // destroyed (or about to be). Null for a plain object, which must unregister itself.
    std::shared_ptr<bool> alive;
    const engine::Object* object;
  };
  static bool Live(const Entry& entry);
  std::vector<Entry> backObjects;
};

}  // namespace game
