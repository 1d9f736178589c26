#pragma once
// The progress record's text read as the game reads a progress file, and laid over both
// shipped catalogues; shared by the progress and save-envelope targets.
#include <string_view>

namespace fuzz {

// Reads `text` with SerializableLevelsList::FromJson; when it reads, overlays it onto a
// copy of each shipped catalogue and checks what the game relies on afterwards (the
// text written back reads as the same progress, the first Standard level is open).
void OverlayProgress(std::string_view text);

}  // namespace fuzz
