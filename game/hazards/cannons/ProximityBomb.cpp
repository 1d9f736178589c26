/*
 * Passes a trigger contact on to the Bomb of the same object if the layer matches.
 */
#include "game/hazards/cannons/ProximityBomb.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/platform/Log.hpp"
#include "game/hazards/cannons/Bomb.hpp"

namespace game {

void ProximityBomb::Awake() {
  bomb = GetComponent<Bomb>();
  if (!bomb) engine::Log::Warning("ProximityBomb on '" + gameObject().name() + "' has no Bomb: it never goes off");
}

void ProximityBomb::OnTriggerEnter2D(engine::Collider2D& other) {
  // Without a Bomb the mine stays inert; Awake has already logged that.
  if (!bomb || !triggerMask.Contains(other.gameObject().layer())) return;
  bomb->Explode(true);
}

}  // namespace game
