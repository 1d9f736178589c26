#pragma once
// Makes the rope and the robbers' start platform known to level templates.
namespace game {

// Registers PathDrawer, StartingPointBehaviour, LineFollowerBehaviour, RobbersSpawner and
// StartingPlatformPulsationAnimation with their settings. Safe to call more than once.
void RegisterRopeComponents();

}  // namespace game
