#include "game/Registration.hpp"

#include "engine/core/World.hpp"
#include "game/progress/Registration.hpp"
#include "game/progress/SaveLoadUtility.hpp"

namespace game {

void RegisterComponents() { RegisterProgressComponents(); }

void DefineSettings() { SaveLoadUtility::DefineSettings(); }

void AddSubsystems(engine::World& world, bool headless) {
  (void)world;
  (void)headless;
}

}  // namespace game
