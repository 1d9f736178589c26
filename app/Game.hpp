#pragma once
// Starts the game from parsed options and runs its frames until it quits.
#include <functional>

#include "app/CommandLine.hpp"
#include "app/LevelRun.hpp"

namespace engine {
class World;
}

namespace app {

// Called after every frame (the level checker inspects the rope there).
using FrameHook = std::function<void(engine::World&)>;

// Notes the moment the program's own code began (main.cpp calls it from its first static
// constructor). --timings counts from there; without it, from the start of Run.
void NoteProgramStart();

// Returns the process exit status. With --level, the report of the run goes to standard
// output as one JSON line, and to `report` when given.
int Run(const Options& options, const FrameHook& afterFrame = {}, RunReport* report = nullptr);

}  // namespace app
