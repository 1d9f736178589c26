/*
 * Turns a laser contact into listener events and template calls, with one flag choosing the set.
 */
#include "game/hazards/LaserEffector.hpp"

#include "engine/core/World.hpp"

namespace game {

void LaserEffector::OnLaserEnter(bool explosion) {
  engine::Event<>& event = explosion ? onLaserExplosion : onLaserEnter;
  event.Invoke();
  // Copied because a call such as DestroyOwnObject may destroy this component during the loop.
  const std::vector<engine::UiCall> calls = explosion ? OnLaserExplosionAction : OnLaserEnterAction;
  for (const engine::UiCall& call : calls) call.Invoke();
}

void LaserEffector::DestroyOwnObject() { engine::Destroy(&gameObject()); }

}  // namespace game
