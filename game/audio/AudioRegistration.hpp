#pragma once

namespace game {

// Makes the game's sound components known to templates: PathAudio (the rope's sounds).
// Safe to call more than once.
void RegisterGameAudioComponents();

}  // namespace game
