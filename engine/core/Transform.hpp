#pragma once
// Position, rotation and scale of a scene object, local to its parent.
#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

// The x-y projection of a transform: p' = origin + ax * p.x + ay * p.y.
struct Affine2D {
  Vec2 origin{0, 0};
  Vec2 ax{1, 0};
  Vec2 ay{0, 1};
  Vec2 Apply(Vec2 p) const { return origin + ax * p.x + ay * p.y; }
  Vec2 ApplyVector(Vec2 v) const { return ax * v.x + ay * v.y; }
};

class Transform final : public Component {
 public:
  Transform* parent() const { return parent_; }
  // Makes this a child of `parent` (null: a root). With worldPositionStays the
  // object keeps its world position, rotation and (as far as it can) scale.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  Transform& root();
  bool IsChildOf(const Transform& other) const;  // true for itself too
  // A direct child with this name, or null.
  Transform* Find(std::string_view name) const;
  // A path of child names separated by '/', each step a direct child.
  Transform* FindPath(std::string_view path) const;
  // A descendant with this name: the direct children first, then depth first.
  Transform* FindDeep(std::string_view name) const;

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }
  void SetLocalScale(Vec3 s);

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
  void Translate(Vec3 delta) { SetPosition(position() + delta); }
  void Rotate(Vec3 eulerDegrees) { SetLocalRotation(localRotation_ * Quat::Euler(eulerDegrees)); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  // Rotation about z of the x-y projection, in degrees (what physics and drawing use).
  float Angle2D() const;
  Affine2D WorldMatrix2D() const;

  Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
  Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }

  // Counts every change of this transform or of a parent; physics and drawing
  // compare it to see whether an object moved.
  std::uint64_t version() const;
  // The newest version handed out to any transform: it changes whenever any transform
  // anywhere changes, so physics can tell in one compare that nothing moved.
  static std::uint64_t LatestVersion();

 private:
  friend class GameObject;
  friend class World;
  void Touch();
  // The world position, rotation and scale of a transform with a parent, worked out again
  // only when it or a parent changed (its version moved on).
  struct WorldPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  const WorldPose& Pose() const;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  std::uint64_t version_ = 0;
  mutable WorldPose pose_;
  mutable std::uint64_t poseVersion_ = UINT64_MAX;
};

}  // namespace engine
