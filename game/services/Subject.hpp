#pragma once
// Event subjects: a list of callbacks, all called when the event is raised.
//
//   Observable::Subject<>          OnPanelShow;      // no values
//   Observable::Subject<bool>      OnRewardedAdWatched;
//   Observable::Subject<int, int>  ...                // up to three values
//
// Callbacks are Observable::Action<Args...>. An action knows its identity, so that
// Register refuses a duplicate and Unregister finds the one to remove, the way a
// listener that registered `this, &Panel::OnShow` removes exactly that later:
//
//   OnPanelShow.Register(Observable::Bind(this, &Panel::OnShow));    // member function
//   OnPanelShow.Unregister(Observable::Bind(this, &Panel::OnShow));  // equal: removed
//   OnPanelShow.Register(&GlobalHandler);                            // free function
//   Observable::Action<> cb = [this] { ... };  // a lambda: only copies of `cb` equal it,
//   OnPanelShow.Register(cb);                  // so keep `cb` to unregister it
//   OnPanelShow.Unregister(cb);
//
// Equality of two actions:
//   - member function: same target object (compared as a pointer to the class that
//     declares the function) and the same member function;
//   - free function: the same function;
//   - any other callable: made from the same Action (copies share one identity);
//   - two empty actions are equal.
//
// Rise calls the callbacks from the last registered to the first. A callback may
// unregister itself or any other callback while Rise runs: a callback removed before
// its turn is not called. A callback registered while Rise runs is first called at the
// next Rise. An exception from a callback ends the walk and reaches the caller of Rise.
// Empty entries (an empty action registered) are dropped by Rise. Main thread only.
#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Observable {

namespace detail {

struct AnyClass {};
// Room for any pointer to member function (two words on the Itanium ABI).
inline constexpr std::size_t kMethodBytes = 2 * sizeof(void(AnyClass::*)());

inline std::uint64_t NextCallableId() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

struct CallableTag {};

}  // namespace detail

template <class... Args>
class Action {
 public:
  using Function = std::function<void(Args...)>;

  // The empty action (a callback registered as none).
  Action() = default;
  Action(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)

  // A member function of `target`; see Bind for the usual way to make one.
  template <class C>
  Action(C* target, void (C::*method)(Args...)) {
    if (target != nullptr && method != nullptr) {
      SetMethod(target, method);
      call_ = std::make_shared<const Function>(
          [target, method](Args... values) { (target->*method)(std::forward<Args>(values)...); });
    }
  }
  template <class C>
  Action(const C* target, void (C::*method)(Args...) const) {
    if (target != nullptr && method != nullptr) {
      SetMethod(target, method);
      call_ = std::make_shared<const Function>(
          [target, method](Args... values) { (target->*method)(std::forward<Args>(values)...); });
    }
  }

  // A free function or a static member function.
  Action(void (*function)(Args...)) {  // NOLINT(google-explicit-constructor)
    if (function != nullptr) {
      SetMethod(nullptr, function);
      call_ = std::make_shared<const Function>(function);
    }
  }

  // Any other callable (a lambda, a std::function): equal only to copies of this action.
  template <class F>
  requires(!std::is_function_v<std::remove_reference_t<F>> && !std::is_pointer_v<std::decay_t<F>> &&
           !std::same_as<std::remove_cvref_t<F>, Action> && !std::same_as<std::remove_cvref_t<F>, std::nullptr_t> &&
           std::is_invocable_r_v<void, F&, Args...>) Action(F&& callable) {  // NOLINT(google-explicit-constructor)
    Function function(std::forward<F>(callable));
    if (function) {
      const std::uint64_t id = detail::NextCallableId();
      kind_ = &typeid(detail::CallableTag);
      std::memcpy(method_, &id, sizeof id);
      same_ = &SameBytes<std::uint64_t>;
      call_ = std::make_shared<const Function>(std::move(function));
    }
  }

  bool empty() const { return call_ == nullptr; }
  explicit operator bool() const { return !empty(); }

  void operator()(Args... values) const {
    if (call_) (*call_)(std::forward<Args>(values)...);
  }

