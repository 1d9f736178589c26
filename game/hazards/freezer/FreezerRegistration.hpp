#pragma once

namespace game {

// Makes the freezer's pieces known to templates: Freezer, FrozenDude and FrozenShard. Safe to
// call more than once.
void RegisterFreezerComponents();

}  // namespace game
