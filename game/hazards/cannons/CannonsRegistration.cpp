/*
 * Binds the cannon, projectile and bomb component types to the names templates use, and their
 * setting names to the public members they fill. It then registers two named actions, through
 * which animations and events reach Explode on a Bomb and Play on an AudioSource. No component is
 * created here.
 */
#include "game/hazards/cannons/CannonsRegistration.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/FieldTraits.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Animation.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "game/hazards/ParticleSystemDetacher.hpp"
#include "game/hazards/cannons/Blaster.hpp"
#include "game/hazards/cannons/BlasterProjectile.hpp"
#include "game/hazards/cannons/Bomb.hpp"
#include "game/hazards/cannons/BouncyProjectile.hpp"
#include "game/hazards/cannons/Cannon.hpp"
#include "game/hazards/cannons/CannonProjectile.hpp"
#include "game/hazards/cannons/ExplosiveProjectile.hpp"
#include "game/hazards/cannons/ProximityBomb.hpp"
#include "game/hazards/cannons/TimedBomb.hpp"

namespace game {

// The quoted names are what templates refer to. A member can be renamed as long as its string
// stays, while a changed string no longer matches the templates that use it.
void RegisterCannonComponents() {
  using engine::Registry::Register;
  Register<Cannon>("Cannon")
      .Field("startInterval", &Cannon::startInterval)
      .Field("fireInterval", &Cannon::fireInterval)
      .Field("projectileSpeed", &Cannon::projectileSpeed)
      .Field("spawnPoint", &Cannon::spawnPoint)
      .Field("projectileTemplate", &Cannon::projectileTemplate)
      .Field("fireParticles", &Cannon::fireParticles)
      .Field("cannonAnimator", &Cannon::cannonAnimator)
      .Field("fireAudio", &Cannon::fireAudio);
  // No settings to fill: the speed arrives through Initialize, and the body and collider are
  // looked up in Awake.
  Register<CannonProjectile>("CannonProjectile");
  Register<BouncyProjectile>("BouncyProjectile")
      .Field("hitAudioSource", &BouncyProjectile::hitAudioSource)
      .Field("collisionMask", &BouncyProjectile::collisionMask);
  Register<ExplosiveProjectile>("ExplosiveProjectile").Field("contactFilter", &ExplosiveProjectile::contactFilter);
  Register<Blaster>("Blaster")
      .Field("projectileTemplate", &Blaster::projectileTemplate)
      .Field("originPoint", &Blaster::originPoint)
      .Field("projectileLength", &Blaster::projectileLength)
      .Field("gapLength", &Blaster::gapLength)
      .Field("projectileSpeed", &Blaster::projectileSpeed)
      .Field("shootAudio", &Blaster::shootAudio);
  Register<BlasterProjectile>("BlasterProjectile")
      .Field("raysCount", &BlasterProjectile::raysCount)
      .Field("mask", &BlasterProjectile::mask)
      .Field("startParticles", &BlasterProjectile::startParticles)
      .Field("endParticles", &BlasterProjectile::endParticles);
  // "explosionParicles" here and "explosionParticles" on TimedBomb are different keys, and a
  // template must spell each as written. "onExplosion" fills onExplosionCalls, the one setting in
  // this function whose name differs from its member.
  Register<Bomb>("Bomb")
      .Field("explosionRadius", &Bomb::explosionRadius)
      .Field("explosionMask", &Bomb::explosionMask)
      .Field("explosionParicles", &Bomb::explosionParicles)
      .Field("explosionAudio", &Bomb::explosionAudio)
      .Field("onExplosion", &Bomb::onExplosionCalls);
  Register<ProximityBomb>("ProximityBomb").Field("triggerMask", &ProximityBomb::triggerMask);
  // The Bomb pointer, the routine handle and the counting flag are private run-time state, so they
  // are not settings.
  Register<TimedBomb>("TimedBomb")
      .Field("timeToExplode", &TimedBomb::timeToExplode)
      .Field("timeToWait", &TimedBomb::timeToWait)
      .Field("triggerMask", &TimedBomb::triggerMask)
      .Field("BombAnimator", &TimedBomb::BombAnimator)
      .Field("sonarParticles", &TimedBomb::sonarParticles)
      .Field("explosionParticles", &TimedBomb::explosionParticles)
      .Field("tickSound", &TimedBomb::tickSound)
      .Field("EMPsR", &TimedBomb::EMPsR);

  // For animation and event calls in templates ("argument": "true" for a one-time blast).
  engine::UiActions::Register("Bomb", "Explode", [](engine::Component& c, const std::string& argument) {
    // Just the exact text "false" gives false; an empty argument, "False" or "0" counts as true.
    // The cast is unchecked, so the component passed in must really be a Bomb.
    static_cast<Bomb&>(c).Explode(argument != "false");
  });
  // A crate's break sound, played from its splinters as they fly off.
  engine::UiActions::Register("AudioSource", "Play", &engine::AudioSource::Play);
}

}  // namespace game
