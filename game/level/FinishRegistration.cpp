/*
 * Ties the names used in templates to the components for robber deaths, the finish platform with
 * its stars and crown, and the shared hazard pieces. Three helpers fill the component registry
 * with types and their fields, and RegisterActions fills a separate table with the methods that an
 * event call can name. An event set in a field such as onExplode and the method it calls, such as
 * OnExplosion, therefore rely on both tables. Nothing here creates a component.
 */
#include "game/level/FinishRegistration.hpp"

#include <cstdlib>
#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "game/hazards/ApplyAngularVelocity.hpp"
#include "game/hazards/ApplyRandomVelocity.hpp"
#include "game/hazards/DestroyOutOfCamera.hpp"
#include "game/hazards/Destroyable.hpp"
#include "game/hazards/Explodable.hpp"
#include "game/hazards/LaserEffector.hpp"
#include "game/hazards/ParticleSystemDetacher.hpp"
#include "game/level/CollectableManager.hpp"
#include "game/level/CrownController.hpp"
#include "game/level/FinishPlatformStar.hpp"
#include "game/level/FinishPlatformStarsManager.hpp"
#include "game/level/FinishingPointBehaviour.hpp"
#include "game/level/LineFollowerBehaviour.hpp"
#include "game/level/RobberParticlesManager.hpp"
#include "game/level/RobberSlicedPart.hpp"
#include "game/level/RobberStateManager.hpp"
#include "game/level/RobbersSpawner.hpp"
#include "game/ui/SpriteFill.hpp"

