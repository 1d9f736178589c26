#include "engine/physics/FixedJoint2D.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/PhysicsInternal.hpp"

namespace engine {

void FixedJoint2D::OnEnable() {
  if (system_) return;
  broken_ = false;
  if (auto* sys = world().GetSubsystem<PhysicsSystem>()) sys->Register(*this);
}

void FixedJoint2D::OnDisable() {
  if (system_) system_->Unregister(*this);
}

Vec2 FixedJoint2D::reactionForce() const {
  return joint_ ? physics_detail::FromB2(joint_->GetReactionForce(lastInvDt_)) : Vec2{};
}

float FixedJoint2D::reactionTorque() const { return joint_ ? joint_->GetReactionTorque(lastInvDt_) : 0.0f; }

}  // namespace engine
