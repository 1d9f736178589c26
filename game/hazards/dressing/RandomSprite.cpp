/*
 * Draws one index from the list's size and writes that sprite to the renderer; without a renderer
 * or sprites it leaves before drawing a number.
 */
#include "game/hazards/dressing/RandomSprite.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/hazards/dressing/Dressing.hpp"

namespace game {

void RandomSprite::Start() {
  auto* renderer = GetComponent<engine::SpriteRenderer>();
  if (!renderer || Sprites.empty()) return;
  dressing::LookRandom random(transform());
  renderer->sprite = Sprites[static_cast<std::size_t>(random.Index(static_cast<int>(Sprites.size())))];
}

}  // namespace game
