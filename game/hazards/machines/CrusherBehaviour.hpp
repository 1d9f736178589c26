#pragma once
// A crusher: a heavy head pushed out on a growing piston, held out, pulled back, held in, and
// again. The head travels along the crusher's local -x axis (turn the crusher to aim it) while
// the piston stretches behind it. The head kills by its CRUSH tag, and only on its way out:
// while it extends its colliders are solid, the rest of the cycle they are triggers, so a
// robber that slides past a resting head is not crushed by it.
//
// Template settings: "PistonSR" (the piston's sprite renderer, drawn Sliced or Tiled: its
// width grows), "HeadRB" (the head's kinematic body), "enableOnStart", "startInterval",
// "activeTime", "inActiveTime", "movingTime", "size", "CrusherActivated" (calls made each time
// the head is fully out), "slamAudio" and "moveAudio" (sources played at the slam and at the
// start of each move; either may be left out).
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Button.hpp"

namespace engine {
class AudioSource;
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class CrusherBehaviour : public engine::Component {
 public:
  // Raised each time the head has fully extended (listeners added by code, before the calls).
  engine::Event<> CrusherActivated;
  std::vector<engine::UiCall> CrusherActivatedCalls;

  engine::Ref<engine::SpriteRenderer> PistonSR;
  engine::Ref<engine::Rigidbody2D> HeadRB;
  engine::Ref<engine::AudioSource> slamAudio;
  engine::Ref<engine::AudioSource> moveAudio;
  bool enableOnStart = false;
  float startInterval = 0;
  float activeTime = 3;
  float inActiveTime = 3;
  float movingTime = 1;
  float size = 1;

  void Start() override;
  void Update() override;

  // Flips the extended state and returns the new one (for event bindings).
  bool switchActive();

  bool IsActive() const { return isActive; }
  bool IsMoving() const { return isMoving; }
  // True while the head is on its way out: the only time it crushes.
  bool IsExtending() const { return extending; }
  // The extension shown now, 0 (in) ... 1 (out).
  float Extension() const { return extension; }

 private:
  void setSize(float t);
  void SetDeadly(bool deadly);
  engine::Routine StartWait();
  engine::Routine Move();

  engine::Vec2 baseSize{1, 1.12f};
  engine::Vec2 baseHeadPos;
  bool isActive = false;
  bool isMoving = false;
  bool extending = false;
  float extension = 0;
  std::vector<engine::Ref<engine::Collider2D>> headColliders;
};

}  // namespace game
