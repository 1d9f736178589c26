/*
 * Tells the registry how to build the rope and start platform components from a template, pairing
 * each setting's name with the member it fills. The compiler checks the member pointers but not
 * the strings, so a mistyped name shows only when a template is loaded. A member without a Field
 * line here is not a setting.
 */
#include "game/level/RopeRegistration.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Animation.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/level/LineFollowerBehaviour.hpp"
#include "game/level/PathDrawer.hpp"
#include "game/level/RobbersSpawner.hpp"
#include "game/level/StartingPlatformPulsationAnimation.hpp"
#include "game/level/StartingPointBehaviour.hpp"

namespace game {

void RegisterRopeComponents() {
  using engine::Registry::Register;
  Register<PathDrawer>("PathDrawer")
      .Field("hook", &PathDrawer::hook)
      .Field("hookRenderer", &PathDrawer::hookRenderer)
      .Field("hookDefaultLayer", &PathDrawer::hookDefaultLayer)
      .Field("hookAnchoredLayer", &PathDrawer::hookAnchoredLayer)
      .Field("initialPosition", &PathDrawer::initialPosition)
      .Field("lineRenderer", &PathDrawer::lineRenderer);
  // Setting names copy the members letter for letter, so capitals differ within one component:
  // RobberTemplate but robbersSpawner. The member PathDrawer shares its name with the component
  // type registered above; here the string names the setting, not the type.
  Register<StartingPointBehaviour>("StartingPointBehaviour")
      .Field("RobberTemplate", &StartingPointBehaviour::RobberTemplate)
      .Field("PathDrawer", &StartingPointBehaviour::PathDrawer)
      .Field("RobbersContainer", &StartingPointBehaviour::RobbersContainer)
      .Field("robbersSpawner", &StartingPointBehaviour::robbersSpawner)
      .Field("RobbersSlidingSpeed", &StartingPointBehaviour::RobbersSlidingSpeed)
      .Field("RobbersSpawningDelay", &StartingPointBehaviour::RobbersSpawningDelay)
      .Field("startDrawAreaSize", &StartingPointBehaviour::startDrawAreaSize)
      .Field("robberStartAudio", &StartingPointBehaviour::robberStartAudio)
      .Field("robberTravelAudio", &StartingPointBehaviour::robberTravelAudio);
  // Here too the spelling is mixed: SpeedModifier starts with a capital, frameInterval does not.
  Register<LineFollowerBehaviour>("LineFollowerBehaviour")
      .Field("SpeedModifier", &LineFollowerBehaviour::SpeedModifier)
      .Field("frameInterval", &LineFollowerBehaviour::frameInterval);
  // OddRowsOffset alone starts with a capital; the six settings before it do not.
  Register<RobbersSpawner>("RobbersSpawner")
      .Field("robberTemplates", &RobbersSpawner::robberTemplates)
      .Field("columns", &RobbersSpawner::columns)
      .Field("defaultOrder", &RobbersSpawner::defaultOrder)
      .Field("startSpawnOffset", &RobbersSpawner::startSpawnOffset)
      .Field("rowsOffset", &RobbersSpawner::rowsOffset)
      .Field("columnsOffset", &RobbersSpawner::columnsOffset)
      .Field("OddRowsOffset", &RobbersSpawner::OddRowsOffset);
  Register<StartingPlatformPulsationAnimation>("StartingPlatformPulsationAnimation")
      .Field("skeletonAnimation", &StartingPlatformPulsationAnimation::skeletonAnimation);
}

}  // namespace game
