#pragma once
// Crushers, toxic pipes and electric walls.

namespace game {

void RegisterMachineComponents();

}  // namespace game
