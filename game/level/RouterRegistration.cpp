/*
 * Registers the router with its two settings, and two component types that offer none: a member of
 * theirs becomes a setting only when a Field line is added.
 */
#include "game/level/RouterRegistration.hpp"

#include "engine/core/Registry.hpp"
#include "game/level/ControllPointsContainer.hpp"
#include "game/level/PathControllPoint.hpp"
#include "game/level/Raycast2DPath.hpp"

namespace game {

void RegisterRouterComponents() {
  using engine::Registry::Register;
  Register<Raycast2DPath>("Raycast2DPath")
      .Field("rayCastMask", &Raycast2DPath::rayCastMask)
      .Field("pathStep", &Raycast2DPath::pathStep);
  Register<ControllPointsContainer>("ControllPointsContainer");
  Register<PathControllPoint>("PathControllPoint");
}

}  // namespace game
