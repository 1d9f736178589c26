#pragma once
// Base of everything that lives in a scene (objects and their components), and
// the weak reference that notices when its target has been destroyed.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint64_t InstanceId() const { return id_; }
  // True until the object is actually destroyed (at the end of the frame of its Destroy).
  bool Alive() const { return *alive_; }
  // True from the moment Destroy was called on it (or on a parent).
  bool DestroyRequested() const { return destroyRequested_; }

  // Shared with weak references; set to false when the object goes away.
  const std::shared_ptr<bool>& AliveToken() const { return alive_; }

 protected:
  friend class World;
  bool destroyRequested_ = false;
  bool destroyQueued_ = false;  // Destroy was called on this very object (not only on a parent)

 private:
  std::uint64_t id_;
  std::shared_ptr<bool> alive_;
};

// A reference to an object or component that reads as null once its target is destroyed.
// Settings that point at other objects of a template are of this type.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}             // NOLINT
  Ref(T* target) { Reset(target); }  // NOLINT: a raw pointer converts implicitly
  Ref& operator=(T* target) {
    Reset(target);
    return *this;
  }

  T* get() const { return (ptr_ && token_ && *token_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }
  // The pointer as stored, even if destroyed (for identity checks only; never dereference).
  T* raw() const { return ptr_; }

  void Reset(T* target = nullptr) {
    ptr_ = target;
    if (target)
      token_ = target->AliveToken();
    else
      token_.reset();
  }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<bool> token_;
};

}  // namespace engine
