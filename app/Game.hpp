#pragma once
// Starts the game from parsed options and runs its frames until it quits.
#include "app/CommandLine.hpp"

namespace app {

// Returns the process exit status.
int Run(const Options& options);

}  // namespace app
