#pragma once
// A component: a piece of behaviour or data on a scene object. The engine calls
// its hooks in the frame order described in World.hpp.
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

class GameObject;
class Transform;
class World;
class ComponentType;
class Collider2D;
struct Collision2D;
class Component;

namespace detail {
// A small number for each type the engine looks things up by (components by GetComponent<T>
// and FindObjectsOfType<T>, subsystems by GetSubsystem<T>): its place in the look-up tables.
int NewTypeSlot();
template <class T>
int TypeSlot() {
  static const int slot = NewTypeSlot();
  return slot;
}
inline constexpr std::int32_t kCastUnknown = INT32_MIN;
inline constexpr std::int32_t kCastNone = INT32_MIN + 1;
// Where the T inside a component sits, or kCastNone: what dynamic_cast says, asked once per class.
template <class T>
std::int32_t CastOffset(Component* c);
}  // namespace detail

// What a world learned about one concrete component class: its registered type, how it
// converts to the types it was looked up by, and which per-frame hooks it leaves empty.
class ComponentClass {
 public:
  const ComponentType* type = nullptr;
  // Set the first time the engine's empty hook runs for this class: the world stops calling it.
  bool emptyFixedUpdate = false;
  bool emptyUpdate = false;
  bool emptyLateUpdate = false;

  std::int32_t Offset(int slot, Component* c, std::int32_t (*learn)(Component*)) {
    if (static_cast<std::size_t>(slot) < offsets_.size() && offsets_[slot] != detail::kCastUnknown)
      return offsets_[slot];
    return Learn(slot, c, learn);
  }

 private:
  std::int32_t Learn(int slot, Component* c, std::int32_t (*learn)(Component*));
  std::vector<std::int32_t> offsets_;
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  World& world() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // This component as a T (its own class, a base, or an interface it implements), or null.
  // The same answer as dynamic_cast, learned once per class and then a table look-up.
  template <class T>
  T* As();
  template <class T>
  const T* As() const {
    return const_cast<Component*>(this)->As<std::remove_const_t<T>>();
  }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // --- hooks, in the order a component meets them ---
  // An override never calls the engine's FixedUpdate, Update or LateUpdate: they are empty, and
  // running one tells the world that the class has no such hook, so it is not called again.
  // "At creation": when the object first becomes active, inside AddComponent or Instantiate.
  virtual void Awake() {}
  virtual void OnEnable() {}
  // "Before the first frame": at the start of the next frame, before its first fixed step.
  virtual void Start() {}
  virtual void FixedUpdate();
  virtual void Update();
  // After every component's Update of the frame.
  virtual void LateUpdate();
  virtual void OnCollisionEnter2D(const Collision2D& collision) {}
  virtual void OnCollisionExit2D(const Collision2D& collision) {}
  virtual void OnTriggerEnter2D(Collider2D& other) {}
  virtual void OnTriggerExit2D(Collider2D& other) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // --- timed sequences (coroutines) owned by this component ---
  // Runs the routine at once up to its first wait. It ends when this component is destroyed.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

  // --- delayed calls, cancelled when this component is destroyed ---
  void Invoke(std::function<void()> call, float delaySeconds, std::string name = "");
  void InvokeRealtime(std::function<void()> call, float delaySeconds, std::string name = "");
  void CancelInvoke();                       // all of this component's delayed calls
  void CancelInvoke(std::string_view name);  // those with this name
  bool IsInvoking(std::string_view name) const;

  // The registered type of this component, or null for an unregistered one.
  const ComponentType* Type() const { return type_; }

 private:
  friend class GameObject;
  friend class World;
  friend class Transform;
  GameObject* gameObject_ = nullptr;
  const ComponentType* type_ = nullptr;
  ComponentClass* class_ = nullptr;  // set when it joins a world
  std::uint64_t attachOrder_ = 0;    // its place among the components of its world
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableDelivered_ = false;  // OnEnable was called and OnDisable not yet
  bool destroyedDelivered_ = false;
};

namespace detail {
template <class T>
std::int32_t CastOffset(Component* c) {
  T* t = dynamic_cast<T*>(c);
  if (!t) return kCastNone;
  return static_cast<std::int32_t>(reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c));
}
}  // namespace detail

template <class T>
T* Component::As() {
  using U = std::remove_const_t<T>;
  if constexpr (std::is_base_of_v<U, Component>) {
    return this;
  } else {
    if (!class_) return dynamic_cast<U*>(this);
    std::int32_t offset = class_->Offset(detail::TypeSlot<U>(), this, &detail::CastOffset<U>);
    if (offset == detail::kCastNone) return nullptr;
    if constexpr (std::is_base_of_v<Component, U>)
      return static_cast<U*>(this);
    else
      return reinterpret_cast<U*>(reinterpret_cast<char*>(this) + offset);
  }
}

}  // namespace engine
