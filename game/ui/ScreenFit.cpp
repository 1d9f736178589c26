/*
 * Fits objects to what the camera or the canvas shows: a sprite is stretched over the camera's
 * view, a UI element is pinned to a point in the world, and a box is shrunk to stay within the
 * canvas. Each works from the sizes at the moment of the call, so it has to be called again when
 * the view, target or canvas changes. When something needed is missing, the object is left as it
 * was.
 */
#include "game/ui/ScreenFit.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

namespace {

engine::Camera* CameraOrMain(const engine::Ref<engine::Camera>& camera) {
  return camera ? camera.get() : engine::Camera::main();
}

}  // namespace

void CameraCover::Fit() {
  engine::Camera* view = CameraOrMain(camera);
  auto* sprite = GetComponent<engine::SpriteRenderer>();
  if (!view || !sprite) return;
  const engine::Vec2 size = sprite->LocalSize();
  // An empty sprite would cause a division by zero below.
  if (size.x <= 0 || size.y <= 0) return;
  const engine::RectF shown = view->WorldRect();
  // The larger ratio covers both sides and keeps the proportions. A 5 by 5 sprite in a 10 by 20
  // view has ratios 2 and 4; scale 4 makes it 20 by 20, with the extra width hanging over the
  // sides.
  const float scale = std::max(shown.w / size.x, shown.h / size.y);
  engine::Transform& t = transform();
  t.SetLocalScale({scale, scale, t.localScale().z});
  const engine::Vec3 at = view->transform().position();
  t.SetPosition({at.x, at.y, t.position().z});
}

void WorldAnchor::Place() {
  engine::Camera* view = CameraOrMain(camera);
  auto* rect = GetComponent<engine::RectTransform>();
  engine::GameObject* parent = transform().parent() ? &transform().parent()->gameObject() : nullptr;
  auto* canvas = parent ? parent->GetComponent<engine::Canvas>() : nullptr;
  // The parent must be the root canvas itself, because the viewport shares are multiplied by that
  // canvas's size to give a position directly inside it.
  if (!view || !target || !rect || !canvas || !canvas->isRootCanvas()) return;
  const engine::Vec2 size = canvas->canvasSize();
  const engine::Vec3 world = target->position() + engine::Vec3{offset.x, offset.y, 0};
  const engine::Vec3 viewport = view->WorldToViewportPoint(world);
  // The anchored position counts from the anchor box's point at the pivot.
  const engine::Vec2 lo = rect->anchorMin(), hi = rect->anchorMax(), pivot = rect->pivot();
  // With anchors 0 and 1 and pivot 0.5 the anchor point is 0.5; a target at viewport x 0.75 on a
  // canvas 1000 wide then lands at 250.
  const engine::Vec2 anchor{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
  rect->SetAnchoredPosition({(viewport.x - anchor.x) * size.x, (viewport.y - anchor.y) * size.y});
  if (canvasUnitsPerWorldUnit > 0 && view->orthographicSize > 0) {
    // The orthographic size is half the view's height: with size 5 and a canvas 1000 high, a world
    // unit takes 100 canvas units, and an element laid out for 50 is scaled by 2.
    const float unit = size.y / (2 * view->orthographicSize);  // canvas units per world unit
    const float scale = unit / canvasUnitsPerWorldUnit;
    transform().SetLocalScale({scale, scale, 1});
  }
}

void KeepInsideCanvas::Fit() {
  auto* rect = GetComponent<engine::RectTransform>();
  engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
  if (canvas) canvas = canvas->rootCanvas();
  if (!canvas) return;
  const engine::UiRect box = rect->rect();
  const engine::Vec2 room = canvas->canvasSize() - engine::Vec2{2 * margin, 2 * margin};
  // Starting from 1 means the box is shrunk but never enlarged. With a canvas 1000 wide and a
  // margin of 50 the room is 900, so a box 1200 wide gets 0.75, unless its height asks for less.
  float scale = 1;
  if (box.width > 0 && room.x > 0) scale = std::min(scale, room.x / box.width);
  if (box.height > 0 && room.y > 0) scale = std::min(scale, room.y / box.height);
  transform().SetLocalScale({scale, scale, 1});
}

}  // namespace game
