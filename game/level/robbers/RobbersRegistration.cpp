/*
 * Ties the names that level templates use to C++ component types and their members, so that a
 * template can name a robber component and fill in its settings. Each component gets one Register
 * chain, in which every Field call pairs a string with a member pointer. Members that code fills
 * at run time, such as the spawner's figures or the robber's body, are left out. Two
 * RobberStateManager methods then go into a separate table for event calls.
 */
#include "game/level/robbers/RobbersRegistration.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/FieldTraits.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Animation.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "game/level/robbers/LineFollowerBehaviour.hpp"
#include "game/level/robbers/RobberParticlesManager.hpp"
#include "game/level/robbers/RobberSlicedPart.hpp"
#include "game/level/robbers/RobberStateManager.hpp"
#include "game/level/robbers/RobbersSpawner.hpp"
#include "game/level/robbers/StartingPlatformPulsationAnimation.hpp"
#include "game/level/robbers/StartingPointBehaviour.hpp"
#include "game/level/rope/PathDrawer.hpp"

namespace game {

// The strings are the contract with template content. The compiler catches a renamed member at its
// pointer, but a changed string only shows up as templates that no longer match. A new setting
// needs a Field entry here besides its member.
void RegisterRobberComponents() {
  using engine::Registry::Register;
  // PathDrawer and RobbersContainer may stay unset: Awake looks for a rope in the level, and the
  // first release makes a container. RobberTemplate has no such fallback, and without it no robber
  // leaves. startDrawAreaSize is a radius: with 2, a point exactly 2 away still counts as inside.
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
  // The sliding speed is missing here because the start platform hands its own RobbersSlidingSpeed
  // to Initialize for each robber it releases.
  Register<LineFollowerBehaviour>("LineFollowerBehaviour")
      .Field("SpeedModifier", &LineFollowerBehaviour::SpeedModifier)
      .Field("frameInterval", &LineFollowerBehaviour::frameInterval);
  // rows is not a setting, since SpawnRobbers works it out from the count and columns. A template
  // listed twice in robberTemplates is drawn twice as often.
  Register<RobbersSpawner>("RobbersSpawner")
      .Field("robberTemplates", &RobbersSpawner::robberTemplates)
      .Field("columns", &RobbersSpawner::columns)
      .Field("defaultOrder", &RobbersSpawner::defaultOrder)
      .Field("startSpawnOffset", &RobbersSpawner::startSpawnOffset)
      .Field("rowsOffset", &RobbersSpawner::rowsOffset)
      .Field("columnsOffset", &RobbersSpawner::columnsOffset)
      .Field("OddRowsOffset", &RobbersSpawner::OddRowsOffset)
      .Field("rowsDarkening", &RobbersSpawner::rowsDarkening);
  // The waiting time and the animation name are constants of the class, so a template can choose
  // the skeleton but not the timing.
  Register<StartingPlatformPulsationAnimation>("StartingPlatformPulsationAnimation")
      .Field("skeletonAnimation", &StartingPlatformPulsationAnimation::skeletonAnimation);
  // OnRobberDeath and rigidbody are run-time state and have no entry.
  Register<RobberStateManager>("RobberStateManager")
      .Field("particlesManager", &RobberStateManager::particlesManager)
      .Field("lineFollower", &RobberStateManager::lineFollower)
      .Field("FireDeathSprites", &RobberStateManager::FireDeathSprites)
      .Field("FallDeathSprites", &RobberStateManager::FallDeathSprites)
      .Field("CrushDeathSprites", &RobberStateManager::CrushDeathSprites)
      .Field("CutDeathSprites", &RobberStateManager::CutDeathSprites)
      .Field("CactusDeathSprites", &RobberStateManager::CactusDeathSprites)
      .Field("AcidDeathSprites", &RobberStateManager::AcidDeathSprites)
      .Field("SpikeWallDeathSprites", &RobberStateManager::SpikeWallDeathSprites)
      .Field("LaserDeathTemplate", &RobberStateManager::LaserDeathTemplate)
      .Field("ElectricShockDeathTemplate", &RobberStateManager::ElectricShockDeathTemplate)
      .Field("FreezeDeathTemplate", &RobberStateManager::FreezeDeathTemplate)
      .Field("deathAudio", &RobberStateManager::deathAudio)
      .Field("piecesOrigin", &RobberStateManager::piecesOrigin);
  // A robber without a particlesManager of its own uses the level's, so one set of these values
  // can serve many robbers.
  Register<RobberParticlesManager>("RobberParticlesManager")
      .Field("partTemplate", &RobberParticlesManager::partTemplate)
      .Field("nonBleedingTemplate", &RobberParticlesManager::nonBleedingTemplate)
      .Field("CutParticlesDeath", &RobberParticlesManager::CutParticlesDeath)
      .Field("CrushParticlesDeath", &RobberParticlesManager::CrushParticlesDeath)
      .Field("AcidParticlesDeath", &RobberParticlesManager::AcidParticlesDeath)
      .Field("CutParticlesDeathTrace", &RobberParticlesManager::CutParticlesDeathTrace)
      .Field("FireParticlesDeathTrace", &RobberParticlesManager::FireParticlesDeathTrace)
      .Field("CrushParticlesDeathTrace", &RobberParticlesManager::CrushParticlesDeathTrace)
      .Field("AcidParticlesDeathTrace", &RobberParticlesManager::AcidParticlesDeathTrace)
      .Field("CactusParticlesDeathTrace", &RobberParticlesManager::CactusParticlesDeathTrace)
      .Field("SpikesParticlesDeathTrace", &RobberParticlesManager::SpikesParticlesDeathTrace);
  Register<RobberSlicedPart>("RobberSlicedPart")
      .Field("bloodParticles", &RobberSlicedPart::bloodParticles)
      .Field("collisionSpeedThreshold", &RobberSlicedPart::collisionSpeedThreshold);

  // The methods that event calls in templates ("onExplode", "OnLaserEnterAction") may name.
  engine::UiActions::Register("RobberStateManager", "OnExplosion", &RobberStateManager::OnExplosion);
  // Both entries take no arguments and supply the cause, a zero velocity and canPush themselves.
  // onDead and onToxicEnter need arguments and are not offered to templates here.
  engine::UiActions::Register("RobberStateManager", "OnLaserEnter", &RobberStateManager::OnLaserEnter);
}

}  // namespace game
