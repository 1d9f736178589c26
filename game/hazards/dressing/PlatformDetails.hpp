#pragma once
// What HorizontalPlatformDetails and VerticalPlatformDetails share: before the first frame a
// platform long enough gets one decorative detail (a vent, a plaque, a lamp ...) at a random
// place along its length, the whole detail kept between the margins at the two ends. The
// detail is a child object "Detail" drawn just over the platform (sorting order + 1).
//
// The length is the platform's drawn size along its own axis times its scale, so a turned
// platform measures as long as it is. The detail picture is the one for `platformSize`, taken
// from the picture set `SpritesSet` for the world being played when one is named (kinds
// SCALED_HORIZONTAL_SHORT / _TALL for horizontal platforms, SCALED_VERTICAL_THIN / _THICK for
// vertical ones), else (or when the set has none for the world) `detailForShortPlatform` /
// `detailForTallPlatform`. A detail wider than its window sits in the window's middle.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Resources.hpp"
#include "game/hazards/dressing/PlatformSize.hpp"
#include "game/hazards/dressing/SpriteType.hpp"

namespace engine {
class SpriteRenderer;
}

namespace game {

class ScriptableLevelData;

class PlatformDetails : public engine::Component {
 public:
  // --- settings ---
  bool drawGizmos = true;  // authoring guides; the game draws none
  float disabledEdgesWidth = 0;
  float detailSafeSpaceWidth = 1;
  PlatformSize platformSize = PlatformSize::Short;
  engine::SpriteRef detailForShortPlatform;
  engine::SpriteRef detailForTallPlatform;
  std::string SpritesSet;  // optional: per-world detail pictures
  // The shared record of the level being played; the game's current level when not set.
  ScriptableLevelData* currentLevel = nullptr;

  // --- state ---
  engine::Ref<engine::SpriteRenderer> spriteRenderer;

  // The platform's sprite renderer, fetched on first use.
  engine::SpriteRenderer* GetSpriteRenderer();
  // Creates `numberOfDetails` details, the first in [beginPosition, endPosition] along the
  // platform, each further one in the next window of detailSafeSpaceWidth.
  void PlaceDetails(int numberOfDetails, float beginPosition, float endPosition);
  // A local position for a detail in [begin, end] along the platform.
  engine::Vec2 RandomizeDetailPosition(float beginPosition, float endPosition);
  // The detail picture for platformSize in the world being played.
  engine::SpriteRef GetDetailSprite();
  // How many details fit: floor((length - 2 * disabledEdgesWidth) / detailSafeSpaceWidth).
  int DetailRoom(float length) const;

  void Start() override;

 protected:
  // True along the platform's height (the detail turned by 90 degrees).
  virtual bool AlongHeight() const = 0;
  // The local coordinate of the detail across the platform.
  virtual float CrossOffset() const = 0;

 private:
  float DetailHalfWidth();
};

}  // namespace game
