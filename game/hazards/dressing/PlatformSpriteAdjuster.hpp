#pragma once
// Gives its object's sprite the picture of the world being played: the picture of
// `spriteType` in the picture set `SpritesSet` (a data file, see PlatformSpritesSet.hpp) at
// the world's index. Done once, before the first frame; a piece whose set has no picture for
// the world keeps its template picture (Dressing.hpp). Walls, platforms and deadly scenery
// carry one, so it also marks a collider as part of the level's build (the switchable laser
// asks for it to choose its sound).
//   Template settings: "SpritesSet" (text resource name of the set file), "spriteType".
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/hazards/dressing/SpriteType.hpp"

namespace engine {
class SpriteRenderer;
}

namespace game {

class ScriptableLevelData;

class PlatformSpriteAdjuster : public engine::Component {
 public:
  // --- settings ---
  std::string SpritesSet;
  SpriteType spriteType = SpriteType::DEFAULT;
  // The shared record of the level being played; the game's current level when not set.
  ScriptableLevelData* currentLevel = nullptr;

  // --- state ---
  int worldID = 0;  // world number - 1
  engine::Ref<engine::SpriteRenderer> SR;

  void Start() override;
};

}  // namespace game
