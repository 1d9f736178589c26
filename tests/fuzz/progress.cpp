// Fuzz target: the plain text of a progress file (game_progress.dat after deciphering),
// read and laid over both shipped catalogues.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.hpp"
#include "ProgressOverlay.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartQuietly();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::OverlayProgress(fuzz::AsText(data, size));
  return 0;
}
