#pragma once
// Gives the object's 2D body a random velocity and spin before its first frame, each
// component uniform in its range.
//
// Template settings: "minVelocity", "maxVelocity" (2D, default [0, 0]), "minAngularVelocity",
// "maxAngularVelocity" (degrees per second).
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace game {

class ApplyRandomVelocity : public engine::Component {
 public:
  engine::Vec2 minVelocity{0, 0};
  engine::Vec2 maxVelocity{0, 0};
  float minAngularVelocity = 0;
  float maxAngularVelocity = 0;

  // Set the ranges before the body's first frame (the robber's pieces do).
  void setVelocityRange(engine::Vec2 min, engine::Vec2 max);
  void setAngularVelocityRange(float min, float max);

  void Start() override;
};

}  // namespace game
