#pragma once

namespace game {

// Makes the saws, lasers, laser timers, levers and tasers known to templates (Saw, Laser,
// LaserBehaviour, LaserParticles, LaserSwitch, Switch, Taser), with the methods their template
// event calls may name. Safe to call more than once.
void RegisterLaserComponents();

}  // namespace game
