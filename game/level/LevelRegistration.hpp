#pragma once

namespace game {

// Makes everything a level is made of known to templates: the rope and its router, the
// robbers, the finish platform and the GameManager that runs the level, with the methods that
// template calls may name. Safe to call more than once.
void RegisterLevelComponents();

}  // namespace game
