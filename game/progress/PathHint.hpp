#pragma once
// The recorded solution path of a level, shown by the hint button after an advert.
#include "engine/core/Math.hpp"

#include <vector>

namespace game {

class PathHint {
 public:
  // Paid for with an advert in this run; lives in memory only, never saved.
  bool isUnlocked = false;
  // The solution path in world units, as recorded by the level authors.
  std::vector<engine::Vec2> pathHintVectorGroup;

  const std::vector<engine::Vec2>& GetPathVectorGroup() const { return pathHintVectorGroup; }
  // Records a new path (the authoring tool copies the rope's displayed points here).
  void setPathVectorGroup(std::vector<engine::Vec2> points) { pathHintVectorGroup = std::move(points); }
};

}  // namespace game
