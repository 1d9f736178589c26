#pragma once

namespace game {

// Makes the robbers known to level templates: the start platform that sends them off
// (StartingPointBehaviour, RobbersSpawner, StartingPlatformPulsationAnimation), the ride on
// the rope (LineFollowerBehaviour) and their deaths (RobberStateManager,
// RobberParticlesManager, RobberSlicedPart), and the robber methods that template event calls
// may name. Safe to call more than once.
void RegisterRobberComponents();

}  // namespace game
