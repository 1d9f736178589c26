#pragma once
// Gives the object's 2D body a random spin (degrees per second) before its first frame.
//
// Template settings: "minVelocity", "maxVelocity".
#include "engine/core/Component.hpp"

namespace game {

class ApplyAngularVelocity : public engine::Component {
 public:
  float minVelocity = 0;
  float maxVelocity = 0;

  void Start() override;
};

}  // namespace game
