#pragma once
// Everything the game adds to the engine at start-up.
namespace engine {
class World;
}

namespace game {

struct PresentationOptions {
  bool headless = false;  // no window and no sound device
  int width = 540;        // window size (headless: the size of screenshots)
  int height = 960;
};

// Makes every component of the engine and the game known to templates.
void RegisterComponents();
// Declares the game's settings with their defaults.
void DefineSettings();
// Adds the engine services: physics, drawing, input, UI and sound (silent when headless).
void AddSubsystems(engine::World& world, const PresentationOptions& options);

}  // namespace game
