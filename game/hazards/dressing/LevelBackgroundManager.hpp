#pragma once
// The level's background: at creation it shows the picture of the world being played and
// scales its object so the picture is exactly as wide as the main camera's view. A world
// beyond the list shows the last picture; an empty list leaves the template's picture.
// (The game room's background also carries a CameraCover, which keeps it covering the view
// on windows wider than the 9:16 reference.)
//   Template settings: "levelBackgrounds" (sprite names, one per world).
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Resources.hpp"

namespace engine {
class SpriteRenderer;
}

namespace game {

class ScriptableLevelData;

class LevelBackgroundManager : public engine::Component {
 public:
  // --- settings ---
  std::vector<engine::SpriteRef> levelBackgrounds;
  // The shared record of the level being played; the game's current level when not set.
  ScriptableLevelData* currentLevelData = nullptr;

  // --- state ---
  engine::Ref<engine::SpriteRenderer> backgroundRenderer;

  void Awake() override;

  // Index into a list of `count` backgrounds for world number `worldNumber`: clamped to the
  // list; -1 for an empty list.
  static int BackgroundIndex(int worldNumber, int count);
  // The uniform scale that makes a picture `widthPixels` wide at `pixelsPerUnit` exactly as
  // wide as a view of half-height `halfHeight` and aspect `aspect` (width / height); 1 when
  // the picture has no width.
  static float ScaleToView(float halfHeight, float aspect, float widthPixels, float pixelsPerUnit);
};

}  // namespace game
