#pragma once
// 2D colliders. A collider belongs to the nearest Rigidbody2D on its own object or a parent
// (its shape then moves with that body, placed by the child's pose relative to the body),
// or, without one, to a static body of its own at its object's pose. The object's scale
// (the x-y part of lossyScale) scales the shape; the collider's object layer decides what it
// collides with (see Physics2D.hpp for the collision matrix).
//
// A trigger (isTrigger) reports OnTriggerEnter2D/OnTriggerExit2D and pushes nothing; a solid
// collider reports OnCollisionEnter2D/OnCollisionExit2D. Both are seen by the queries.
//
// Settings are public fields so that templates can fill them; change them after creation with
// the Set... calls (they take effect at once) or write them and let the next physics step pick
// them up. A changed object layer is also taken over at the next step.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/PhysicsTypes.hpp"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsSystem;
class Rigidbody2D;
namespace physics_detail {
struct ShapeList;
class Listener;
}  // namespace physics_detail

class Collider2D : public Component {
 public:
  // --- settings ---
  bool isTrigger = false;
  Vec2 offset{0, 0};     // shape centre in the object's own (scaled) space
  float density = 1.0f;  // kg per square unit; gives the body's mass when it uses auto mass
  float friction = 0.4f;
  float bounciness = 0.0f;  // 0: no bounce, 1: fully elastic

  void SetIsTrigger(bool trigger);
  void SetOffset(Vec2 o);
  void SetDensity(float d);
  void SetFriction(float f);
  // Applies changed settings, a changed transform or a new parent now.
  void Refresh();

  // The body the collider moves with, or null for a static collider.
  Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
  // World-space box around the shape (an empty box at the object's position while the
  // collider is not in the physics world).
  Bounds2D bounds() const;
  int shapeCount() const { return static_cast<int>(fixtures_.size()); }

  bool OverlapPoint(Vec2 worldPoint) const;
  // The outline of each of the collider's shapes in world units, as it stands in the physics
  // world: a polygon's corners in order, a circle as 16 points around it, an edge's two ends.
  // Empty while the collider is not in the physics world.
  std::vector<std::vector<Vec2>> WorldOutlines() const;
  // Colliders overlapping this one and accepted by the filter (never itself nor those of its
  // own body), up to results.size(), in creation order. Returns how many were written.
  int Overlap(const ContactFilter2D& filter, std::span<Collider2D*> results) const;
  // Touching now (solid or trigger), as of the last physics step.
  bool IsTouching(const Collider2D& other) const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Adds the shapes of this collider, in the space of the body it is attached to:
  // `toBody` maps the object's own space (before offset) into body space.
  virtual void BuildShapes(const Affine2D& toBody, physics_detail::ShapeList& out) const = 0;
  // Writes every shape setting (not the common ones above) so that changes can be noticed.
  virtual void WriteShapeKey(std::vector<float>& key) const = 0;

 private:
  friend class PhysicsSystem;
  friend class physics_detail::Listener;
  friend class Rigidbody2D;

  PhysicsSystem* system_ = nullptr;
  std::uint32_t id_ = 0;
  std::size_t index_ = 0;
  Rigidbody2D* rigidbody_ = nullptr;
  b2Body* body_ = nullptr;     // the body holding the shapes
  b2Body* ownBody_ = nullptr;  // a static body of its own, when no Rigidbody2D is found
  std::vector<b2Fixture*> fixtures_;
  std::vector<int> slots_;  // each fixture's place in the query index
  int layer_ = 0;
  std::uint64_t syncedVersion_ = 0;
  Affine2D appliedToBody_;
  // The world rotation and scale of the collider's object when its body-space map was last
  // checked, kept while the reference pose is the object's own (its own body's or its static
  // body's): the map then follows from these alone, so the same ones need no new check.
  bool checkedFrameValid_ = false;
  Quat checkedRotation_;
  Vec3 checkedScale_;
  std::vector<float> appliedKey_;
  bool appliedTrigger_ = false;
  float appliedDensity_ = 0, appliedFriction_ = 0, appliedBounciness_ = 0;
  Vec2 ownPosition_;
  float ownAngle_ = 0;  // radians
  bool warnedEmpty_ = false;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};
  float edgeRadius = 0.0f;  // rounds the corners and grows the box by this much (rays see the box itself)
  void SetSize(Vec2 s);

 protected:
  void BuildShapes(const Affine2D& toBody, physics_detail::ShapeList& out) const override;
  void WriteShapeKey(std::vector<float>& key) const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;  // scaled by the larger of the object's x and y scale
  void SetRadius(float r);

 protected:
  void BuildShapes(const Affine2D& toBody, physics_detail::ShapeList& out) const override;
  void WriteShapeKey(std::vector<float>& key) const override;
};

// A box with round ends: `size` is the full width and height; along `direction` the ends are
// half circles of the other side's width.
class CapsuleCollider2D : public Collider2D {
 public:
  Vec2 size{0.5f, 1.0f};
  CapsuleDirection2D direction = CapsuleDirection2D::Vertical;
  void SetSize(Vec2 s);
  void SetDirection(CapsuleDirection2D d);

 protected:
  void BuildShapes(const Affine2D& toBody, physics_detail::ShapeList& out) const override;
  void WriteShapeKey(std::vector<float>& key) const override;
};

// A closed outline (either winding). Outlines that are not convex, or have more than eight
// corners, are split into convex pieces; an outline that crosses itself is split as well as
// it can be and logged.
class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  void SetPoints(std::vector<Vec2> p);

 protected:
  void BuildShapes(const Affine2D& toBody, physics_detail::ShapeList& out) const override;
  void WriteShapeKey(std::vector<float>& key) const override;
};

// An open chain of line segments, solid from both sides (no inside: OverlapPoint never hits it).
class EdgeCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
  float edgeRadius = 0.0f;
  void SetPoints(std::vector<Vec2> p);

 protected:
  void BuildShapes(const Affine2D& toBody, physics_detail::ShapeList& out) const override;
  void WriteShapeKey(std::vector<float>& key) const override;
};

}  // namespace engine
