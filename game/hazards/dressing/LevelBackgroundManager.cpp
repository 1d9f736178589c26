/*
 * Chooses the background for the current world and scales the object to the main camera's width.
 * All of it happens once, in Awake, so a later change of camera size or picture is not followed
 * here.
 */
#include "game/hazards/dressing/LevelBackgroundManager.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "game/hazards/dressing/Dressing.hpp"

namespace game {

int LevelBackgroundManager::BackgroundIndex(int worldNumber, int count) {
  if (count < 1) return -1;
  // With 3 backgrounds, world 5 gives index 2 and world 0 gives index 0.
  return std::clamp(worldNumber - 1, 0, count - 1);
}

float LevelBackgroundManager::ScaleToView(float halfHeight, float aspect, float widthPixels, float pixelsPerUnit) {
  if (!(widthPixels > 0) || !(pixelsPerUnit > 0)) return 1;
  // Half-height 5 at aspect 0.5 is a view 5 units wide; a picture of 1000 pixels at 100 per unit
  // is 10 wide, so the scale is 0.5.
  return halfHeight * aspect * 2 / (widthPixels / pixelsPerUnit);
}

void LevelBackgroundManager::Awake() {
  backgroundRenderer = GetComponent<engine::SpriteRenderer>();
  if (!backgroundRenderer) {
    engine::Log::Warning("LevelBackgroundManager on '" + gameObject().name() + "': the object has no sprite renderer");
    return;
  }
  const int index =
      BackgroundIndex(dressing::WorldIndexOf(currentLevelData) + 1, static_cast<int>(levelBackgrounds.size()));
  if (index < 0) {
    engine::Log::Warning("LevelBackgroundManager on '" + gameObject().name() +
                         "': no backgrounds are listed; it keeps its template picture");
  } else {
    backgroundRenderer->sprite = levelBackgrounds[static_cast<std::size_t>(index)];
  }
  engine::Camera* view = engine::Camera::main();
  // Read after the sprite is assigned, so the scale fits the new picture. With an empty list it
  // fits the template's picture.
  const engine::SpriteInfo* info = backgroundRenderer->spriteInfo();
  if (!view || !info) return;
  const float scale = ScaleToView(view->orthographicSize, view->aspect(), static_cast<float>(info->width),
                                  backgroundRenderer->PixelsPerUnit());
  transform().SetLocalScale({scale, scale, scale});
}

}  // namespace game
