/*
 * Grows, moves and ends one bolt in fixed steps. Initialize stores the length and speed that Start
 * uses to time the muzzle flash. Each FixedUpdate probes from the tail with the current length,
 * places the sparks and the sprite, and only then grows the length, so the drawn length is the one
 * just probed. A tail point inside an obstacle leads to Finish.
 */
#include "game/hazards/cannons/BlasterProjectile.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/hazards/LaserEffector.hpp"
#include "game/hazards/ParticleSystemDetacher.hpp"

namespace game {

namespace {

LaserEffector* EffectorOf(const engine::Collider2D& c) {
  if (auto* own = c.gameObject().GetComponent<LaserEffector>()) return own;
  if (engine::Rigidbody2D* body = c.attachedRigidbody()) return body->GetComponent<LaserEffector>();
  return nullptr;
}

void Burn(engine::Collider2D& c) {
  if (c.gameObject().DestroyRequested()) return;  // already on its way out
  if (LaserEffector* effector = EffectorOf(c)) effector->OnLaserEnter(false);
}

}  // namespace

void BlasterProjectile::Awake() {
  spriteRenderer = GetComponent<engine::SpriteRenderer>();
  rigidbody = GetComponent<engine::Rigidbody2D>();
  if (spriteRenderer) spriteRenderer->size.y = 0;
}

void BlasterProjectile::Initialize(float length, float speed) {
  targetLength_ = std::max(0.0f, length);
  speed_ = std::max(0.0f, speed);
}

void BlasterProjectile::Start() {
  if (spriteRenderer) spriteRenderer->size.y = 0;
  if (ParticleSystemDetacher* flash = startParticles.get()) {
    flash->PlayParticles();
    // The flash lasts while the bolt leaves the muzzle: length 1 at speed 4 gives 0.25 seconds.
    flash->DetachAfter(speed_ > 0 ? targetLength_ / speed_ : 0);
  }
}

void BlasterProjectile::FixedUpdate() {
  if (finished_) return;
  const engine::Transform& t = transform();
  const engine::Vec2 tail = t.position().xy();
  const engine::Vec2 up = t.up().xy().Normalized();
  const engine::Vec2 right = t.right().xy().Normalized();
  const float w = spriteRenderer ? spriteRenderer->size.x * std::fabs(t.lossyScale().x) : 0;
  // At least two rays, since the spacing divides by rays - 1; width 1 with three rays puts them at
  // 0, 0.5 and 1.
  const int rays = std::max(2, raysCount);
  const engine::Vec2 left = tail - right * (w / 2);
  const float spacing = w / static_cast<float>(rays - 1);

  bool anyHit = false;
  for (int k = 0; k < rays; ++k) {
    const engine::Vec2 o = left + right * (spacing * static_cast<float>(k));
    if (rayLength > 0) {
      const engine::RaycastHit2D hit = engine::Physics2D::Raycast(o, up, rayLength, mask);
      if (hit) {
        // Shortens the target for good: a bolt of length 1 that meets a wall at 0.6 stays at most
        // 0.6 long. Later rays of this step search only that far.
        targetLength_ = rayLength = hit.distance;
        Burn(*hit.collider);
        anyHit = true;
      }
    }
    // The tail has reached what stopped the head: the bolt is spent.
    if (engine::Collider2D* under = engine::Physics2D::OverlapPoint(o, mask)) {
      Finish(under);
      return;
    }
  }

  if (ParticleSystemDetacher* sparks = endParticles.get()) {
    if (anyHit)
      sparks->PlayParticlesIfNotPlaying();
    else
      sparks->StopParticles();
    const engine::Vec2 head = tail + up * rayLength;
    sparks->transform().SetPosition({head.x, head.y, sparks->transform().position().z});
  }
  if (spriteRenderer) spriteRenderer->size.y = rayLength;

  rayLength = std::clamp(rayLength + engine::Time::fixedDeltaTime() * speed_, 0.0f, targetLength_);
  // A bolt cut short counts as full length, so it starts to move and its tail closes in on the
  // obstacle.
  if (rayLength >= targetLength_ && rigidbody) rigidbody->SetVelocity(up * speed_);
}

void BlasterProjectile::Finish(engine::Collider2D* obstacle) {
  finished_ = true;
  if (ParticleSystemDetacher* sparks = endParticles.get()) {
    sparks->StopParticles();
    sparks->DetachParticles();
  }
  // Covers an obstacle no ray has met, such as one over the muzzle on the first step, when the
  // length is 0 and no ray is cast.
  if (obstacle) Burn(*obstacle);
  if (rigidbody) rigidbody->SetVelocity({0, 0});
  engine::Destroy(&gameObject());
}

}  // namespace game
