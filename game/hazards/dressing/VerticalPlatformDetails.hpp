#pragma once
// One decorative detail on a vertical platform (see PlatformDetails.hpp), turned by 90
// degrees, at local x `detailHorizontalOffset`.
//   Template settings: "drawGizmos", "disabledEdgesWidth", "detailSafeSpaceWidth",
//   "detailHorizontalOffset", "platformSize", "detailForShortPlatform", "detailForTallPlatform",
//   "SpritesSet".
#include "game/hazards/dressing/PlatformDetails.hpp"

namespace game {

class VerticalPlatformDetails : public PlatformDetails {
 public:
  float detailHorizontalOffset = 0;

 protected:
  bool AlongHeight() const override { return true; }
  float CrossOffset() const override { return detailHorizontalOffset; }
};

}  // namespace game
