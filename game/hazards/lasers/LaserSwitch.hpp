#pragma once
// A timer that switches a laser on and off: the first state lasts startInterval plus its own
// time, every later one exactly its own time (activeTime on, inactiveTime off), counted in
// physics steps.
//
// Template settings:
//   "laser":         path to the LaserBehaviour (null: the one on this object)
//   "startInterval": extra seconds of the first state
//   "activeTime", "inactiveTime": seconds on and off
//   "enableOnStart": whether the laser starts on (true)
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

class LaserBehaviour;

class LaserSwitch : public engine::Component {
 public:
  // --- settings ---
  engine::Ref<LaserBehaviour> laser;
  float startInterval = 0;
  float activeTime = 1;
  float inactiveTime = 1;
  bool enableOnStart = true;

  // --- state ---
  float stateTime = 0;
  float targetStateTime = 0;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  // Turns the laser off when it is on, on when it is off, and starts the new state's time.
  void SwitchState();
};

}  // namespace game
