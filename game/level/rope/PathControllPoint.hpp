#pragma once
// A corner marker of an obstacle the rope can bend around. The marker object sits just
// outside the obstacle's collider, at one of its corners, as a child (or deeper descendant)
// of the object carrying the obstacle's ControllPointsContainer; markers of a moving
// obstacle move with it.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"

namespace game {

class PathControllPoint : public engine::Component {
 public:
  // Its own transform, cached at creation.
  engine::Transform* transfrom = nullptr;

  void Awake() override;

  // x and y of the marker's current world position.
  engine::Vec2 Position() const;
};

}  // namespace game
