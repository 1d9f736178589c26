#pragma once
// Builds what is left of a dead robber: its pieces (copies of a sliced-part template, one per
// sprite of the chosen sprite set), a particle trace on each piece and, for some causes, a
// burst of particles where the robber was. One per level, shared by every robber.
//
// Level template settings (template names; any may be null, which leaves that effect out):
//   pieces: "partTemplate" (bleeding), "nonBleedingTemplate"; each piece template carries a
//           SpriteRenderer, a BoxCollider2D, a dynamic Rigidbody2D and a RobberSlicedPart
//   bursts: "CutParticlesDeath", "CrushParticlesDeath", "AcidParticlesDeath"
//   traces: "CutParticlesDeathTrace", "FireParticlesDeathTrace", "CrushParticlesDeathTrace",
//           "AcidParticlesDeathTrace", "CactusParticlesDeathTrace", "SpikesParticlesDeathTrace"
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Resources.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class RobberParticlesManager : public engine::Component {
 public:
  using Sprites = std::vector<engine::SpriteRef>;

  // --- settings ---
  engine::TemplateRef partTemplate;
  engine::TemplateRef nonBleedingTemplate;
  engine::TemplateRef CutParticlesDeath;
  engine::TemplateRef CrushParticlesDeath;
  engine::TemplateRef AcidParticlesDeath;
  engine::TemplateRef CutParticlesDeathTrace;
  engine::TemplateRef FireParticlesDeathTrace;
  engine::TemplateRef CrushParticlesDeathTrace;
  engine::TemplateRef AcidParticlesDeathTrace;
  engine::TemplateRef CactusParticlesDeathTrace;
  engine::TemplateRef SpikesParticlesDeathTrace;

  // `parent` is the dying robber's transform: pieces and bursts appear at its position.
  void DeathByFalling(const Sprites& sprites, engine::Transform& parent, engine::Vec2 velocity);
  void DeathByCutting(const Sprites& sprites, engine::Transform& parent);
  void DeathByCrushing(const Sprites& sprites, engine::Transform& parent, engine::Vec2 velocity);
  void DeathByToxic(const Sprites& sprites, engine::Transform& parent, engine::Vec2 velocity);
  void DeathByFire(const Sprites& sprites, engine::Transform& parent);
  void DeathByCactus(const Sprites& sprites, engine::Transform& parent);
  void DeathBySpikeWall(const Sprites& sprites, engine::Transform& parent);

  // One piece per sprite, in order, at the parent's position but not under it (pieces outlive
  // the robber), turned by a random whole angle, with a copy of `traceParticles` as a child.
  // A non-zero velocity is given to each piece as an impulse; otherwise each piece gets a
  // random velocity between (-5, 4) and (5, 8) and a spin between -300 and 300 degrees/s.
  // With ignoreCollsion the pieces' colliders are off (they fall through everything).
  // Returns the pieces made.
  std::vector<engine::GameObject*> CreatePart(const Sprites& sprites, const engine::TemplateRef& slicedTemplate,
                                              const engine::TemplateRef& traceParticles, engine::Transform& parent,
                                              engine::Vec2 velocity, bool ignoreCollsion);

 private:
  void Burst(const engine::TemplateRef& burst, engine::Transform& parent);
};

}  // namespace game
