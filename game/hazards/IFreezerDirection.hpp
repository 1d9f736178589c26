#pragma once
// A freezer as a touching robber sees it: a robber killed through the FREEZE tag takes the
// freezer's push vector instead of the contact's relative velocity. Found on the touched
// collider's object or a parent of it.
#include "engine/core/Math.hpp"

namespace game {

class IFreezerDirection {
 public:
  virtual ~IFreezerDirection() = default;
  virtual engine::Vec2 getDirection() const = 0;
};

}  // namespace game
