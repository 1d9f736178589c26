/*
 * Sorts a hit by its direction from the ball's centre into one of four sides and lets each side be
 * used once, with the taken flags as the only memory between hits.
 */
#include "game/hazards/movers/StickToBall.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/hazards/OneOffEffect.hpp"

namespace game {

using engine::Vec2;

void StickToBall::Awake() {
  for (auto& sr : stickSRs)
    if (engine::SpriteRenderer* picture = sr.get()) picture->SetEnabled(false);
}

bool StickToBall::StickRobberToBall(Vec2 hit) {
  const Vec2 v = (hit - transform().position().xy()).Normalized();
  Side side;
  // Height is tested first, so a diagonal hit at (0.7, 0.7) counts as Top. A unit vector with y
  // within 0.5 has an x of at least 0.87 either way, so the last branch is left for a hit without
  // a direction.
  if (v.y > 0.5f)
    side = Top;
  else if (v.y < -0.5f)
    side = Bottom;
  else if (v.x > 0.5f)
    side = Right;
  else if (v.x < -0.5f)
    side = Left;
  else
    return true;
  if (taken[side]) return true;

  if (static_cast<std::size_t>(side) < stickSRs.size())
    if (engine::SpriteRenderer* picture = stickSRs[side].get()) picture->SetEnabled(true);
  SpawnOneOffEffect(BloodSplatter, engine::Vec3{hit.x, hit.y, 0});
  // The side counts as taken even when it has no picture to show.
  taken[side] = true;
  return false;
}

}  // namespace game
