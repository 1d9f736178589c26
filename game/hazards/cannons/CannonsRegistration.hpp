#pragma once

namespace game {

// Makes the cannons, blasters, their projectiles and the bombs known to templates. Safe to
// call more than once.
void RegisterCannonComponents();

}  // namespace game
