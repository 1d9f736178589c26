/*
 * Ends a robber's life in the way its cause demands. Contacts come through OnCollisionEnter2D,
 * which turns the hazard's tag into a DeathCause, and other triggers through OnExplosion,
 * OnLaserEnter and onToxicEnter; they all lead to onDead. It stops the ride, plays the sound,
 * leaves the remains, raises OnRobberDeath and queues the removal, in that order. Most remains
 * come from RobberParticlesManager, while laser, shock and freeze deaths spawn an animation
 * template.
 */
#include "game/level/robbers/RobberStateManager.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Random.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/hazards/IFreezerDirection.hpp"
#include "game/hazards/IStickToBall.hpp"
#include "game/level/robbers/IRobberDeathAudio.hpp"
#include "game/level/robbers/LineFollowerBehaviour.hpp"
#include "game/level/robbers/RobberParticlesManager.hpp"

namespace game {

using engine::Vec2;

void RobberStateManager::Awake() {
  rigidbody = GetComponent<engine::Rigidbody2D>();
  // A follower that is already set is kept; otherwise the one on this object is used.
  if (!lineFollower) lineFollower = GetComponent<LineFollowerBehaviour>();
}

void RobberStateManager::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!collision.gameObject) return;
  const std::string& tag = collision.gameObject->tag();
  // A tag that names no cause leaves the robber alive. The tag "DEFUALT" does parse, and removes
  // the robber without sound or remains.
  const std::optional<DeathCause> cause = ParseDeathCause(tag);
  if (!cause) {
    engine::Log::Info("TAG: " + tag + " nie nalezy do DeathCause");
    return;
  }
  engine::Log::Info("Udało sie sparsować TAG do Enuma DeathCause");

  bool canPush = true;
  // The search starts at the rigidbody's object because the touched collider may sit on a child of
  // it. canPush turns false only when an IStickToBall returns false, and it matters only to CRUSH
  // and TOXIC.
  if (collision.rigidbody) {
    auto* ball = collision.rigidbody->gameObject().GetComponentInChildren<IStickToBall>();
    if (ball) canPush = ball->StickRobberToBall(collision.GetContact(0).point);
  }
  // FALL, CRUSH and TOXIC pass this on as the impulse for each piece.
  Vec2 velocity = collision.relativeVelocity;
  if (*cause == DeathCause::FREEZE) {
    if (auto* freezer = collision.gameObject->GetComponentInParent<IFreezerDirection>())
      velocity = freezer->getDirection();
  }
  onDead(*cause, velocity, canPush);
}

