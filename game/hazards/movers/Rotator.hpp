#pragma once
// Swings its object about the view axis between startAngle - arcAngle and startAngle + arcAngle
// at rotationSpeed degrees per second, reversing at each end; with fullCircle it turns on for
// ever. The swing begins startAngle degrees from its centre.
//
// Template settings: "arcAngle" (degrees either side), "startAngle" (degrees), "rotationSpeed"
// (degrees per second), "fullCircle".
#include "engine/core/Component.hpp"

namespace game {

class Rotator : public engine::Component {
 public:
  float arcAngle = 45;
  float startAngle = 0;
  float rotationSpeed = 45;
  bool fullCircle = false;

  void Start() override;
  void Update() override;

  float CurrentAngle() const { return currentAngle; }

 private:
  void Apply();
  float currentAngle = 0;
  float rotationDirection = 1;
};

}  // namespace game
