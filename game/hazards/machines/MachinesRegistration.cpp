/*
 * Binds the machine components to the names that templates and UI actions use.
 * RegisterMachineComponents gives the registry a name for each class and a member pointer for each
 * setting, then adds two actions that can be called by name. It has to run before those names are
 * looked up. Running state, such as the countdown of a pipe or a wall segment, is not bound.
 */
#include "game/hazards/machines/MachinesRegistration.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/FieldTraits.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "game/hazards/machines/CrusherBehaviour.hpp"
#include "game/hazards/machines/CrusherPartciles.hpp"
#include "game/hazards/machines/ElectricWall.hpp"
#include "game/hazards/machines/ElectricWallSegment.hpp"
#include "game/hazards/machines/ToxicPipe.hpp"

namespace game {

void RegisterMachineComponents() {
  using engine::Registry::Register;
  // The setting "CrusherActivated" fills the member CrusherActivatedCalls, the one binding here
  // whose two names differ. Keep the spelling "inActiveTime" as it is; the wall segment's similar
  // setting is written "inactiveTime".
  Register<CrusherBehaviour>("CrusherBehaviour")
      .Field("CrusherActivated", &CrusherBehaviour::CrusherActivatedCalls)
      .Field("PistonSR", &CrusherBehaviour::PistonSR)
      .Field("HeadRB", &CrusherBehaviour::HeadRB)
      .Field("slamAudio", &CrusherBehaviour::slamAudio)
      .Field("moveAudio", &CrusherBehaviour::moveAudio)
      .Field("enableOnStart", &CrusherBehaviour::enableOnStart)
      .Field("startInterval", &CrusherBehaviour::startInterval)
      .Field("activeTime", &CrusherBehaviour::activeTime)
      .Field("inActiveTime", &CrusherBehaviour::inActiveTime)
      .Field("movingTime", &CrusherBehaviour::movingTime)
      .Field("size", &CrusherBehaviour::size);
  // The spelling of this class name is part of the key. The CatchParticles action below repeats
  // it, so both must change together, along with the templates that use it.
  Register<CrusherPartciles>("CrusherPartciles")
      .Field("crusher", &CrusherPartciles::crusher)
      .Field("upperSlap", &CrusherPartciles::upperSlap)
      .Field("lowerSlap", &CrusherPartciles::lowerSlap)
      .Field("upperSlapsSprites", &CrusherPartciles::upperSlapsSprites)
      .Field("lowerSlapsSprites", &CrusherPartciles::lowerSlapsSprites)
      .Field("animationTime", &CrusherPartciles::animationTime)
      .Field("castCollider", &CrusherPartciles::castCollider)
      .Field("castLayer", &CrusherPartciles::castLayer);
  // "part" may be left out, as ToxicPipe::Awake then takes the particle system on its own object.
  // "startAcidAudio", "acidLoopAudio" and "splash" may stay empty too, since the pipe tests each
  // before using it.
  Register<ToxicPipe>("ToxicPipe")
      .Field("part", &ToxicPipe::part)
      .Field("FloodDuration", &ToxicPipe::FloodDuration)
      .Field("FloodInterval", &ToxicPipe::FloodInterval)
      .Field("FloodStrenght", &ToxicPipe::FloodStrenght)
      .Field("ContinuousFlood", &ToxicPipe::ContinuousFlood)
      .Field("startAcidAudio", &ToxicPipe::startAcidAudio)
      .Field("acidLoopAudio", &ToxicPipe::acidLoopAudio)
      .Field("loopVolumeTime", &ToxicPipe::loopVolumeTime)
      .Field("splash", &ToxicPipe::splash)
      .Field("splashCount", &ToxicPipe::splashCount);
  // isWallActive and timer are not settings: Awake derives them from "startDisabled", "startWait"
  // and the phase lengths. With the defaults a segment begins live with 2 seconds on its timer.
  Register<ElectricWallSegment>("ElectricWallSegment")
      .Field("circleSize", &ElectricWallSegment::circleSize)
      .Field("startDisabled", &ElectricWallSegment::startDisabled)
      .Field("changeActiveState", &ElectricWallSegment::changeActiveState)
      .Field("startWait", &ElectricWallSegment::startWait)
      .Field("activeTime", &ElectricWallSegment::activeTime)
      .Field("inactiveTime", &ElectricWallSegment::inactiveTime)
      .Field("startTransform", &ElectricWallSegment::startTransform)
      .Field("endTransform", &ElectricWallSegment::endTransform)
      .Field("nextSegmentStartTransform", &ElectricWallSegment::nextSegmentStartTransform)
      .Field("startLeftSprite", &ElectricWallSegment::startLeftSprite)
      .Field("startMiddleSprite", &ElectricWallSegment::startMiddleSprite)
      .Field("electricity", &ElectricWallSegment::electricity);
  // The wall's list of segments is not bound; a template supplies the points and the segment to
  // copy instead.
  Register<ElectricWall>("ElectricWall")
      .Field("segmentTemplate", &ElectricWall::segmentTemplate)
      .Field("closed", &ElectricWall::closed)
      .Field("killMask", &ElectricWall::killMask)
      .Field("killAreaSize", &ElectricWall::killAreaSize)
      .Field("endAreaOffset", &ElectricWall::endAreaOffset)
      .Field("middleAreaOffset", &ElectricWall::middleAreaOffset)
      .Field("points", &ElectricWall::points);

  engine::UiActions::Register("CrusherPartciles", "CatchParticles", &CrusherPartciles::CatchParticles);
  // switchActive is called without the string argument, so a lambda drops it. The static_cast
  // checks nothing at run time: the component handed in must be a CrusherBehaviour, as this
  // entry's class name says.
  engine::UiActions::Register("CrusherBehaviour", "switchActive", [](engine::Component& c, const std::string&) {
    static_cast<CrusherBehaviour&>(c).switchActive();
  });
}

}  // namespace game
