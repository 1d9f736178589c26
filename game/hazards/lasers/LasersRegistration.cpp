/*
 * Binds members of the hazard components to the strings that templates use: settings go through
 * engine::Registry, methods through engine::UiActions. The strings are the contract with template
 * data, so a C++ member can be renamed as long as its string stays the same. Members that hold
 * running state, such as LaserSwitch's stateTime or Switch's switched, are not bound, so templates
 * have no key for them.
 */
#include "game/hazards/lasers/LasersRegistration.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/FieldTraits.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "game/hazards/lasers/Laser.hpp"
#include "game/hazards/lasers/LaserBehaviour.hpp"
#include "game/hazards/lasers/LaserParticles.hpp"
#include "game/hazards/lasers/LaserSwitch.hpp"
#include "game/hazards/lasers/Saw.hpp"
#include "game/hazards/lasers/Switch.hpp"
#include "game/hazards/lasers/Taser.hpp"

namespace game {

void RegisterLaserComponents() {
  using engine::Registry::Register;
  // Each Field call pairs a template key with a member pointer. A new setting needs its own Field
  // here as well as the member, or templates cannot set it.
  Register<Saw>("Saw")
      .Field("rotationTransform", &Saw::rotationTransform)
      .Field("rotationSpeed", &Saw::rotationSpeed)
      .Field("grinderSound", &Saw::grinderSound);
  Register<Laser>("Laser")
      .Field("laserWidth", &Laser::laserWidth)
      .Field("laserOrigin", &Laser::laserOrigin)
      .Field("raycastMask", &Laser::raycastMask)
      .Field("beamSprite", &Laser::beamSprite);
  // LaserBehaviour registers a key called particles too; the two stay apart because each key
  // belongs to the component it is registered on.
  Register<LaserParticles>("LaserParticles").Field("particles", &LaserParticles::particles);
  Register<LaserBehaviour>("LaserBehaviour")
      .Field("maxDistance", &LaserBehaviour::maxDistance)
      .Field("particles", &LaserBehaviour::particles)
      .Field("PerformExplosion", &LaserBehaviour::PerformExplosion)
      .Field("beamTransform", &LaserBehaviour::beamTransform)
      .Field("beamSpriteRenderer", &LaserBehaviour::beamSpriteRenderer)
      .Field("shineSpriteRenderer", &LaserBehaviour::shineSpriteRenderer)
      .Field("laserEndParticles", &LaserBehaviour::laserEndParticles)
      .Field("beamBegin", &LaserBehaviour::beamBegin)
      .Field("laserCollider", &LaserBehaviour::laserCollider)
      .Field("interactionAudio", &LaserBehaviour::interactionAudio)
      .Field("idleAudio", &LaserBehaviour::idleAudio)
      .Field("raycastMask", &LaserBehaviour::raycastMask);
  Register<LaserSwitch>("LaserSwitch")
      .Field("laser", &LaserSwitch::laser)
      .Field("startInterval", &LaserSwitch::startInterval)
      .Field("activeTime", &LaserSwitch::activeTime)
      .Field("inactiveTime", &LaserSwitch::inactiveTime)
      .Field("enableOnStart", &LaserSwitch::enableOnStart);
  // The key OnChangeState fills OnChangeStateCalls, not the member named OnChangeState, which is
  // the event for listeners added in code. robberLayer has no key because Awake looks the layer up
  // by name.
  Register<Switch>("Switch")
      .Field("leverTransform", &Switch::leverTransform)
      .Field("leverRotationMinMax", &Switch::leverRotationMinMax)
      .Field("leverRenderer", &Switch::leverRenderer)
      .Field("baseRenderer", &Switch::baseRenderer)
      .Field("switchedBaseSprite", &Switch::switchedBaseSprite)
      .Field("switchedLeverSprite", &Switch::switchedLeverSprite)
      .Field("OnChangeState", &Switch::OnChangeStateCalls);
  // Unlike Switch, Taser takes robberLayer from the template, as a mask that can hold several
  // layers.
  Register<Taser>("Taser").Field("HitPartciles", &Taser::HitPartciles).Field("robberLayer", &Taser::robberLayer);

  // The methods that event calls in templates (a lever's "OnChangeState", ...) may name.
  engine::UiActions::Register("LaserBehaviour", "EnableLaser", &LaserBehaviour::EnableLaser);
  // Turning a laser off this way does not stop a LaserSwitch that drives it: the timer's next flip
  // finds the laser disabled and enables it again.
  engine::UiActions::Register("LaserBehaviour", "DisableLaser", &LaserBehaviour::DisableLaser);
  engine::UiActions::Register("LaserBehaviour", "UpdateBeamSize", &LaserBehaviour::UpdateBeamSize);
  engine::UiActions::Register("LaserBehaviour", "PlayIdleSound", &LaserBehaviour::PlayIdleSound);
  engine::UiActions::Register("LaserBehaviour", "PlayInteractionSound", &LaserBehaviour::PlayInteractionSound);
  engine::UiActions::Register("LaserBehaviour", "Explode", &LaserBehaviour::Explode);
  // The string repeats the method's spelling, and event calls have to use it letter for letter.
  engine::UiActions::Register("LaserParticles", "EnablePartciles", &LaserParticles::EnablePartciles);
  engine::UiActions::Register("LaserParticles", "DisableParticles", &LaserParticles::DisableParticles);
  // If no laser resolves, the call returns before it changes the target time.
  engine::UiActions::Register("LaserSwitch", "SwitchState", &LaserSwitch::SwitchState);
}

}  // namespace game
