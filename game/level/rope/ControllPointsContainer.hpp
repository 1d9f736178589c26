#pragma once
// The corner markers of one obstacle, on the scene object that carries the obstacle's
// collider. The rope router asks it for the corner to bend around when a ray strikes the
// obstacle.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "game/level/rope/PathControllPoint.hpp"

namespace game {

class ControllPointsContainer : public engine::Component {
 public:
  // Collects every PathControllPoint on the object's descendants, inactive ones included,
  // in hierarchy order (depth first). Markers added later are not seen.
  void Awake() override;

  const std::vector<engine::Ref<PathControllPoint>>& ControllPoints() const { return controllPoints; }

  // The marker nearest to `position`; on equal distances the earlier one in ControllPoints()
  // wins. An obstacle without markers is a fault of the level content: it is logged as an
  // error and null comes back (the rope then does not bend there). Markers destroyed since
  // creation are skipped.
  PathControllPoint* FindControllPoint(engine::Vec2 position) const;

  // The Position of the first marker whose x and y both have the other sign than the
  // point's x and y (0 counting as positive), or the point itself when none has.
  engine::Vec2 FindOpositePoint(engine::Vec2 point) const;

 private:
  std::vector<engine::Ref<PathControllPoint>> controllPoints;
};

}  // namespace game
