/*
 * Enters the joint into the world's PhysicsSystem on enable and takes it out on disable.
 */
#include "engine/physics/FixedJoint2D.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/PhysicsInternal.hpp"

namespace engine {

void FixedJoint2D::OnEnable() {
  if (system_) return;
  // A joint enabled again starts out unbroken.
  broken_ = false;
  if (auto* sys = world().GetSubsystem<PhysicsSystem>()) sys->Register(*this);
}

void FixedJoint2D::OnDisable() {
  if (system_) system_->Unregister(*this);
}

}  // namespace engine
