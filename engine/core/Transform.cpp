/*
 * Keeps the parent and child links between transforms and derives world poses from local values.
 * Each change of pose stamps the transform with a number from one shared counter, and a
 * transform's version is the newest stamp between it and its root. A parent's move therefore
 * outdates the cached poses below it without visiting them, and Pose recomputes on the next read.
 * World setters convert through the parent's pose and store local values. Reparenting also reports
 * to the world, which carries scene and destruction marks down the subtree.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>
#include <atomic>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace engine {

namespace {
std::atomic<std::uint64_t>& VersionCounter() {
  static std::atomic<std::uint64_t> counter{0};
  return counter;
}
std::uint64_t NextVersion() { return ++VersionCounter(); }
}  // namespace

void Transform::Touch() { version_ = NextVersion(); }

std::uint64_t Transform::LatestVersion() { return VersionCounter().load(std::memory_order_relaxed); }

// Stamps come from one counter, so the largest on the chain is the latest change: an own stamp of
// 5 under a parent stamped 9 gives 9.
std::uint64_t Transform::version() const {
  std::uint64_t v = version_;
  for (const Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->version_);
  return v;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a loop
  // The world pose must be read before the links change; afterwards the same calls would answer
  // relative to the new parent.
  Vec3 pos = position();
  Quat rot = rotation();
  Vec3 scale = lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    if (parent_) {
      Vec3 ps = parent_->lossyScale();
      // World scale 2 under a parent scale of 4 becomes local 0.5. A parent scale of 0 has no
      // quotient, so the world value is kept as the local one.
      auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
      localScale_ = {safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)};
    } else {
      localScale_ = scale;
    }
  }
  // Needed even when no local value changed: the new parent may carry an older stamp than the
  // cached pose, and a fresh stamp here forces a recompute.
  Touch();
  GameObject& go = gameObject();
  go.world().OnParentChanged(go, parent_ ? &parent_->gameObject() : nullptr);
  go.UpdateActiveInHierarchy(parent_ ? parent_->gameObject().activeInHierarchy() : true);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // Clamped after the removal, so with four siblings in all the last index is 3. SetAsLastSibling
  // relies on this with its huge index.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

Transform* Transform::Find(std::string_view name) const {
  for (Transform* c : children_)
    if (c->gameObject().name() == name) return c;
  return nullptr;
}

// Empty steps and "." stay in place, so "" returns this transform and "A//B" equals "A/B". A
// missing step turns t null, which ends the walk.
Transform* Transform::FindPath(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    size_t slash = path.find('/');
    std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (step.empty() || step == ".") continue;
    t = t->Find(step);
  }
  return const_cast<Transform*>(t);
}

Transform* Transform::FindDeep(std::string_view name) const {
  if (Transform* direct = Find(name)) return direct;
  for (Transform* c : children_)
    if (Transform* found = c->FindDeep(name)) return found;
  return nullptr;
}

// Setting the value a transform already has changes nothing, so its version stays: physics
// and the cached world pose need not look at it again (many components place their object
// every frame, most often where it already is).
void Transform::SetLocalPosition(Vec3 p) {
  if (Identical(p, localPosition_)) return;
  localPosition_ = p;
  Touch();
}
void Transform::SetLocalRotation(Quat q) {
  Quat n = q.Normalized();
  if (Identical(n, localRotation_)) return;
  localRotation_ = n;
  Touch();
}
void Transform::SetLocalScale(Vec3 s) {
  if (Identical(s, localScale_)) return;
  localScale_ = s;
  Touch();
}

// Requires a parent; the world getters answer roots from the local values. Asking the parent for
// its pose refreshes its cache first, and so on up the chain. poseVersion_ starts at the largest
// number, so the first call computes.
const Transform::WorldPose& Transform::Pose() const {
  std::uint64_t v = version();
  if (v != poseVersion_) {
    pose_.position = parent_->TransformPoint(localPosition_);
    pose_.rotation = parent_->rotation() * localRotation_;
    pose_.scale = Vec3::Scale(parent_->lossyScale(), localScale_);
    poseVersion_ = v;
  }
  return pose_;
}

Vec3 Transform::position() const { return parent_ ? Pose().position : localPosition_; }

Quat Transform::rotation() const { return parent_ ? Pose().rotation : localRotation_; }

Vec3 Transform::lossyScale() const { return parent_ ? Pose().scale : localScale_; }

void Transform::SetPosition(Vec3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetRotation(Quat q) {
  Quat local = parent_ ? (parent_->rotation().Inverse() * q).Normalized() : q.Normalized();
  if (Identical(local, localRotation_)) return;
  localRotation_ = local;
  Touch();
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p = position() + rotation() * Vec3::Scale(lossyScale(), local);
  return p;
}

// Undoes TransformPoint in reverse order: translation, rotation, then scale. An axis with scale 0
// yields 0.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 d = rotation().Inverse() * (world - position());
  Vec3 s = lossyScale();
  auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {safeDiv(d.x, s.x), safeDiv(d.y, s.y), safeDiv(d.z, s.z)};
}

float Transform::Angle2D() const {
  Vec3 r = rotation() * Vec3{1, 0, 0};
  if (r.x * r.x + r.y * r.y < 1e-12f) return 0.0f;
  return std::atan2(r.y, r.x) * kRad2Deg;
}

Affine2D Transform::WorldMatrix2D() const {
  Vec3 o = position();
  Quat q = rotation();
  Vec3 s = lossyScale();
  Vec3 ax = q * Vec3{s.x, 0, 0};
  Vec3 ay = q * Vec3{0, s.y, 0};
  return {o.xy(), ax.xy(), ay.xy()};
}

}  // namespace engine
