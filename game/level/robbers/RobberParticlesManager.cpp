/*
 * Turns a cause of death into pieces and particles at the robber's position. The DeathBy methods
 * differ in what they hand to CreatePart: piece template, trace, impulse and whether the colliders
 * are switched off; cutting, crushing and toxic deaths also add a Burst. RobberStateManager
 * chooses the method and the sprites. No call leaves state behind in the manager, so robbers can
 * share it.
 */
#include "game/level/robbers/RobberParticlesManager.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Random.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/hazards/ApplyRandomVelocity.hpp"
#include "game/hazards/OneOffEffect.hpp"

namespace game {

using engine::Vec2;

namespace {
// Both y bounds are positive, so the range throws pieces upwards, to either side.
const Vec2 kRandomVelocityMin{-5, 4};
const Vec2 kRandomVelocityMax{5, 8};
constexpr float kRandomSpin = 300;
}  // namespace

void RobberParticlesManager::DeathByFalling(const Sprites& sprites, engine::Transform& parent, Vec2 velocity) {
  // The empty braces are a null trace template: a fall leaves no trail.
  CreatePart(sprites, nonBleedingTemplate, {}, parent, velocity, true);
}

void RobberParticlesManager::DeathByCutting(const Sprites& sprites, engine::Transform& parent) {
  // The zero velocity acts as a signal, not a speed: CreatePart answers it with a random throw.
  CreatePart(sprites, partTemplate, CutParticlesDeathTrace, parent, Vec2{0, 0}, false);
  Burst(CutParticlesDeath, parent);
}

void RobberParticlesManager::DeathByCrushing(const Sprites& sprites, engine::Transform& parent, Vec2 velocity) {
  CreatePart(sprites, partTemplate, CrushParticlesDeathTrace, parent, velocity, false);
  Burst(CrushParticlesDeath, parent);
}

void RobberParticlesManager::DeathByToxic(const Sprites& sprites, engine::Transform& parent, Vec2 velocity) {
  CreatePart(sprites, nonBleedingTemplate, AcidParticlesDeathTrace, parent, velocity, false);
  Burst(AcidParticlesDeath, parent);
}

void RobberParticlesManager::DeathByFire(const Sprites& sprites, engine::Transform& parent) {
  // Fire shares with falling the switched-off colliders, but its pieces bleed and carry a trace.
  // No burst is added.
  CreatePart(sprites, partTemplate, FireParticlesDeathTrace, parent, Vec2{0, 0}, true);
}

void RobberParticlesManager::DeathByCactus(const Sprites& sprites, engine::Transform& parent) {
  CreatePart(sprites, nonBleedingTemplate, CactusParticlesDeathTrace, parent, Vec2{0, 0}, false);
}

void RobberParticlesManager::DeathBySpikeWall(const Sprites& sprites, engine::Transform& parent) {
  CreatePart(sprites, partTemplate, SpikesParticlesDeathTrace, parent, Vec2{0, 0}, false);
}

std::vector<engine::GameObject*> RobberParticlesManager::CreatePart(const Sprites& sprites,
                                                                    const engine::TemplateRef& slicedTemplate,
                                                                    const engine::TemplateRef& traceParticles,
                                                                    engine::Transform& parent, Vec2 velocity,
                                                                    bool ignoreCollsion) {
  std::vector<engine::GameObject*> pieces;
  // Tested before the template, so a death without sprites does not log a warning about it.
  if (sprites.empty()) return pieces;
  const engine::Template* pieceSource = slicedTemplate ? engine::Resources::Get(slicedTemplate) : nullptr;
  if (!pieceSource) {
    engine::Log::Warning("RobberParticlesManager '" + gameObject().name() +
                         "' has no usable piece template: the robber leaves no pieces");
    return pieces;
  }
  // The trace is optional: when it is null or cannot be loaded, the pieces are still made.
  const engine::Template* traceSource = traceParticles ? engine::Resources::Get(traceParticles) : nullptr;
  const engine::Vec3 at = parent.position();

  for (const engine::SpriteRef& sprite : sprites) {
    engine::GameObject* piece = engine::Instantiate(*pieceSource, at, engine::Quat::Identity());
    if (!piece) continue;  // the loader has logged why
    pieces.push_back(piece);

    auto* renderer = piece->GetComponentInChildren<engine::SpriteRenderer>();
    // The sprite has to be assigned before LocalSize is read, so that the box fits this piece and
    // not the template's sprite.
    if (renderer) renderer->sprite = sprite;
    auto* box = piece->GetComponentInChildren<engine::BoxCollider2D>();
    if (box && renderer) box->SetSize(renderer->LocalSize());
    if (box && ignoreCollsion) box->SetEnabled(false);

    // The upper bound is exclusive, giving whole angles from 0 to 359. Each piece takes one draw
    // from the main random stream, not from Random::Side.
    piece->transform().Rotate({0, 0, static_cast<float>(engine::Random::Range(0, 360))});

    // Made a child of the piece, so the trace travels with it.
    if (traceSource) engine::Instantiate(*traceSource, &piece->transform());

    // The value is an impulse, so mass matters: (4, 0) adds 2 units per second to a body of mass
    // 2. The body is looked up on the piece itself, unlike the renderer and box, and a piece
    // without one gets no push. A contact velocity of exactly zero also ends in the random throw.
    if (!(velocity == Vec2{0, 0})) {
      if (auto* body = piece->GetComponent<engine::Rigidbody2D>())
        body->AddForce(velocity, engine::ForceMode2D::Impulse);
    } else {
      auto* random = piece->AddComponent<ApplyRandomVelocity>();
      random->setVelocityRange(kRandomVelocityMin, kRandomVelocityMax);
      random->setAngularVelocityRange(-kRandomSpin, kRandomSpin);
    }
  }
  return pieces;
}

void RobberParticlesManager::Burst(const engine::TemplateRef& burst, engine::Transform& parent) {
  // Only the position is handed over, so the burst is not tied to the robber that is about to be
  // removed.
  SpawnOneOffEffect(burst, parent.position());
}

}  // namespace game
