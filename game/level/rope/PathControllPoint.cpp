#include "game/level/rope/PathControllPoint.hpp"

namespace game {

void PathControllPoint::Awake() { transfrom = &transform(); }

engine::Vec2 PathControllPoint::Position() const {
  // The obstacle's container may ask before this marker was woken (both are woken together
  // when a level template is built), so fall back to the transform itself.
  const engine::Transform& t = transfrom ? *transfrom : transform();
  return t.position().xy();
}

}  // namespace game
