#pragma once
// An electric wall: a chain of segments between posts. A robber that comes within
// killAreaSize of a live segment's line dies of the shock. The zone reaches endAreaOffset past
// the free ends of an open wall and middleAreaOffset past every other post, so no robber slips
// through a joint.
//
// The wall is built along a polyline (IPath): a path creator on its object hands it the points,
// or the template gives them as "points" and the wall builds itself when it is created. Either
// way each stretch gets a segment (a child reused, or a copy of segmentTemplate) with the post
// pictures of its place in the wall.
//
// Template settings: "segmentTemplate", "closed", "killMask", "killAreaSize", "endAreaOffset",
// "middleAreaOffset", "points" (in the wall's own space; none: the child segments as they are).
#include <span>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Resources.hpp"
#include "game/hazards/machines/ElectricWallSegment.hpp"
#include "game/hazards/movers/IPath.hpp"

namespace game {

class ElectricWall : public engine::Component, public IPath {
 public:
  engine::TemplateRef segmentTemplate;
  bool closed = false;
  engine::LayerMask killMask;
  float killAreaSize = 0.3f;
  float endAreaOffset = 0.2f;
  float middleAreaOffset = 0.1f;
  std::vector<engine::Vec2> points;

  void Awake() override;
  void Start() override;
  void Update() override;

  void InitializePath(std::span<const engine::Vec2> points) override;
  // The normals mean nothing to a wall: the same as the form above.
  void InitializePath(std::span<const engine::Vec2> points, bool flipNormals, NormalCalculation normalType) override;

  const std::vector<ElectricWallSegment*>& Segments() const { return segments; }

  // Where the kill zone of segment i of n runs: from its start post back along the line, to its
  // end post and on, by the offsets its ends call for.
  struct Zone {
    engine::Vec2 from, to;
  };
  Zone KillZone(std::size_t i) const;

 private:
  void GatherSegments();

  std::vector<ElectricWallSegment*> segments;
  std::vector<engine::Ref<ElectricWallSegment>> segmentRefs;
};

}  // namespace game
