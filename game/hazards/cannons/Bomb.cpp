#include "game/hazards/cannons/Bomb.hpp"

#include <array>
#include <span>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics2D.hpp"
#include "game/hazards/Explodable.hpp"
#include "game/hazards/ParticleSystemDetacher.hpp"

namespace game {

namespace {

constexpr std::size_t kMostInBlast = 64;

Explodable* ExplodableOf(const engine::Collider2D& c) {
  if (auto* own = c.gameObject().GetComponent<Explodable>()) return own;
  if (engine::Rigidbody2D* body = c.attachedRigidbody()) return body->GetComponent<Explodable>();
  return nullptr;
}

}  // namespace

void Bomb::Explode(bool oneTimeExplosion) {
  if (spent_ || exploding_) return;
  exploding_ = true;
  if (oneTimeExplosion) spent_ = true;

  // Everything in the blast is found first, then each explodes, if it is still there: one
  // explosion may take others with it (a robber's pieces, a chain of bombs).
  std::array<engine::Collider2D*, kMostInBlast> found{};
  const int n = engine::Physics2D::OverlapCircleAll(transform().position().xy(), explosionRadius, found, explosionMask);
  std::vector<engine::Ref<Explodable>> targets;
  targets.reserve(static_cast<std::size_t>(n));
  for (engine::Collider2D* c : std::span(found).first(static_cast<std::size_t>(n))) {
    Explodable* e = ExplodableOf(*c);
    if (!e || e->gameObject().DestroyRequested()) continue;
    bool seen = false;
    for (const auto& t : targets) seen = seen || t.get() == e;
    if (!seen) targets.emplace_back(e);
  }
  const engine::Ref<Bomb> self(this);
  for (const auto& t : targets) {
    if (Explodable* e = t.get(); e && !e->gameObject().DestroyRequested()) e->Explode();
    if (!self) return;  // a blast that took its own bomb's level with it
  }

  if (ParticleSystemDetacher* effect = explosionParicles.get()) effect->DetachParticles();
  if (engine::AudioSource* sound = explosionAudio.get()) {
    sound->transform().SetParent(nullptr, true);
    sound->Play();
    if (oneTimeExplosion) engine::Destroy(&sound->gameObject(), sound->clipLength());
  }
  onExplosion.Invoke();
  const std::vector<engine::UiCall> calls = onExplosionCalls;  // a call may destroy this object
  for (const engine::UiCall& call : calls) call.Invoke();
  if (!self) return;
  exploding_ = false;
  if (oneTimeExplosion) engine::Destroy(&gameObject());
}

}  // namespace game
