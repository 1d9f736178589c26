/*
 * Connects a body component to the physics system and keeps body and transform in agreement.
 * Enabling registers it with the world's PhysicsSystem and disabling takes it out again. The
 * setters store a public field and then apply all settings together, while velocity, position and
 * rotation go straight to the Box2D body if there is one. Without a body, velocities are held as
 * pending and poses are read from the transform. Angles are in degrees on the outside and in
 * radians in the body.
 */
#include "engine/physics/Rigidbody2D.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/PhysicsInternal.hpp"

namespace engine {

using physics_detail::FromB2;
using physics_detail::ToB2;

void Rigidbody2D::OnEnable() {
  if (system_) return;
  if (auto* sys = world().GetSubsystem<PhysicsSystem>()) sys->Register(*this);
}

void Rigidbody2D::OnDisable() {
  if (system_) system_->Unregister(*this);
}

// applied_ is what the physics world was last given, so a difference reveals a field that was
// written directly, without its setter.
bool Rigidbody2D::SettingsChanged() const {
  const Applied& a = applied_;
  return a.bodyType != bodyType || a.mass != mass || a.useAutoMass != useAutoMass || a.gravityScale != gravityScale ||
         a.linearDrag != linearDrag || a.angularDrag != angularDrag || a.freezeRotation != freezeRotation ||
         a.simulated != simulated || a.collisionDetection != collisionDetection;
}

void Rigidbody2D::ApplySettings() {
  // Without a body only the field changes.
  if (!system_ || !body_) return;
  system_->ApplyBodySettings(*this);
  system_->FlushEvents();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType = type;
  ApplySettings();
}
void Rigidbody2D::SetMass(float kilograms) {
  mass = kilograms;
  ApplySettings();
}
void Rigidbody2D::SetUseAutoMass(bool on) {
  useAutoMass = on;
  ApplySettings();
}
void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale = scale;
  ApplySettings();
}
void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag = drag;
  ApplySettings();
}
void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation = freeze;
  ApplySettings();
}
void Rigidbody2D::SetSimulated(bool on) {
  simulated = on;
  ApplySettings();
}

Vec2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : pendingVelocity_; }

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (body_)
    body_->SetLinearVelocity(ToB2(v));
  else
    pendingVelocity_ = v;
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRad2Deg : pendingAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  // Frozen rotation turns any requested spin into 0, for a pending value too.
  if (freezeRotation) degreesPerSecond = 0;
  if (body_)
    body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
  else
    pendingAngularVelocity_ = degreesPerSecond;
}

Vec2 Rigidbody2D::position() const { return body_ ? FromB2(body_->GetPosition()) : transform().position().xy(); }

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRad2Deg : transform().Angle2D(); }

void Rigidbody2D::SetPosition(Vec2 p) {
  Transform& t = transform();
  // Only x and y are replaced; z stays.
  t.SetPosition({p.x, p.y, t.position().z});
  if (!body_) return;
  body_->SetTransform(ToB2(p), body_->GetAngle());
  body_->SetAwake(true);
  syncedPosition_ = p;
  // Read after the transform was written, so this change is not later taken for a move made by
  // other code.
  syncedVersion_ = t.version();
  // The body has jumped, so its shapes need their new place in the query index.
  system_->Reindex(*this);
}

void Rigidbody2D::SetRotation(float degrees) {
  Transform& t = transform();
  Quat q = t.rotation();
  // Turns by the difference about the world z axis, which keeps any tilt: from 30 to 90 degrees is
  // a turn of 60.
  float turn = degrees - t.Angle2D();
  t.SetRotation(Quat::RotationZ(turn) * q);
  if (!body_) return;
  // The body takes the angle as given, without wrapping, so rotation() gives back 450 after a call
  // with 450, up to rounding.
  float angle = degrees * kDeg2Rad;
  body_->SetTransform(body_->GetPosition(), angle);
  body_->SetAwake(true);
  syncedAngle_ = angle;
  syncedVersion_ = t.version();
  system_->Reindex(*this);
}

float Rigidbody2D::simulatedMass() const { return body_ ? body_->GetMass() : 0.0f; }

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  // Unlike a velocity, a force given before the body exists is dropped, not kept for later.
  if (!body_) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulseToCenter(ToB2(force), true);
  else
    body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyAngularImpulse(torque, true);
  else
    body_->ApplyTorque(torque, true);
}

void Rigidbody2D::MovePosition(Vec2 target) {
  // A target that is not finite is ignored and an earlier one stays in place.
  if (std::isfinite(target.x) && std::isfinite(target.y)) movePosition_ = target;
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (std::isfinite(degrees)) moveAngle_ = degrees * kDeg2Rad;
}

bool Rigidbody2D::IsTouching(const Collider2D& other) const {
  for (const Collider2D* c : attached_)
    if (c->IsTouching(other)) return true;
  return false;
}

}  // namespace engine
