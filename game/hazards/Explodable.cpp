#include "game/hazards/Explodable.hpp"

namespace game {

void Explodable::Explode() {
  onExplode.Invoke();
  const std::vector<engine::UiCall> calls = onExplodeCalls;  // a call may destroy this object
  for (const engine::UiCall& call : calls) call.Invoke();
}

}  // namespace game
