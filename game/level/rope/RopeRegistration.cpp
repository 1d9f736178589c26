/*
 * Binds four component types to the string names under which templates refer to them. Each
 * registration starts from a type name and chains one entry for each member that data may set,
 * pairing a string with a pointer to that member.
 */
#include "game/level/rope/RopeRegistration.hpp"

#include "engine/core/Registry.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/level/rope/ControllPointsContainer.hpp"
#include "game/level/rope/PathControllPoint.hpp"
#include "game/level/rope/PathDrawer.hpp"
#include "game/level/rope/Raycast2DPath.hpp"

namespace game {

void RegisterRopeComponents() {
  using engine::Registry::Register;
  // The strings are independent of the C++ names, so renaming a member needs no change in the
  // data, while changing a string does.
  Register<PathDrawer>("PathDrawer")
      .Field("hook", &PathDrawer::hook)
      .Field("hookRenderer", &PathDrawer::hookRenderer)
      .Field("hookDefaultLayer", &PathDrawer::hookDefaultLayer)
      .Field("hookAnchoredLayer", &PathDrawer::hookAnchoredLayer)
      .Field("initialPosition", &PathDrawer::initialPosition)
      .Field("lineRenderer", &PathDrawer::lineRenderer);
  Register<Raycast2DPath>("Raycast2DPath")
      .Field("rayCastMask", &Raycast2DPath::rayCastMask)
      .Field("pathStep", &Raycast2DPath::pathStep);
  Register<ControllPointsContainer>("ControllPointsContainer");
  Register<PathControllPoint>("PathControllPoint");
}

}  // namespace game
