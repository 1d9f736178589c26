#pragma once
// One star of the finish platform. Hidden at first; ShowStar flashes its shine (rising and
// falling over shineTime seconds, growing by shineScale at the peak) and pops the star in at
// the peak of the flash.
//
// Level template settings: "starSpriteRenderer", "starShineSpriteRenderer" (paths; null: the
// star's own sprite renderer and the shine one among its children), "shineTime" (seconds),
// "shineScale" (default 0.25).
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class SpriteRenderer;
}

namespace game {

class FinishPlatformStar : public engine::Component {
 public:
  // --- settings ---
  engine::Ref<engine::SpriteRenderer> starSpriteRenderer;
  engine::Ref<engine::SpriteRenderer> starShineSpriteRenderer;
  float shineTime = 0.5f;
  float shineScale = 0.25f;

  bool Visible() const { return visible; }

  // Fills unset renderers and hides both.
  void Awake() override;
  // Starts the flash once; later calls do nothing.
  void ShowStar();
  // The flash at `value` (0 to 2).
  void SetShineValue(float value);

 private:
  bool visible = false;
};

}  // namespace game
