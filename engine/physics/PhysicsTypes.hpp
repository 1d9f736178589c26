#pragma once
// Plain types shared by the 2D physics: body and force kinds, contacts, query hits and
// the contact filter. World units are metres of the physics world (1 unit = 1 m).
#include <array>
#include <cstdint>
#include <limits>

#include "engine/core/Layers.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Registry.hpp"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// How a body moves: Dynamic bodies are simulated (gravity, forces, contacts), Kinematic
// bodies move only by their velocity and MovePosition/MoveRotation, Static bodies never move
// unless their transform is moved.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };
// Force: a continuous force applied over the next physics step (newtons).
// Impulse: an instant change of momentum (newton-seconds).
enum class ForceMode2D { Force, Impulse };
enum class CapsuleDirection2D { Vertical, Horizontal };
// Continuous: the body is treated as a fast mover (no tunnelling through other moving bodies).
enum class CollisionDetectionMode2D { Discrete, Continuous };

// An axis-aligned box in world units.
struct Bounds2D {
  Vec2 min{0, 0};
  Vec2 max{0, 0};
  Vec2 center() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// One point of a solid contact, as seen by the object receiving the callback.
struct ContactPoint2D {
  Vec2 point;            // world position
  Vec2 normal;           // unit normal pointing from the other collider toward this one
  float separation = 0;  // negative while the shapes overlap
};

// What OnCollisionEnter2D / OnCollisionExit2D receive. As in the usual 2D engines,
// `collider` / `rigidbody` / `gameObject` / `transform` are the OTHER object's, and
// `otherCollider` / `otherRigidbody` are the receiving object's own. The pointers are good for
// the callback; keep a Ref to anything wanted later (the other object may be going away: an
// exit is also sent when it is destroyed).
struct Collision2D {
  Collider2D* collider = nullptr;         // the other collider
  Collider2D* otherCollider = nullptr;    // this object's collider in the contact
  Rigidbody2D* rigidbody = nullptr;       // the other collider's body, or null when it is static
  Rigidbody2D* otherRigidbody = nullptr;  // this object's body, or null
  GameObject* gameObject = nullptr;       // the other object (the one carrying `collider`)
  Transform* transform = nullptr;         // its transform
  // Velocity of the other body minus this body's, at the first contact point, taken when the
  // contact began (also for the exit: then at the moment it ended).
  Vec2 relativeVelocity;
  int contactCount = 0;  // 0 for exits; 1 or 2 for enters
  std::array<ContactPoint2D, 2> contacts{};

  const ContactPoint2D& GetContact(int index) const {
    return contacts[static_cast<std::size_t>(index < 0 ? 0 : (index > 1 ? 1 : index))];
  }
};

// The result of a ray, circle or box cast. Reads as false when nothing was hit.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // the collider's body, or null for static colliders
  Transform* transform = nullptr;    // the collider's object's transform
  Vec2 point;                        // where the ray or the cast shape touched the collider
  Vec2 normal;                       // surface normal there, facing the caster
  Vec2 centroid;                     // ray: the hit point; shape casts: the shape's centre at the hit
  float distance = 0;                // along the direction from the origin, in world units
  float fraction = 0;                // distance / the cast's length

  explicit operator bool() const { return collider != nullptr; }
};

// Which colliders an overlap test keeps. By default it keeps solid colliders on every layer;
// useTriggers includes trigger colliders, useLayerMask keeps only the colliders on layerMask.
// In templates: {"useTriggers": true, "useLayerMask": true, "layerMask": ["Robbers"]}.
struct ContactFilter2D {
  bool useTriggers = false;
  bool useLayerMask = false;
  LayerMask layerMask = LayerMask::All();

  static ContactFilter2D NoFilter() {
    ContactFilter2D f;
    f.useTriggers = true;
    return f;
  }
  ContactFilter2D& SetLayerMask(LayerMask mask) {
    useLayerMask = true;
    layerMask = mask;
    return *this;
  }
  bool Accepts(bool isTrigger, int layer) const {
    if (isTrigger && !useTriggers) return false;
    return !useLayerMask || layerMask.Contains(layer);
  }
};

template <>
struct FieldTraits<ContactFilter2D> {
  static std::string TypeName() {
    return "a contact filter {\"useTriggers\": bool, \"useLayerMask\": bool, \"layerMask\": [layer names]}";
  }
  static void Read(ContactFilter2D& out, const Json& j, ReadContext& ctx);
  static void Copy(ContactFilter2D& dst, const ContactFilter2D& src, CopyContext&) { dst = src; }
};

namespace Physics2D {
// Lengths above this (and infinite ones) are cut to it: level geometry lies well inside.
inline constexpr float kMaxQueryDistance = 100000.0f;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
}  // namespace Physics2D

}  // namespace engine

ENGINE_ENUM_NAMES(engine::RigidbodyType2D, {{"Dynamic", engine::RigidbodyType2D::Dynamic},
                                            {"Kinematic", engine::RigidbodyType2D::Kinematic},
                                            {"Static", engine::RigidbodyType2D::Static}});
ENGINE_ENUM_NAMES(engine::ForceMode2D,
                  {{"Force", engine::ForceMode2D::Force}, {"Impulse", engine::ForceMode2D::Impulse}});
ENGINE_ENUM_NAMES(engine::CapsuleDirection2D, {{"Vertical", engine::CapsuleDirection2D::Vertical},
                                               {"Horizontal", engine::CapsuleDirection2D::Horizontal}});
ENGINE_ENUM_NAMES(engine::CollisionDetectionMode2D, {{"Discrete", engine::CollisionDetectionMode2D::Discrete},
                                                     {"Continuous", engine::CollisionDetectionMode2D::Continuous}});
