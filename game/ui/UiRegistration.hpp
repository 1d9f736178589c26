#pragma once

namespace game {

// Makes the game's own interface pieces known to templates: the win and lose panels, the
// rate-app and mode-unlocked popups, their springy buttons, and the SpriteFill bar. Safe to
// call more than once.
void RegisterGameUiComponents();

}  // namespace game
