/*
 * Binds the dressing components and their settings to the names templates use. The two platform
 * detail types share most settings, so DetailFields adds those to either builder and each type
 * then adds its own offset. The level records (currentLevel, currentLevelData) are not settings;
 * left null, they stand for the game's current level.
 */
#include "game/hazards/dressing/DressingRegistration.hpp"

#include "engine/core/FieldTraits.hpp"
#include "engine/core/Registry.hpp"
#include "game/hazards/dressing/HorizontalPlatformDetails.hpp"
#include "game/hazards/dressing/LevelBackgroundManager.hpp"
#include "game/hazards/dressing/PlatformSpriteAdjuster.hpp"
#include "game/hazards/dressing/PlatformSpriteAdjusterForChildren.hpp"
#include "game/hazards/dressing/RandomSprite.hpp"
#include "game/hazards/dressing/VerticalPlatformDetails.hpp"

namespace game {
namespace {

// The abstract base PlatformDetails is not registered itself, so its settings are added through
// each concrete type C. A setting added to the base needs a line here to reach both. Returning the
// builder lets the caller chain further fields.
template <class C>
engine::TypeBuilder<C>& DetailFields(engine::TypeBuilder<C>& b) {
  return b.Field("drawGizmos", &C::drawGizmos)
      .Field("disabledEdgesWidth", &C::disabledEdgesWidth)
      .Field("detailSafeSpaceWidth", &C::detailSafeSpaceWidth)
      .Field("platformSize", &C::platformSize)
      .Field("detailForShortPlatform", &C::detailForShortPlatform)
      .Field("detailForTallPlatform", &C::detailForTallPlatform)
      .Field("SpritesSet", &C::SpritesSet);
}

}  // namespace

void RegisterDressingComponents() {
  using engine::Registry::Register;
  Register<PlatformSpriteAdjuster>("PlatformSpriteAdjuster")
      .Field("SpritesSet", &PlatformSpriteAdjuster::SpritesSet)
      .Field("spriteType", &PlatformSpriteAdjuster::spriteType);
  Register<PlatformSpriteAdjusterForChildren>("PlatformSpriteAdjusterForChildren")
      .Field("SpritesSet", &PlatformSpriteAdjusterForChildren::SpritesSet)
      .Field("spriteType", &PlatformSpriteAdjusterForChildren::spriteType);
  Register<LevelBackgroundManager>("LevelBackgroundManager")
      .Field("levelBackgrounds", &LevelBackgroundManager::levelBackgrounds);
  Register<RandomSprite>("RandomSprite").Field("Sprites", &RandomSprite::Sprites);
  // The builder is held in a variable because DetailFields takes it by non-const reference, which
  // cannot bind to a temporary.
  auto horizontal = Register<HorizontalPlatformDetails>("HorizontalPlatformDetails");
  DetailFields(horizontal).Field("detailVerticalOffset", &HorizontalPlatformDetails::detailVerticalOffset);
  auto vertical = Register<VerticalPlatformDetails>("VerticalPlatformDetails");
  DetailFields(vertical).Field("detailHorizontalOffset", &VerticalPlatformDetails::detailHorizontalOffset);
}

}  // namespace game
