/*
 * Ties hazard components to the names that templates use for them. One function fills two tables:
 * Registry entries map a component name and its setting names to a class and its members, and
 * UiActions entries map a component and method name to the code that an event call runs. Hazards
 * in the subfolders add their own entries through the functions called here. Templates refer to
 * these names as text, so a name changed here must change there too.
 */
#include "game/hazards/HazardsRegistration.hpp"

#include <cstdlib>
#include <string>

#include "engine/core/FieldTraits.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/Button.hpp"
#include "game/hazards/ApplyAngularVelocity.hpp"
#include "game/hazards/ApplyRandomVelocity.hpp"
#include "game/hazards/DestroyOutOfCamera.hpp"
#include "game/hazards/Destroyable.hpp"
#include "game/hazards/Explodable.hpp"
#include "game/hazards/LaserEffector.hpp"
#include "game/hazards/ParticleSystemDetacher.hpp"
#include "game/hazards/cannons/CannonsRegistration.hpp"
#include "game/hazards/dressing/DressingRegistration.hpp"
#include "game/hazards/freezer/FreezerRegistration.hpp"
#include "game/hazards/lasers/LasersRegistration.hpp"
#include "game/hazards/machines/MachinesRegistration.hpp"
#include "game/hazards/movers/MoversRegistration.hpp"

namespace game {

void RegisterHazardComponents() {
  using engine::Registry::Register;
  RegisterDressingComponents();
  // The setting fills onExplodeCalls, the list of calls, and not the event member that is itself
  // named onExplode.
  Register<Explodable>("Explodable").Field("onExplode", &Explodable::onExplodeCalls);
  Register<LaserEffector>("LaserEffector")
      .Field("OnLaserEnterAction", &LaserEffector::OnLaserEnterAction)
      .Field("OnLaserExplosionAction", &LaserEffector::OnLaserExplosionAction);
  Register<Destroyable>("Destroyable").Field("destroyObject", &Destroyable::destroyObject);
  Register<DestroyOutOfCamera>("DestroyOutOfCamera");
  Register<ApplyAngularVelocity>("ApplyAngularVelocity")
      .Field("minVelocity", &ApplyAngularVelocity::minVelocity)
      .Field("maxVelocity", &ApplyAngularVelocity::maxVelocity);
  Register<ApplyRandomVelocity>("ApplyRandomVelocity")
      .Field("minVelocity", &ApplyRandomVelocity::minVelocity)
      .Field("maxVelocity", &ApplyRandomVelocity::maxVelocity)
      .Field("minAngularVelocity", &ApplyRandomVelocity::minAngularVelocity)
      .Field("maxAngularVelocity", &ApplyRandomVelocity::maxAngularVelocity);
  Register<ParticleSystemDetacher>("ParticleSystemDetacher")
      .Field("playAfterDetach", &ParticleSystemDetacher::playAfterDetach)
      .Field("destroyAfterDetach", &ParticleSystemDetacher::destroyAfterDetach);
  RegisterMoverComponents();
  RegisterFreezerComponents();

  // The methods that event calls in templates ("onExplode", button and animation calls) may name.
  engine::UiActions::Register("Explodable", "Explode", &Explodable::Explode);
  engine::UiActions::Register("LaserEffector", "DestroyOwnObject", &LaserEffector::DestroyOwnObject);
  engine::UiActions::Register("Destroyable", "Destroy", &Destroyable::Destroy);
  engine::UiActions::Register("ParticleSystemDetacher", "PlayParticles", &ParticleSystemDetacher::PlayParticles);
  engine::UiActions::Register("ParticleSystemDetacher", "PlayParticlesIfNotPlaying",
                              &ParticleSystemDetacher::PlayParticlesIfNotPlaying);
  engine::UiActions::Register("ParticleSystemDetacher", "StopParticles", &ParticleSystemDetacher::StopParticles);
  engine::UiActions::Register("ParticleSystemDetacher", "DetachParticles", &ParticleSystemDetacher::DetachParticles);
  // "argument": the delay in seconds.
  engine::UiActions::Register("ParticleSystemDetacher", "DetachAfter",
                              [](engine::Component& c, const std::string& argument) {
                                char* end = nullptr;
                                // strtof leaves end at the first character it could not read:
                                // "2.5" ends at the terminator and is accepted, while "2s" stops
                                // at the s and is refused.
                                const float seconds = std::strtof(argument.c_str(), &end);
                                // Refuses empty text, text that does not start with a number,
                                // trailing characters and negative values. The last test is a
                                // negation so that NaN, for which >= is false, is refused too.
                                if (argument.empty() || end == argument.c_str() || *end != '\0' || !(seconds >= 0)) {
                                  engine::Log::Error("ParticleSystemDetacher.DetachAfter: '" + argument +
                                                     "' is not a number of seconds; detaching at once");
                                  // A bad delay still detaches, with a delay of 0, so the effect
                                  // is not left hanging on its parent.
                                  static_cast<ParticleSystemDetacher&>(c).DetachAfter(0);
                                  return;
                                }
                                // The cast is unchecked, so this function may be registered only
                                // under a component name whose class is ParticleSystemDetacher.
                                static_cast<ParticleSystemDetacher&>(c).DetachAfter(seconds);
                              });

  RegisterLaserComponents();
  RegisterMachineComponents();
  RegisterCannonComponents();
}

}  // namespace game
