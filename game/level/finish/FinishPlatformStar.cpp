/*
 * Reveals one star with a single tween value running from 0 to 2: the first half brightens the
 * shine, the second fades it with the star showing. Awake finds the renderers and turns them off,
 * ShowStar starts the tween, and SetShineValue derives the whole look from the value alone.
 */
#include "game/level/finish/FinishPlatformStar.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/Tween.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace game {

void FinishPlatformStar::Awake() {
  if (!starSpriteRenderer) starSpriteRenderer = GetComponent<engine::SpriteRenderer>();
  if (!starShineSpriteRenderer) {
    // The shine is the star's other sprite renderer: the second one found when the star
    // has one of its own, else the first found.
    const auto all = GetComponentsInChildren<engine::SpriteRenderer>(true);
    const bool ownExists = GetComponent<engine::SpriteRenderer>() != nullptr;
    if (all.size() >= 2 && ownExists)
      starShineSpriteRenderer = all[1];
    else if (!all.empty())
      starShineSpriteRenderer = all[0];
  }
  if (engine::SpriteRenderer* star = starSpriteRenderer.get()) star->SetEnabled(false);
  if (engine::SpriteRenderer* shine = starShineSpriteRenderer.get()) shine->SetEnabled(false);
}

void FinishPlatformStar::ShowStar() {
  if (visible) return;
  // Set before the flash starts, so Visible() is true from the call on, not from the moment the
  // star can be seen.
  visible = true;
  engine::Tween::Value(gameObject(), 0.0f, 2.0f, shineTime, [this](float v) { SetShineValue(v); });
}

void FinishPlatformStar::SetShineValue(float value) {
  // PingPong folds 0 to 2 into a rise and a fall. With shineScale 0.25, value 0.5 gives alpha 0.5
  // and scale 1.125, value 1 gives 1 and 1.25, and value 2 gives 0 and 1.
  const float a = engine::Mathf::PingPong(value, 1.0f);
  const engine::Vec3 scale = engine::Vec3::One() + engine::Vec3::One() * (shineScale * a);
  if (engine::SpriteRenderer* shine = starShineSpriteRenderer.get()) {
    shine->SetEnabled(true);
    shine->SetAlpha(a);
    shine->transform().SetLocalScale(scale);
  }
  // The star turns on just past the peak, near its largest size, and shrinks with the shine to end
  // at scale 1.
  if (value > 1.0f) {
    if (engine::SpriteRenderer* star = starSpriteRenderer.get()) {
      star->SetEnabled(true);
      star->transform().SetLocalScale(scale);
    }
  }
}

}  // namespace game
