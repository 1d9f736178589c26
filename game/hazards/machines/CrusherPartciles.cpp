/*
 * Listens for a crusher's CrusherActivated and answers each slam with new pictures and a tween
 * that drives alpha and scale together. Before showing anything it casts a thin box out of the
 * slam face and sets particlesDisabled on the other CrusherPartciles it finds. That flag swallows
 * one slam and is cleared as it does so.
 */
#include "game/hazards/machines/CrusherPartciles.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/Tween.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/platform/Random.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/hazards/machines/CrusherBehaviour.hpp"

namespace game {

using engine::Vec2;

namespace {

void PickPicture(engine::SpriteRenderer* slap, const std::vector<engine::SpriteRef>& pictures) {
  if (!slap || pictures.empty()) return;
  slap->sprite = pictures[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pictures.size())))];
}

void Show(engine::SpriteRenderer* slap, float alpha) {
  if (!slap) return;
  slap->SetAlpha(alpha);
  slap->transform().SetLocalScale({alpha, alpha, alpha});
}

}  // namespace

void CrusherPartciles::Start() {
  if (!crusher) crusher = GetComponentInParent<CrusherBehaviour>();
  if (CrusherBehaviour* c = crusher.get()) {
    subscribed = c;
    c->CrusherActivated.Add(this, [this] { OnCrusherActivated(); });
  }
  // Hidden until the first slam, in the colours the template gave them.
  Show(upperSlap.get(), 0);
  Show(lowerSlap.get(), 0);
}

void CrusherPartciles::OnDestroy() {
  // A crusher destroyed earlier no longer resolves, which would leave subscribed dangling; the
  // comparison keeps Remove from being called on it.
  if (subscribed && crusher.get() == subscribed) subscribed->CrusherActivated.Remove(this);
  subscribed = nullptr;
}

void CrusherPartciles::CatchParticles() { particlesDisabled = true; }

void CrusherPartciles::OnCrusherActivated() {
  if (particlesDisabled) {
    particlesDisabled = false;  // the other crusher showed this slam
    return;
  }
  CatchOtherParticles();
  PickPicture(upperSlap.get(), upperSlapsSprites);
  PickPicture(lowerSlap.get(), lowerSlapsSprites);
  engine::Tween::Value(gameObject(), 0.0f, 1.0f, animationTime, [this](float v) { SetParticleValue(v); });
}

void CrusherPartciles::CatchOtherParticles() {
  engine::BoxCollider2D* face = castCollider.get();
  if (!face) return;
  const engine::Transform& t = face->transform();
  const Vec2 right = t.right().xy();
  // The start lies half a unit towards the slam, and the cast goes on the same way: with right (1,
  // 0) and position (4, 2) it starts at (3.5, 2) and heads along (-1, 0).
  const Vec2 origin = t.position().xy() - right * 0.5f;
  const Vec2 box = Vec2::Scale(face->size, Vec2{1, 0.1f});
  const int count = engine::Physics2D::BoxCast(origin, box, t.Angle2D(), -right, 5, castedHits, castLayer);
  for (int i = 0; i < count; ++i) {
    engine::Collider2D* hit = castedHits[static_cast<std::size_t>(i)].collider;
    if (!hit) continue;
    auto* other = hit->GetComponentInParent<CrusherPartciles>();
    // The cast can also meet this crusher's own colliders, and silencing itself would cost it its
    // next slap.
    if (other && other != this) other->CatchParticles();
  }
}

void CrusherPartciles::SetParticleValue(float value) {
  // The end resets the tint to white, while Show changes only alpha, so a colour from the template
  // lasts through the first slap.
  if (value == 1.0f) {
    for (engine::SpriteRenderer* slap : {upperSlap.get(), lowerSlap.get()}) {
      if (!slap) continue;
      slap->color = engine::Color{1, 1, 1, 0};
      slap->transform().SetLocalScale({0, 0, 0});
    }
    return;
  }
  // Rises to 0.5 halfway and falls back: values 0.25 and 0.75 both give 0.25. Alpha and scale
  // therefore peak at 0.5, not 1.
  const float alpha = engine::Mathf::PingPong(value, 0.5f);
  Show(upperSlap.get(), alpha);
  Show(lowerSlap.get(), alpha);
}

}  // namespace game
