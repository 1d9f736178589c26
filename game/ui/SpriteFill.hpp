#pragma once
// A fill bar made of a sprite drawn in sliced or tiled mode: its width shows a share from 0
// to 1 between emptyWidth and fillWidth (world units); its height stays as it is.
//
// Template settings: "emptyWidth", "fillWidth", "fillSpriteRenderer" (path; null: the sprite
// renderer on the same object).
#include "engine/core/Object.hpp"
#include "game/ui/Fillable.hpp"

namespace engine {
class SpriteRenderer;
}

namespace game {

class SpriteFill : public Fillable {
 public:
  // --- settings ---
  float emptyWidth = 0;
  float fillWidth = 1;
  engine::Ref<engine::SpriteRenderer> fillSpriteRenderer;

  float Fill() const override { return fill; }
  // Clamps `value` to 0..1, stores it and sets the sprite's width.
  void SetFill(float value) override;

  // Starts empty.
  void Awake() override;

 private:
  float fill = 0;
};

}  // namespace game
