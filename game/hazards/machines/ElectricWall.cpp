/*
 * Builds a chain of wall segments from a list of points and kills robbers that touch an active
 * one. InitializePath reuses child segments, instantiates the ones it lacks, destroys the surplus
 * and links neighbours, while GatherSegments adopts the children as they stand when Start runs.
 * Both fill segments and segmentRefs in step: at each index the raw pointer is the one used and
 * the reference tells whether it still exists. Update relies on that pairing when it tests the
 * zones.
 */
#include "game/hazards/machines/ElectricWall.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/platform/Log.hpp"
#include "game/level/robbers/RobberStateManager.hpp"

namespace game {

using engine::Vec2;

void ElectricWall::Awake() {
  // With no points the existing child segments are left untouched, for Start to gather.
  if (!points.empty()) InitializePath(points);
}

void ElectricWall::Start() { GatherSegments(); }

void ElectricWall::GatherSegments() {
  segments.clear();
  segmentRefs.clear();
  for (engine::Transform* child : transform().children()) {
    // Surplus segments that InitializePath has asked to destroy may still be listed as children,
    // so they are left out here.
    if (child->gameObject().DestroyRequested()) continue;
    if (auto* segment = child->gameObject().GetComponent<ElectricWallSegment>()) {
      segments.push_back(segment);
      segmentRefs.emplace_back(segment);
    }
  }
}

ElectricWall::Zone ElectricWall::KillZone(std::size_t i) const {
  const std::size_t n = segments.size();
  const ElectricWallSegment& segment = *segments[i];
  const Vec2 start = segment.StartPoint(), end = segment.EndPoint();
  const Vec2 u = (end - start).Normalized();
  // Only the two outer ends of an open wall use endAreaOffset; in a closed wall each end is a
  // joint. With offsets of 0.5, a segment from (0, 0) to (4, 0) gets a zone from (-0.5, 0) to
  // (4.5, 0).
  const float startExtension = (i == 0 && !closed) ? endAreaOffset : middleAreaOffset;
  const float endExtension = (i + 1 == n && !closed) ? endAreaOffset : middleAreaOffset;
  return {start - u * startExtension, end + u * endExtension};
}

void ElectricWall::Update() {
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (!segmentRefs[i]) continue;  // a segment removed since
    if (!segments[i]->IsWallActive()) continue;
    const Zone zone = KillZone(i);
    const Vec2 along = zone.to - zone.from;
    const float length = along.Magnitude();
    // The cast direction below divides by length, so an empty zone has to be skipped first.
    if (length <= 0) continue;
    // A cast does not see what it starts inside, so a robber right at the zone's start is
    // looked for first.
    engine::Collider2D* touched = engine::Physics2D::OverlapCircle(zone.from, killAreaSize, killMask);
    if (!touched) {
      const engine::RaycastHit2D hit =
          engine::Physics2D::CircleCast(zone.from, killAreaSize, along / length, length, killMask);
      touched = hit.collider;
    }
    // The overlap and the cast yield one collider between them, so a segment kills at most one
    // robber per frame.
    if (!touched) continue;
    auto* robber = touched->GetComponent<RobberStateManager>();
    if (!robber) continue;
    robber->onDead(DeathCause::ELECTRIC_SHOCK, Vec2{0, 0}, true);
  }
}

void ElectricWall::InitializePath(std::span<const Vec2> path) {
  const std::size_t count = path.size();
  // A closed wall counts its first point again at the end: 4 points make 5 posts and 4 segments,
  // against 4 posts and 3 segments when open.
  const std::size_t n = count < 2 ? 0 : (closed ? count + 1 : count);  // posts along the wall
  // With fewer than two points this is 0, so nothing is built and the segments already there are
  // destroyed below.
  const std::size_t wanted = n < 2 ? 0 : n - 1;
  if (count < 2)
    engine::Log::Warning("ElectricWall '" + gameObject().name() + "': a wall needs two points or more, got " +
                         std::to_string(count) + "; it has no segments");

  std::vector<engine::Transform*> children;
  for (engine::Transform* child : transform().children())
    if (!child->gameObject().DestroyRequested() && child->gameObject().GetComponent<ElectricWallSegment>())
      children.push_back(child);

  const engine::Template* source = engine::Resources::Get(segmentTemplate);
  std::vector<ElectricWallSegment*> built;
  for (std::size_t i = 0; i < wanted; ++i) {
    ElectricWallSegment* segment = nullptr;
    if (i < children.size()) {
      segment = children[i]->gameObject().GetComponent<ElectricWallSegment>();
    } else if (source) {
      engine::GameObject* copy = world().Instantiate(*source, &transform());
      copy->SetName("Segment" + std::to_string(i + 1));
      segment = copy->GetComponent<ElectricWallSegment>();
    }
    if (!segment) {
      engine::Log::Error("ElectricWall '" + gameObject().name() +
                         "': no segment template with an ElectricWallSegment to build segment " +
                         std::to_string(i + 1) + " from");
      // Later segments would need the same template and fail too. Those already built are kept and
      // linked.
      break;
    }
    // Four open points give Left, Middle, Right. A closed wall has at least 3 posts, so its
    // segments all stay Middle.
    SegmentType type = SegmentType::Middle;
    if (n == 2)
      type = SegmentType::OneSegment;
    else if (!closed && i == 0)
      type = SegmentType::Left;
    else if (!closed && i == n - 2)
      type = SegmentType::Right;
    // A reused child may have been moved or turned, so each segment is put back in the wall's own
    // frame before it gets its points.
    segment->transform().SetLocalPosition({0, 0, 0});
    segment->transform().SetLocalRotation(engine::Quat::Identity());
    // The modulo matters only for the closing segment: with 4 points, i = 3 joins path[3] back to
    // path[0].
    segment->Initialize(path[i], path[(i + 1) % count], type);
    built.push_back(segment);
  }
  // The index drops right after the comparison, so with 5 children and 3 built the loop destroys
  // children 4 and 3.
  for (std::size_t i = children.size(); i-- > built.size();) engine::Destroy(&children[i]->gameObject());
  for (std::size_t i = 0; i < built.size(); ++i) {
    // The last segment has a successor only in a closed wall, where it links to the first.
    // Otherwise the link is set to null, which also clears one left on a reused segment.
    const bool last = i + 1 == built.size();
    ElectricWallSegment* next = last ? (closed ? built.front() : nullptr) : built[i + 1];
    built[i]->nextSegmentStartTransform = next ? next->startTransform.get() : nullptr;
  }
  segments = built;
  segmentRefs.assign(built.begin(), built.end());
}

// The two extra arguments have no effect on the wall that is built.
void ElectricWall::InitializePath(std::span<const Vec2> path, bool /*flipNormals*/, NormalCalculation /*normalType*/) {
  InitializePath(path);
}

}  // namespace game
