#pragma once
// Swings a body on a rod: a sine swing of ±angleRange degrees (rotationSpeed radians of swing
// phase per second), or a steady spin (rotationSpeed radians per second) with fullCircle.
// startPosition is the phase in quarter turns of the swing: 0 starts in the middle going up
// toward +angleRange, 1 at +angleRange, 2 in the middle going down, 3 at -angleRange. The body
// is turned by physics moves, so what hangs on it pushes what it meets; it is set to its
// starting angle before its first frame. The rod's sprite is stretched from the pivot to
// rodEnd.
//
// Template settings: "fullCircle", "angleRange" (degrees), "startPosition", "rotationSpeed",
// "rotationPart" (the turning body), "rodRenderer" (a sliced sprite), "rodEnd", "rodLength".
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class Pendulum : public engine::Component {
 public:
  bool fullCircle = false;
  float angleRange = 45;
  float startPosition = 0;
  float rotationSpeed = 1;
  engine::Ref<engine::Rigidbody2D> rotationPart;
  engine::Ref<engine::SpriteRenderer> rodRenderer;
  engine::Ref<engine::Transform> rodEnd;
  float rodLength = 3;

  void Start() override;
  void FixedUpdate() override;

  // Puts rodEnd rodLength below the turning part (along its down direction) and stretches the
  // rod sprite between them.
  void SetRodLength();
  // The angle the swing sets after `seconds` of swinging (degrees).
  float AngleAt(float seconds) const;

 private:
  float startAngle = 0;
  float rotationTime = 0;
};

}  // namespace game
