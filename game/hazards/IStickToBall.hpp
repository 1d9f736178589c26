#pragma once
// A wrecking ball that robbers stick to. When a robber's contact with a deadly hazard body
// finds one of these on that body's object or below it, the ball decides whether the
// robber's remains may be pushed: it answers false when the robber now sticks to the ball.
#include "engine/core/Math.hpp"

namespace game {

class IStickToBall {
 public:
  virtual ~IStickToBall() = default;
  // `hit` is the world point of the first contact.
  virtual bool StickRobberToBall(engine::Vec2 hit) = 0;
};

}  // namespace game
