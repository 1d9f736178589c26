#pragma once
// Something laser beams reach: emitters and blaster beams call OnLaserEnter on what they hit.
//
// Template settings: "OnLaserEnterAction" and "OnLaserExplosionAction": calls made for a plain
// beam and for an exploding one, e.g.
//   "OnLaserEnterAction": [{"target": ".", "component": "RobberStateManager", "method": "OnLaserEnter"}]
//   "OnLaserExplosionAction": [{"target": ".", "component": "LaserEffector", "method": "DestroyOwnObject"}]
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/ui/Button.hpp"

namespace game {

class LaserEffector : public engine::Component {
 public:
  // Listeners added by code, called before the template's calls.
  engine::Event<> onLaserEnter;
  engine::Event<> onLaserExplosion;
  // The settings.
  std::vector<engine::UiCall> OnLaserEnterAction;
  std::vector<engine::UiCall> OnLaserExplosionAction;

  // Raises the explosion calls when `explosion`, otherwise the plain ones.
  void OnLaserEnter(bool explosion);
  // Destroys this object (for binding to the calls above).
  void DestroyOwnObject();
};

}  // namespace game
