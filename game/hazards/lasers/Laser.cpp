/*
 * Measures the beam with a thin ray, stretches the sprite over that length, then sweeps a circle
 * as wide as the beam over the same length to find robbers. Both casts use raycastMask, so a
 * robber on a layer outside it neither stops the beam nor burns.
 */
#include "game/hazards/lasers/Laser.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/level/robbers/RobberStateManager.hpp"

namespace game {

using engine::Vec2;

void Laser::FixedUpdate() {
  engine::Transform* origin = laserOrigin.get();
  if (!origin) return;
  const Vec2 start = origin->position().xy();
  const Vec2 up = origin->up().xy().Normalized();

  const engine::RaycastHit2D first = engine::Physics2D::Raycast(start, up, engine::Physics2D::kInfinity, raycastMask);
  const Vec2 end = first ? first.point : start + up * kNoHitLength;
  distance = (end - start).Magnitude();

  if (engine::SpriteRenderer* beam = beamSprite.get()) {
    // From start (0, 2) to end (0, 7) the distance is 5 and the middle (0, 4.5).
    const Vec2 middle = start + up * (distance / 2);
    beam->transform().SetPosition({middle.x, middle.y, beam->transform().position().z});
    beam->size = {laserWidth, distance};
  }

  // The sweep ends at the measured length, so robbers well behind the collider that stopped the
  // beam are spared.
  const int count = engine::Physics2D::CircleCast(start, laserWidth * 0.5f, up, distance, hits, raycastMask);
  for (int i = 0; i < count; ++i) {
    engine::Collider2D* collider = hits[static_cast<std::size_t>(i)].collider;
    if (!collider) continue;
    if (auto* robber = collider->GetComponent<RobberStateManager>()) robber->onDead(DeathCause::FIRE, Vec2{0, 0}, true);
  }
}

}  // namespace game
