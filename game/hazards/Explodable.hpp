#pragma once
// Something that explosions reach: a bomb calls Explode() on everything in its blast, and the
// object's own bindings decide what happens (a robber burns, a crate breaks).
//
// Template setting: "onExplode": calls made on each explosion, e.g.
//   [{"target": ".", "component": "RobberStateManager", "method": "OnExplosion"}]
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/ui/Button.hpp"

namespace game {

class Explodable : public engine::Component {
 public:
  // Listeners added by code, called before the template's calls.
  engine::Event<> onExplode;
  // The "onExplode" setting.
  std::vector<engine::UiCall> onExplodeCalls;

  void Explode();
};

}  // namespace game
