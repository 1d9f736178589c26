/*
 * Works out the world's index once, then hands it with the shared set name and kind to
 * dressing::Dress for every direct child's renderer, passing the child's quoted name along.
 */
#include "game/hazards/dressing/PlatformSpriteAdjusterForChildren.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/hazards/dressing/Dressing.hpp"

namespace game {

void PlatformSpriteAdjusterForChildren::Start() {
  worldID = dressing::WorldIndexOf(currentLevel);
  for (engine::Transform* child : transform().children()) {
    auto* renderer = child->GetComponent<engine::SpriteRenderer>();
    if (renderer) dressing::Dress(*renderer, SpritesSet, worldID, spriteType, "'" + child->gameObject().name() + "'");
  }
}

}  // namespace game
