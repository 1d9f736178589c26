#include "game/Registration.hpp"

#include "engine/core/World.hpp"

namespace game {

void RegisterComponents() {}

void DefineSettings() {}

void AddSubsystems(engine::World& world, bool headless) {
  (void)world;
  (void)headless;
}

}  // namespace game
