#pragma once
// The game's sound as a whole, on or off (the mixer's master volume): silenced while an
// advert covers the game, back to full when it closes.
namespace game {

void SetSoundsAudibility(bool audible);
bool SoundsAudible();

}  // namespace game
