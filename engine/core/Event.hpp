#pragma once
// A multicast event. Listeners are called in the order they were added; Invoke does
// nothing without listeners. A listener added with an owner key can be removed by it,
// which is how components drop their handlers when disabled or destroyed:
//
//   GameEvents::LevelLost.Add(this, [this](int robbers) { OnLevelLost(robbers); });
//   ...
//   GameEvents::LevelLost.Remove(this);
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = std::uint64_t;

  Id Add(Handler handler) { return Add(nullptr, std::move(handler)); }
  Id Add(const void* owner, Handler handler) {
    Id id = ++nextId_;
    listeners_.push_back({id, owner, std::move(handler), false});
    return id;
  }
  void Remove(Id id) {
    for (auto& l : listeners_)
      if (l.id == id) l.removed = true;
    Compact();
  }
  // Removes every listener added with this owner key.
  void Remove(const void* owner) {
    if (!owner) return;
    for (auto& l : listeners_)
      if (l.owner == owner) l.removed = true;
    Compact();
  }
  void Clear() {
    for (auto& l : listeners_) l.removed = true;
    Compact();
  }
  bool HasListeners() const {
    for (auto& l : listeners_)
      if (!l.removed) return true;
    return false;
  }
  std::size_t ListenerCount() const {
    std::size_t n = 0;
    for (auto& l : listeners_) n += l.removed ? 0 : 1;
    return n;
  }
  // Calls every listener present when the call began (and not removed since).
  void Invoke(Args... args) {
    if (listeners_.empty()) return;
    ++depth_;
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (listeners_[i].removed) continue;
      Handler h = listeners_[i].handler;  // a listener may add listeners while it runs
      h(args...);
    }
    --depth_;
    Compact();
  }

 private:
  struct Listener {
    Id id;
    const void* owner;
    Handler handler;
    bool removed;
  };
  void Compact() {
    if (depth_ > 0) return;
    std::erase_if(listeners_, [](const Listener& l) { return l.removed; });
  }
  std::vector<Listener> listeners_;
  Id nextId_ = 0;
  int depth_ = 0;
};

}  // namespace engine