namespace game {

namespace {

void RegisterDeathHandling() {
  using engine::Registry::Register;
  // The deaths differ in what a template can supply: seven causes have a field ending in Sprites,
  // while laser, electric shock and freeze have one ending in Template. A new cause needs its own
  // line here before a template can set its field.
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
  // The fields with and without the ending Trace are separate settings. Cut, crush and acid have
  // both; fire, cactus and spikes have only the Trace one, so a template has no plain field to set
  // for them.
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
}

void RegisterFinish() {
  using engine::Registry::Register;
  // The key happyRobersSounds is spelled as the member is, and content has to use the same
  // spelling.
  Register<FinishingPointBehaviour>("FinishingPointBehaviour")
      .Field("robbersSpawner", &FinishingPointBehaviour::robbersSpawner)
      .Field("anchorPoint", &FinishingPointBehaviour::anchorPoint)
      .Field("robberFinishAudio", &FinishingPointBehaviour::robberFinishAudio)
      .Field("happyRobberAudio", &FinishingPointBehaviour::happyRobberAudio)
      .Field("happyRobersSounds", &FinishingPointBehaviour::happyRobersSounds);
  Register<FinishPlatformStarsManager>("FinishPlatformStarsManager")
      .Field("Fill", &FinishPlatformStarsManager::Fill)
      .Field("Stars", &FinishPlatformStarsManager::Stars)
      .Field("StarsFill", &FinishPlatformStarsManager::StarsFill)
      .Field("progressSound", &FinishPlatformStarsManager::progressSound)
      .Field("starSound", &FinishPlatformStarsManager::starSound)
      .Field("starSoundClips", &FinishPlatformStarsManager::starSoundClips);
  Register<FinishPlatformStar>("FinishPlatformStar")
      .Field("starSpriteRenderer", &FinishPlatformStar::starSpriteRenderer)
      .Field("starShineSpriteRenderer", &FinishPlatformStar::starShineSpriteRenderer)
      .Field("shineTime", &FinishPlatformStar::shineTime)
      .Field("shineScale", &FinishPlatformStar::shineScale);
  Register<SpriteFill>("SpriteFill")
      .Field("emptyWidth", &SpriteFill::emptyWidth)
      .Field("fillWidth", &SpriteFill::fillWidth)
      .Field("fillSpriteRenderer", &SpriteFill::fillSpriteRenderer);

  using Collectable::CollectableElement;
  using Collectable::CollectableManager;
  using Collectable::CrownController;
  // The three types sit in a scope called Collectable but are registered under their bare names,
  // without it. CollectableElement lists no fields, so a template can name it but has nothing to
  // set through this table.
  Register<CollectableElement>("CollectableElement");
  Register<CrownController>("CrownController")
      .Field("collectSound", &CrownController::collectSound)
      .Field("respawnParticles", &CrownController::respawnParticles)
      .Field("crownSpriteRenderer", &CrownController::crownSpriteRenderer)
      .Field("deathOffset", &CrownController::deathOffset)
      .Field("deathScale", &CrownController::deathScale);
  Register<CollectableManager>("CollectableManager").Field("slot", &CollectableManager::slot);
}

void RegisterHazardPieces() {
  using engine::Registry::Register;
  // Here the key and the member differ: content says onExplode, and the value lands in
  // onExplodeCalls. Changing the key to match the member would break templates that use it.
  Register<Explodable>("Explodable").Field("onExplode", &Explodable::onExplodeCalls);
  Register<LaserEffector>("LaserEffector")
      .Field("OnLaserEnterAction", &LaserEffector::OnLaserEnterAction)
      .Field("OnLaserExplosionAction", &LaserEffector::OnLaserExplosionAction);
  Register<Destroyable>("Destroyable").Field("destroyObject", &Destroyable::destroyObject);
  Register<DestroyOutOfCamera>("DestroyOutOfCamera");
  Register<ApplyAngularVelocity>("ApplyAngularVelocity")
      .Field("minVelocity", &ApplyAngularVelocity::minVelocity)
      .Field("maxVelocity", &ApplyAngularVelocity::maxVelocity);
  // The keys minVelocity and maxVelocity also appear on ApplyAngularVelocity; each key belongs to
  // its own type, so they do not clash.
  Register<ApplyRandomVelocity>("ApplyRandomVelocity")
      .Field("minVelocity", &ApplyRandomVelocity::minVelocity)
      .Field("maxVelocity", &ApplyRandomVelocity::maxVelocity)
      .Field("minAngularVelocity", &ApplyRandomVelocity::minAngularVelocity)
      .Field("maxAngularVelocity", &ApplyRandomVelocity::maxAngularVelocity);
  Register<ParticleSystemDetacher>("ParticleSystemDetacher")
      .Field("playAfterDetach", &ParticleSystemDetacher::playAfterDetach)
      .Field("destroyAfterDetach", &ParticleSystemDetacher::destroyAfterDetach);
}

// The methods that event calls in templates ("onExplode", "OnLaserEnterAction", button and
// animation calls) may name.
void RegisterActions() {
  using engine::UiActions::Register;
  // Register is the UI actions' function here; the using line is local to each helper because both
  // tables call theirs Register. The first string repeats the name the type was registered under
  // above, and the second is the method name that content writes.
  Register("RobberStateManager", "OnExplosion", &RobberStateManager::OnExplosion);
  Register("RobberStateManager", "OnLaserEnter", &RobberStateManager::OnLaserEnter);
  Register("Explodable", "Explode", &Explodable::Explode);
  Register("LaserEffector", "DestroyOwnObject", &LaserEffector::DestroyOwnObject);
  Register("Destroyable", "Destroy", &Destroyable::Destroy);
  Register("ParticleSystemDetacher", "PlayParticles", &ParticleSystemDetacher::PlayParticles);
  Register("ParticleSystemDetacher", "PlayParticlesIfNotPlaying", &ParticleSystemDetacher::PlayParticlesIfNotPlaying);
  Register("ParticleSystemDetacher", "StopParticles", &ParticleSystemDetacher::StopParticles);
  Register("ParticleSystemDetacher", "DetachParticles", &ParticleSystemDetacher::DetachParticles);
  // "argument": the delay in seconds.
  Register("ParticleSystemDetacher", "DetachAfter", [](engine::Component& c, const std::string& argument) {
    // This action is a lambda instead of a method pointer because its text argument has to become
    // a number first. strtof leaves in end the place where it stopped reading, which shows up
    // leftover text.
    char* end = nullptr;
    const float seconds = std::strtof(argument.c_str(), &end);
    // The whole text must be a number of zero or more. '1.5' passes; '2s' stops at the s and is
    // refused; 'abc' leaves end at the start; '-1' fails the last test. That test is negated so
    // that 'nan', for which the comparison is false, is refused too.
    if (argument.empty() || end == argument.c_str() || *end != '\0' || !(seconds >= 0)) {
      engine::Log::Error("ParticleSystemDetacher.DetachAfter: '" + argument +
                         "' is not a number of seconds; detaching at once");
      // A bad delay still detaches, with 0 seconds, so the event keeps its effect. The cast is
      // unchecked: the component passed in must be a ParticleSystemDetacher, the type named in the
      // registration.
      static_cast<ParticleSystemDetacher&>(c).DetachAfter(0);
      return;
    }
    static_cast<ParticleSystemDetacher&>(c).DetachAfter(seconds);
  });
  Register("FinishPlatformStar", "ShowStar", &FinishPlatformStar::ShowStar);
}

}  // namespace

// The helpers are private to this file, so this is the way in to all of them. The actions come
// last, after the types they name.
void RegisterFinishComponents() {
  RegisterDeathHandling();
  RegisterFinish();
  RegisterHazardPieces();
  RegisterActions();
}

}  // namespace game
