/*
 * Turns a share into a sprite width by linear interpolation: with emptyWidth 1 and fillWidth 5, a
 * fill of 0.25 gives 2.
 */
#include "game/ui/SpriteFill.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace game {

void SpriteFill::Awake() {
  if (!fillSpriteRenderer) fillSpriteRenderer = GetComponent<engine::SpriteRenderer>();
  SetFill(0);
}

void SpriteFill::SetFill(float value) {
  fill = engine::Mathf::Clamp01(value);
  if (engine::SpriteRenderer* sprite = fillSpriteRenderer.get())
    sprite->size.x = emptyWidth + (fillWidth - emptyWidth) * fill;
}

}  // namespace game
