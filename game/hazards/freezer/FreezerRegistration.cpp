/*
 * Registers the freezer components under the names templates use and ties each setting name to its
 * member. Members left out, such as the rig of FrozenDude, are not template settings; the
 * component finds them itself in Awake.
 */
#include "game/hazards/freezer/FreezerRegistration.hpp"

#include "engine/core/FieldTraits.hpp"
#include "engine/core/Registry.hpp"
#include "game/hazards/freezer/Freezer.hpp"
#include "game/hazards/freezer/FrozenDude.hpp"
#include "game/hazards/freezer/FrozenShard.hpp"

namespace game {

void RegisterFreezerComponents() {
  using engine::Registry::Register;
  Register<Freezer>("Freezer").Field("size", &Freezer::size).Field("powerModifier", &Freezer::powerModifier);
  Register<FrozenDude>("FrozenDude")
      .Field("FreezeExplosionParticles", &FrozenDude::FreezeExplosionParticles)
      .Field("wholePicture", &FrozenDude::wholePicture);
  Register<FrozenShard>("FrozenShard").Field("lifetime", &FrozenShard::lifetime);
}

}  // namespace game
