#pragma once
// Holds this object's Rigidbody2D at its present pose relative to `connectedBody` (or to the
// world when none is set). The pose is taken when the joint forms: when the component is
// enabled and both bodies exist (a body that appears later is joined at the first physics
// step after). Disabling the component releases the bodies.
//
// With a finite breakForce / breakTorque, a joint whose reaction exceeds it after a physics
// step breaks: it lets go at once and the component is destroyed (at the end of the frame).
#include <limits>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

class b2Joint;

namespace engine {

class PhysicsSystem;
namespace physics_detail {
class Listener;
}
class Rigidbody2D;

class FixedJoint2D : public Component {
 public:
  Ref<Rigidbody2D> connectedBody;
  float breakForce = std::numeric_limits<float>::infinity();   // newtons
  float breakTorque = std::numeric_limits<float>::infinity();  // newton-metres
  bool enableCollision = false;                                // whether the two joined bodies still collide
  float frequency = 0.0f;                                      // 0: rigid; otherwise a spring of this many hertz
  float dampingRatio = 0.0f;

  // True while the two bodies are held.
  bool IsHolding() const { return joint_ != nullptr; }
  bool broken() const { return broken_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  friend class physics_detail::Listener;
  PhysicsSystem* system_ = nullptr;
  std::size_t index_ = 0;
  b2Joint* joint_ = nullptr;
  bool broken_ = false;
  bool warned_ = false;
};

}  // namespace engine
