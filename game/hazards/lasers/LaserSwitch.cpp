/*
 * Counts physics time in stateTime and flips the laser once it passes targetStateTime. The
 * direction comes from the beam's own enabled(), not from a copy kept here.
 */
#include "game/hazards/lasers/LaserSwitch.hpp"

#include "engine/core/World.hpp"
#include "game/hazards/lasers/LaserBehaviour.hpp"

namespace game {

void LaserSwitch::Awake() {
  // The authoring default: the emitter on the same object.
  if (!laser) laser = GetComponent<LaserBehaviour>();
}

void LaserSwitch::Start() {
  LaserBehaviour* beam = laser.get();
  if (enableOnStart) {
    targetStateTime = activeTime;
    if (beam) beam->EnableLaser();
  } else {
    targetStateTime = inactiveTime;
    if (beam) beam->DisableLaser();
  }
  // Starting below zero lengthens the first state: with startInterval 2 and activeTime 1 the count
  // runs from -2 to 1, about 3 s.
  stateTime = -startInterval;
}

void LaserSwitch::FixedUpdate() {
  stateTime += engine::Time::fixedDeltaTime();
  if (stateTime > targetStateTime) {
    stateTime = 0;
    SwitchState();
  }
}

void LaserSwitch::SwitchState() {
  LaserBehaviour* beam = laser.get();
  if (!beam) return;
  if (beam->enabled()) {
    targetStateTime = inactiveTime;
    beam->DisableLaser();
  } else {
    targetStateTime = activeTime;
    beam->EnableLaser();
  }
}

}  // namespace game
