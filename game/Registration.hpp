#pragma once
// Everything the game adds to the engine at start-up.
namespace engine { class World; }

namespace game {

// Makes every component of the engine and the game known to templates.
void RegisterComponents();
// Declares the game's settings with their defaults.
void DefineSettings();
// Adds the engine services: physics always; window, drawing, input and sound unless headless.
void AddSubsystems(engine::World& world, bool headless);

}  // namespace game