  friend bool operator==(const Action& a, const Action& b) {
    if (a.empty() || b.empty()) return a.empty() && b.empty();
    return a.target_ == b.target_ && *a.kind_ == *b.kind_ && a.same_(a.method_, b.method_);
  }

 private:
  template <class... Ts>
  friend class Subject;

  template <class M>
  static bool SameBytes(const unsigned char* a, const unsigned char* b) {
    M left;
    M right;
    std::memcpy(&left, a, sizeof(M));
    std::memcpy(&right, b, sizeof(M));
    return left == right;
  }

  template <class M>
  void SetMethod(const void* target, M method) {
    static_assert(sizeof(M) <= detail::kMethodBytes && std::is_trivially_copyable_v<M>);
    target_ = target;
    kind_ = &typeid(M);
    std::memcpy(method_, &method, sizeof(M));
    same_ = &SameBytes<M>;
  }

  std::shared_ptr<const Function> call_;  // shared, so a copy made for a call outlives an Unregister
  const void* target_ = nullptr;
  const std::type_info* kind_ = nullptr;  // type of the stored function pointer
  alignas(std::max_align_t) unsigned char method_[detail::kMethodBytes] = {};
  bool (*same_)(const unsigned char*, const unsigned char*) = nullptr;
};

// Observable::Bind(this, &Panel::OnShow): an action calling a member function, equal
// to any other action bound to the same object and member function. `object` may be a
// class derived from the one declaring the function.
template <class Object, class C, class... Args>
requires std::derived_from<Object, C> Action<Args...> Bind(Object* object, void (C::*method)(Args...)) {
  return Action<Args...>(static_cast<C*>(object), method);
}
template <class Object, class C, class... Args>
requires std::derived_from<Object, C> Action<Args...> Bind(const Object* object, void (C::*method)(Args...) const) {
  return Action<Args...>(static_cast<const C*>(object), method);
}
// An action calling a free function.
template <class... Args>
Action<Args...> Bind(void (*function)(Args...)) {
  return Action<Args...>(function);
}

template <class... Args>
class Subject {
  static_assert(sizeof...(Args) <= 3, "subjects carry at most three values");

 public:
  using Callback = Action<Args...>;

  // Appends `action` unless an equal one is already registered.
  void Register(const Callback& action) {
    for (const Callback& entry : _observers) {
      if (entry == action) return;
    }
    _observers.push_back(action);
  }

  // Removes the first equal action; nothing when none is registered.
  void Unregister(const Callback& action) {
    for (std::size_t i = 0; i < _observers.size(); ++i) {
      if (!(_observers[i] == action)) continue;
      if (rising_ > 0) {
        _observers[i] = Callback();  // emptied now, dropped when the walk is over
        ++emptied_;
      } else {
        _observers.erase(_observers.begin() + static_cast<std::ptrdiff_t>(i));
      }
      return;
    }
  }

  // Calls every registered action, the last registered first.
  void Rise(Args... values) {
    struct Walk {
      Subject& subject;
      explicit Walk(Subject& s) : subject(s) { ++subject.rising_; }
      ~Walk() {
        if (--subject.rising_ == 0 && subject.emptied_ > 0) subject.DropEmpty();
      }
    } walk(*this);
    // Entries are only appended or emptied while callbacks run, never moved, so
    // the index stays valid; only this outermost walk erases, behind itself.
    for (std::size_t i = _observers.size(); i-- > 0;) {
      if (_observers[i].empty()) {
        if (rising_ == 1) {
          _observers.erase(_observers.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
          ++emptied_;
        }
        continue;
      }
      std::shared_ptr<const typename Callback::Function> call = _observers[i].call_;
      (*call)(values...);
    }
  }

  // Registered entries, empty ones still waiting to be dropped included.
  std::size_t Count() const { return _observers.size(); }
  bool IsRegistered(const Callback& action) const {
    for (const Callback& entry : _observers) {
      if (!entry.empty() && entry == action) return true;
    }
    return false;
  }

 private:
  void DropEmpty() {
    std::erase_if(_observers, [](const Callback& entry) { return entry.empty(); });
    emptied_ = 0;
  }

  std::vector<Callback> _observers;
  int rising_ = 0;           // nesting depth of Rise
  std::size_t emptied_ = 0;  // entries emptied during a walk
};

}  // namespace Observable
