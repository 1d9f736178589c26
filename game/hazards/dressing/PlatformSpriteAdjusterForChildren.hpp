#pragma once
// PlatformSpriteAdjuster for a group: before the first frame each direct child that has a
// sprite renderer gets the picture of `spriteType` for the world being played (a row of
// fence posts, a cluster of crates). Children without a renderer are passed over.
//   Template settings: "SpritesSet" (text resource name of the set file), "spriteType".
#include <string>

#include "engine/core/Component.hpp"
#include "game/hazards/dressing/SpriteType.hpp"

namespace game {

class ScriptableLevelData;

class PlatformSpriteAdjusterForChildren : public engine::Component {
 public:
  // --- settings ---
  std::string SpritesSet;
  SpriteType spriteType = SpriteType::DEFAULT;
  // The shared record of the level being played; the game's current level when not set.
  ScriptableLevelData* currentLevel = nullptr;

  // --- state ---
  int worldID = 0;  // world number - 1

  void Start() override;
};

}  // namespace game
