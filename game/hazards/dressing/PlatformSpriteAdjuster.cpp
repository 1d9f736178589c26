/*
 * Dresses the object's own sprite renderer for the current world, once, in Start.
 */
#include "game/hazards/dressing/PlatformSpriteAdjuster.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/hazards/dressing/Dressing.hpp"

namespace game {

void PlatformSpriteAdjuster::Start() {
  worldID = dressing::WorldIndexOf(currentLevel);
  SR = GetComponent<engine::SpriteRenderer>();
  if (!SR) {
    engine::Log::Warning("PlatformSpriteAdjuster on '" + gameObject().name() +
                         "': the object has no sprite renderer to dress");
    return;
  }
  // The result can be ignored: on a miss Dress logs the warning itself and the template's picture
  // stays.
  dressing::Dress(*SR, SpritesSet, worldID, spriteType, "'" + gameObject().name() + "'");
}

}  // namespace game
