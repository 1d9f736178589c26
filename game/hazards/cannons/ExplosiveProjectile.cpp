/*
 * Tests the shell's collider against the contact filter each physics step and explodes on an
 * overlap.
 */
#include "game/hazards/cannons/ExplosiveProjectile.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/platform/Log.hpp"
#include "game/hazards/cannons/Bomb.hpp"

namespace game {

void ExplosiveProjectile::Awake() {
  CannonProjectile::Awake();
  bomb = GetComponent<Bomb>();
  if (!bomb)
    engine::Log::Warning("ExplosiveProjectile on '" + gameObject().name() + "' has no Bomb: it never goes off");
}

void ExplosiveProjectile::FixedUpdate() {
  // Keeps a shell already marked for removal from exploding again.
  if (!bomb || !collider || gameObject().DestroyRequested()) return;
  // One result slot is enough, as just the count matters.
  if (collider->Overlap(contactFilter, results) > 0) bomb->Explode(true);
}

}  // namespace game
