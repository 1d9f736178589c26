#pragma once

namespace game {

// Makes the game's own interface pieces known to templates: the end-of-run ResultPanel and
// the SpriteFill bar. Safe to call more than once.
void RegisterGameUiComponents();

}  // namespace game
