#pragma once
// A 2D rigid body. Colliders on its object and on its child objects (down to the next
// Rigidbody2D) form its shape. The body exists while the component is enabled on an active
// object; after each physics step the transform of a moving body is set from the simulation
// (x, y and the rotation about z; z and any tilt are kept). Moving the transform by code
// teleports the body to it at the next step or query.
//
// Settings are public fields so that templates can fill them. After the body exists, change
// them with the Set... calls to take effect at once; a direct write is picked up at the next
// physics step.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/physics/PhysicsTypes.hpp"

class b2Body;

namespace engine {

class PhysicsSystem;
class Rigidbody2D;
namespace physics_detail {
class Listener;
struct Pose;
Pose PoseOf(Rigidbody2D& rb);
}  // namespace physics_detail
class Collider2D;

class Rigidbody2D : public Component {
 public:
  // --- settings ---
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float mass = 1.0f;  // kilograms; ignored when useAutoMass (then density × area)
  bool useAutoMass = false;
  float gravityScale = 1.0f;
  float linearDrag = 0.0f;  // velocity damping per second
  float angularDrag = 0.05f;
  bool freezeRotation = false;
  bool simulated = true;  // false: the body takes no part in contacts, steps or queries
  CollisionDetectionMode2D collisionDetection = CollisionDetectionMode2D::Discrete;

  void SetBodyType(RigidbodyType2D type);
  void SetMass(float kilograms);
  void SetUseAutoMass(bool on);
  void SetGravityScale(float scale);
  void SetAngularDrag(float drag);
  void SetFreezeRotation(bool freeze);
  void SetSimulated(bool on);

  // --- state ---
  Vec2 velocity() const;  // units per second
  void SetVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second, counter-clockwise
  void SetAngularVelocity(float degreesPerSecond);
  Vec2 position() const;   // of the body (the transform's x, y after a step)
  float rotation() const;  // degrees, counter-clockwise (not wrapped)
  // Teleports the body (and its transform) now.
  void SetPosition(Vec2 p);
  void SetRotation(float degrees);
  // The mass the simulation uses (0 for kinematic and static bodies).
  float simulatedMass() const;

  // --- forces (dynamic bodies; the body is woken) ---
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  // Newton-metres (Force) or kg·m²/s (Impulse), counter-clockwise positive.
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  // --- moves over the next physics step: the body gets the velocity that takes it there in
  // one step (so it pushes and carries what it touches), then lands exactly on the target and
  // gets its previous velocity back. The last call before a step wins. Kinematic pieces use
  // these; on a dynamic body they work the same way.
  void MovePosition(Vec2 target);
  void MoveRotation(float degrees);  // turns the short way round to this angle

  // --- contacts ---
  // Touching now (solid or trigger), as of the last physics step.
  bool IsTouching(const Collider2D& other) const;
  int attachedColliderCount() const { return static_cast<int>(attached_.size()); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  friend class physics_detail::Listener;
  friend class Collider2D;
  friend class FixedJoint2D;
  friend physics_detail::Pose physics_detail::PoseOf(Rigidbody2D& rb);
  void ApplySettings();
  bool SettingsChanged() const;

  PhysicsSystem* system_ = nullptr;
  b2Body* body_ = nullptr;
  std::size_t index_ = 0;
  std::vector<Collider2D*> attached_;
  // what the physics world holds now
  struct Applied {
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 0, gravityScale = 0, linearDrag = 0, angularDrag = 0;
    bool useAutoMass = false, freezeRotation = false, simulated = true;
    CollisionDetectionMode2D collisionDetection = CollisionDetectionMode2D::Discrete;
  } applied_;
  std::uint64_t syncedVersion_ = 0;
  // The transform's pose as last read, and the transform version it was read at.
  std::uint64_t poseVersion_ = ~std::uint64_t(0);
  Vec2 posePosition_;
  float poseAngle_ = 0;  // radians
  // The world rotation poseAngle_ was worked out from: a body that only slides keeps its angle.
  Quat poseRotation_{0, 0, 0, 0};
  Vec2 syncedPosition_;
  float syncedAngle_ = 0;  // radians
  std::optional<Vec2> movePosition_;
  std::optional<float> moveAngle_;  // radians
  Vec2 savedVelocity_;
  float savedAngularVelocity_ = 0;
  // velocity given while the body did not exist yet
  Vec2 pendingVelocity_;
  float pendingAngularVelocity_ = 0;
};

}  // namespace engine
