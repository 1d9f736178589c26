/*
 * Places a decorative child sprite on a platform that is long enough. Start measures the platform,
 * asks DetailRoom whether a detail fits and hands PlaceDetails the window between the end margins.
 * PlaceDetails takes the picture from GetDetailSprite and a spot from RandomizeDetailPosition;
 * AlongHeight and CrossOffset, supplied by the subclass, decide the axis.
 */
#include "game/hazards/dressing/PlatformDetails.hpp"

#include <cmath>
#include <optional>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "game/hazards/dressing/Dressing.hpp"
#include "game/hazards/dressing/PlatformSpritesSet.hpp"

namespace game {

engine::SpriteRenderer* PlatformDetails::GetSpriteRenderer() {
  if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
  return spriteRenderer.get();
}

int PlatformDetails::DetailRoom(float length) const {
  // A zero or negative width means no room, and so no detail; it also keeps the division below
  // valid.
  if (!(detailSafeSpaceWidth > 0)) return 0;
  // Length 5 with margins of 0.5 and a width of 2 gives 2. A platform shorter than its margins
  // gives a negative number, so callers should test for at least 1.
  return static_cast<int>(std::floor((length - 2 * disabledEdgesWidth) / detailSafeSpaceWidth));
}

engine::SpriteRef PlatformDetails::GetDetailSprite() {
  const bool tall = platformSize == PlatformSize::Tall;
  if (!SpritesSet.empty()) {
    const SpriteType type = AlongHeight()
                                ? (tall ? SpriteType::SCALED_VERTICAL_THICK : SpriteType::SCALED_VERTICAL_THIN)
                                : (tall ? SpriteType::SCALED_HORIZONTAL_TALL : SpriteType::SCALED_HORIZONTAL_SHORT);
    if (const PlatformSpritesSet* set = PlatformSpritesSet::Load(SpritesSet)) {
      engine::SpriteRef picture = set->GetSpriteForWorld(dressing::WorldIndexOf(currentLevel), type);
      if (picture) return picture;
    }
  }
  return tall ? detailForTallPlatform : detailForShortPlatform;
}

float PlatformDetails::DetailHalfWidth() {
  const engine::SpriteRef picture = GetDetailSprite();
  const engine::SpriteInfo* info = picture ? engine::Sprites::Info(picture.name()) : nullptr;
  // The picture's width serves vertical platforms too, because the detail is turned 90 degrees
  // there and its width runs along the height.
  return info ? info->WorldSize().x / 2 : 0;
}

engine::Vec2 PlatformDetails::RandomizeDetailPosition(float beginPosition, float endPosition) {
  const float h = DetailHalfWidth();
  dressing::LookRandom random(transform());
  // A window from -2 to 2 and a half width of 0.5 leave -1.5 to 1.5 for the centre. A detail 5
  // wide reverses the range to 0.5 and -0.5, and Range then returns the middle, 0. The generator
  // is made anew on each call, so the same window gives the same spot.
  const float along = random.Range(beginPosition + h, endPosition - h);
  return AlongHeight() ? engine::Vec2{CrossOffset(), along} : engine::Vec2{along, CrossOffset()};
}

void PlatformDetails::PlaceDetails(int numberOfDetails, float beginPosition, float endPosition) {
  engine::SpriteRenderer* platform = GetSpriteRenderer();
  const engine::SpriteRef picture = GetDetailSprite();
  for (int i = 0; i < numberOfDetails; ++i) {
    engine::GameObject* detail = world().CreateObject("Detail", &transform());
    detail->transform().SetLocalScale({1, 1, 1});
    detail->transform().SetLocalEulerAngles({0, 0, AlongHeight() ? 90.0f : 0.0f});
    const engine::Vec2 at = RandomizeDetailPosition(beginPosition, endPosition);
    detail->transform().SetLocalPosition({at.x, at.y, 0});
    auto* renderer = detail->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = picture;
    if (platform) {
      renderer->sortingLayerName = platform->sortingLayerName;
      renderer->sortingOrder = platform->sortingOrder + 1;
    }
    // The next window begins where this one ends: after 0 to 4 with a safe width of 1 comes 4 to
    // 5.
    beginPosition = endPosition;
    endPosition += detailSafeSpaceWidth;
  }
}

void PlatformDetails::Start() {
  engine::SpriteRenderer* platform = GetSpriteRenderer();
  if (!platform) return;
  const engine::Vec2 size = platform->LocalSize();
  const engine::Vec3 scale = transform().lossyScale();
  const float length = AlongHeight() ? size.y * std::abs(scale.y) : size.x * std::abs(scale.x);
  const float e = length / 2;
  // However many would fit, one detail is placed. At scale 1, a length of 5 with margins of 0.5
  // gives the window -2 to 2.
  if (DetailRoom(length) >= 1) PlaceDetails(1, disabledEdgesWidth - e, e - disabledEdgesWidth);
}

}  // namespace game
