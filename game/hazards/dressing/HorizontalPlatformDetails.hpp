#pragma once
// One decorative detail on a horizontal platform (see PlatformDetails.hpp), at local height
// `detailVerticalOffset`.
//   Template settings: "drawGizmos", "disabledEdgesWidth", "detailSafeSpaceWidth",
//   "detailVerticalOffset", "platformSize", "detailForShortPlatform", "detailForTallPlatform",
//   "SpritesSet".
#include "game/hazards/dressing/PlatformDetails.hpp"

namespace game {

class HorizontalPlatformDetails : public PlatformDetails {
 public:
  float detailVerticalOffset = 0;

 protected:
  bool AlongHeight() const override { return false; }
  float CrossOffset() const override { return detailVerticalOffset; }
};

}  // namespace game
