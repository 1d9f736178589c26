#pragma once
// A component: a piece of behaviour or data on a scene object. The engine calls
// its hooks in the frame order described in World.hpp.
#include <functional>
#include <string>
#include <string_view>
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

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // --- hooks, in the order a component meets them ---
  // "At creation": when the object first becomes active, inside AddComponent or Instantiate.
  virtual void Awake() {}
  virtual void OnEnable() {}
  // "Before the first frame": at the start of the next frame, before its first fixed step.
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  // After every component's Update of the frame.
  virtual void LateUpdate() {}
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
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableDelivered_ = false;  // OnEnable was called and OnDisable not yet
  bool destroyedDelivered_ = false;
};

}  // namespace engine