void RobberStateManager::onDead(DeathCause deathCause, Vec2 Velocity, bool canPush) {
  // A robber dies once: a second kill before its removal (two hazards in one frame, or one
  // hazard over two physics steps) would drop its crown and play its effects twice.
  if (gameObject().DestroyRequested()) return;
  // The removal only takes effect at the end of the frame; a ride left running could reach the
  // rope's end first and count the dead robber as arrived.
  if (LineFollowerBehaviour* follower = lineFollower.get()) follower->StopFollowing();

  IRobberDeathAudio* audio = DeathAudio();
  RobberParticlesManager* particles = Particles();
  // Pieces, bursts and the frozen body appear at piecesOrigin when one is set, otherwise at the
  // robber itself.
  engine::Transform& robber = piecesOrigin ? *piecesOrigin : transform();
  // Names the causes that use no pieces, so a missing manager is not reported for them. A new
  // cause counts as needing pieces until it is listed here.
  const bool needsPieces = deathCause != DeathCause::DEFUALT && deathCause != DeathCause::LASER &&
                           deathCause != DeathCause::ELECTRIC_SHOCK && deathCause != DeathCause::FREEZE;
  if (needsPieces && !particles)
    engine::Log::Warning("Robber '" + gameObject().name() + "' died (" + std::string(DeathCauseName(deathCause)) +
                         ") but the level has no RobberParticlesManager: no pieces are left");

  // GetRandomSet runs only when there is a manager, so a level without one takes no random draw
  // for it. An empty set yields no pieces, but the burst of a cut, crush or toxic death is still
  // requested.
  switch (deathCause) {
    case DeathCause::DEFUALT:
      break;
    case DeathCause::FALL:
      // Falling is the one cause with remains that plays no sound here.
      if (particles) particles->DeathByFalling(FallDeathSprites.GetRandomSet(), robber, Velocity);
      break;
    case DeathCause::CUT:
      if (audio) audio->PlayJuicyDeathSound();
      if (particles) particles->DeathByCutting(CutDeathSprites.GetRandomSet(), robber);
      break;
    case DeathCause::FIRE:
      if (audio) audio->PlayJuicyDeathSound();
      if (particles) particles->DeathByFire(FireDeathSprites.GetRandomSet(), robber);
      break;
    case DeathCause::CRUSH:
      if (audio) audio->PlayJuicyDeathSound();
      // With canPush false the sound has already played, but both the pieces and the burst are
      // left out.
      if (canPush && particles) particles->DeathByCrushing(CrushDeathSprites.GetRandomSet(), robber, Velocity);
      break;
    case DeathCause::LASER:
      if (audio) audio->PlayLaserDeathSound();
      SpawnDeathAnimation(LaserDeathTemplate, false);
      break;
    case DeathCause::ELECTRIC_SHOCK:
      if (audio) audio->PlayTaserDeathSound();
      SpawnDeathAnimation(ElectricShockDeathTemplate, false);
      break;
    case DeathCause::FREEZE:
      if (audio) audio->PlayFreezeDeathSound();
      // The frozen body takes the place of the hanging body, turned at random about its middle.
      SpawnDeathAnimation(FreezeDeathTemplate, true, &robber);
      break;
    case DeathCause::TOXIC:
      if (audio) audio->PlayAcidDeathSound();
      if (canPush && particles) particles->DeathByToxic(AcidDeathSprites.GetRandomSet(), robber, Velocity);
      break;
    case DeathCause::CACTUS:
      if (audio) audio->PlayCactusDeathSound();
      if (particles) particles->DeathByCactus(CactusDeathSprites.GetRandomSet(), robber);
      break;
    case DeathCause::SPIKE:
      if (audio) audio->PlaySpikeDeathSound();
      if (particles) particles->DeathBySpikeWall(SpikeWallDeathSprites.GetRandomSet(), robber);
      break;
  }

  // The listeners run before the removal is queued: queuing it marks the robber's whole tree
  // at once, so a carried crown must come off the robber first to outlive it. The removal
  // takes effect at the end of the frame: the robber leaves the start platform's container
  // from the next frame on.
  OnRobberDeath.Invoke();

  // The search runs after the listeners, so a crown they took off is no longer among the children
  // it looks through.
  if (auto* body = GetComponentInChildren<engine::SpriteRenderer>()) engine::Destroy(body);
  // From here on DestroyRequested holds, which is what the check at the top of onDead relies on.
  engine::Destroy(&gameObject());
}

// FIRE uses neither the velocity nor canPush, so these arguments have no effect; the same holds
// for LASER below.
void RobberStateManager::OnExplosion() { onDead(DeathCause::FIRE, Vec2{0, 0}, true); }

void RobberStateManager::OnLaserEnter() { onDead(DeathCause::LASER, Vec2{0, 0}, true); }

// The force becomes the impulse of each piece; a zero force gives them the random throw instead.
void RobberStateManager::onToxicEnter(Vec2 force) { onDead(DeathCause::TOXIC, force, true); }

IRobberDeathAudio* RobberStateManager::DeathAudio() const {
  // An assigned deathAudio object is the only place searched: if it carries no such component the
  // death is silent, even if a child of the robber has one.
  if (engine::GameObject* holder = deathAudio.get()) {
    for (auto& c : holder->Components())
      if (auto* audio = dynamic_cast<IRobberDeathAudio*>(c.get())) return audio;
    return nullptr;
  }
  return GetComponentInChildren<IRobberDeathAudio>();
}

// An assigned manager wins; otherwise the level is searched at each call, and null means it has
// none.
RobberParticlesManager* RobberStateManager::Particles() const {
  if (RobberParticlesManager* own = particlesManager.get()) return own;
  return engine::FindObjectOfType<RobberParticlesManager>();
}

void RobberStateManager::SpawnDeathAnimation(const engine::TemplateRef& deathTemplate, bool randomTurn,
                                             engine::Transform* at) {
  if (!deathTemplate) return;
  const engine::Template* source = engine::Resources::Get(deathTemplate);
  if (!source) return;  // the loader has logged why
  engine::Transform& robber = at ? *at : transform();
  // Created from a position and rotation, not as a child, so the animation outlives the robber.
  engine::GameObject* death = engine::Instantiate(*source, robber.position(), robber.rotation());
  // The turn is added to the rotation copied above: a robber tilted by 30 degrees about z that
  // draws 90 ends at 120.
  if (death && randomTurn) death->transform().Rotate({0, 0, static_cast<float>(engine::Random::Range(0, 360))});
}

}  // namespace game
