#pragma once
// Makes the rope router and the obstacles' corner markers known to level templates.
namespace game {

// Registers Raycast2DPath (settings rayCastMask, pathStep), ControllPointsContainer and
// PathControllPoint under those names. Safe to call more than once.
void RegisterRouterComponents();

}  // namespace game
