#pragma once
// Turns its object steadily about rotateAxis (its own axes) at a speed drawn once, before its
// first frame, uniformly between minRotation and maxRotation degrees per second: cogs and
// fans that never turn in step with each other.
//
// Template settings: "minRotation", "maxRotation" (degrees per second), "rotateAxis" (default
// [0, 1, 0]; [0, 0, 1] turns in the picture's plane).
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace game {

class RotateConstant : public engine::Component {
 public:
  float minRotation = 0;
  float maxRotation = 0;
  engine::Vec3 rotateAxis{0, 1, 0};

  void Start() override;
  void Update() override;

  engine::Vec3 RotationSpeed() const { return rotationSpeed; }

 private:
  engine::Vec3 rotationSpeed;
};

}  // namespace game
