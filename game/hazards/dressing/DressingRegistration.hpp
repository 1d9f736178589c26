#pragma once

namespace game {

// Makes the per-world dressing known to templates: PlatformSpriteAdjuster,
// PlatformSpriteAdjusterForChildren, LevelBackgroundManager, RandomSprite,
// HorizontalPlatformDetails and VerticalPlatformDetails. Safe to call more than once.
void RegisterDressingComponents();

}  // namespace game
