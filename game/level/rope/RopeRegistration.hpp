#pragma once

namespace game {

// Makes the rope, its router and the obstacles' corner markers known to level templates:
// PathDrawer, Raycast2DPath (settings rayCastMask, pathStep), ControllPointsContainer and
// PathControllPoint. Safe to call more than once.
void RegisterRopeComponents();

}  // namespace game
