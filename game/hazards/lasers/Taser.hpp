#pragma once
// An electric taser. It kills by its tag ("ELECTRIC_SHOCK") through the robber's own contact
// handling; this component throws sparks where a robber touches it.
//
// Template settings:
//   "HitPartciles": the template of the hit sparks (a particle system), made at the first
//                   contact point and removed after its particle system's duration
//   "robberLayer":  layer names of the robbers
#include "engine/core/Component.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Resources.hpp"

namespace game {

class Taser : public engine::Component {
 public:
  engine::TemplateRef HitPartciles;
  engine::LayerMask robberLayer;

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace game
