#pragma once
// A robber's condition: it receives the kill, from a contact with a tagged hazard collider
// or from a hazard calling one of the death entries, and turns it into what is left of the
// robber (flying pieces, a burst, a death animation), a death sound, the end of its ride and
// its removal.
//
// Robber template settings:
//   "particlesManager": path to a RobberParticlesManager in the robber's own template, or
//                       null: the level's RobberParticlesManager, looked up when the robber dies
//   "lineFollower":     path to the robber's LineFollowerBehaviour, or null: the one on the
//                       robber's object
//   "deathAudio":       path to the object with the death sounds (a component implementing
//                       IRobberDeathAudio), or null: the first one below the robber
//   "FireDeathSprites", "FallDeathSprites", "CrushDeathSprites", "CutDeathSprites",
//   "CactusDeathSprites", "AcidDeathSprites", "SpikeWallDeathSprites": DeathSpritesSet
//   "LaserDeathTemplate", "ElectricShockDeathTemplate", "FreezeDeathTemplate": template names
// The robber needs a dynamic Rigidbody2D (gravity scale 0) so that contacts with static
// hazard colliders are reported.
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Resources.hpp"
#include "game/level/robbers/DeathCause.hpp"
#include "game/level/robbers/DeathSpritesSet.hpp"

namespace engine {
class GameObject;
class Rigidbody2D;
struct Collision2D;
}  // namespace engine

namespace game {

class IRobberDeathAudio;
class LineFollowerBehaviour;
class RobberParticlesManager;

class RobberStateManager : public engine::Component {
 public:
  // --- settings ---
  engine::Ref<RobberParticlesManager> particlesManager;
  engine::Ref<LineFollowerBehaviour> lineFollower;
  DeathSpritesSet FireDeathSprites;
  DeathSpritesSet FallDeathSprites;
  DeathSpritesSet CrushDeathSprites;
  DeathSpritesSet CutDeathSprites;
  DeathSpritesSet CactusDeathSprites;
  DeathSpritesSet AcidDeathSprites;
  DeathSpritesSet SpikeWallDeathSprites;
  engine::TemplateRef LaserDeathTemplate;
  engine::TemplateRef ElectricShockDeathTemplate;
  engine::TemplateRef FreezeDeathTemplate;
  engine::Ref<engine::GameObject> deathAudio;
  // Where the body pieces of a break-up appear: the hanging body, which sits well below the
  // robber's own point on the rope. Unset: the robber's own position.
  engine::Ref<engine::Transform> piecesOrigin;

  // --- state ---
  // Raised by every death, after the effects and before the robber's removal is queued; the
  // robber's CollectableManager drops its crown.
  engine::Event<> OnRobberDeath;
  // The robber's body, taken at creation (may be null).
  engine::Rigidbody2D* rigidbody = nullptr;

  void Awake() override;
  // A solid contact: a collider whose tag is a DeathCause member name kills with that cause.
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  // Kills the robber. `Velocity` pushes the pieces of FALL, CRUSH and TOXIC; `canPush` false
  // leaves no pieces for CRUSH and TOXIC. Not guarded against a second call.
  void onDead(DeathCause deathCause, engine::Vec2 Velocity, bool canPush);
  // onDead(FIRE, (0, 0), true): the robber was caught in an explosion.
  void OnExplosion();
  // onDead(LASER, (0, 0), true).
  void OnLaserEnter();
  // onDead(TOXIC, force, true).
  void onToxicEnter(engine::Vec2 force);

  // The death sounds in use (the `deathAudio` object's, else the first below the robber).
  IRobberDeathAudio* DeathAudio() const;

 private:
  // At `at` (default: the robber's own position).
  void SpawnDeathAnimation(const engine::TemplateRef& deathTemplate, bool randomTurn, engine::Transform* at = nullptr);
  RobberParticlesManager* Particles() const;
};

}  // namespace game
