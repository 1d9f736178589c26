/*
 * Passes a bound call on to the engine's destruction of one configured object.
 */
#include "game/hazards/Destroyable.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace game {

void Destroyable::Destroy() {
  if (engine::GameObject* target = destroyObject.get()) engine::Destroy(target);
}

}  // namespace game
