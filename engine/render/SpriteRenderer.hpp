#pragma once
// A sprite in the world, placed by its object's transform (the x-y projection) around the
// sprite's pivot. At scale 1 a sprite is (its picture pixels / pixels per unit) world units
// big; the art convention is 100 picture pixels per world unit (see Texture.hpp).
//
// Draw modes: Simple draws the picture at its own size times the transform's scale; Sliced
// (9-slice, borders from the sprite's sidecar file) and Tiled (the picture repeated at its
// own size from the bottom-left corner) fill `size` world units instead, times the scale.
#include <string>

#include "engine/core/Registry.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

struct SpriteInfo;

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public Renderer {
 public:
  SpriteRef sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vec2 size{1, 1};          // world units, for Sliced and Tiled
  float pixelsPerUnit = 0;  // 0: the sprite's own (100 unless its sidecar says)

  // The description of the current sprite, or null.
  const SpriteInfo* spriteInfo() const;
  // Picture pixels per world unit in use.
  float PixelsPerUnit() const;
  // The drawn size in world units before the transform's scale: the sprite's own size in
  // Simple mode, `size` otherwise; zero without a sprite.
  Vec2 LocalSize() const;
  // The world-space bounding box of the drawn quad (x, y: bottom-left corner).
  RectF Bounds() const;
  // Shortcut for fades.
  void SetAlpha(float a) { color.a = a; }

  void Draw(DrawContext& ctx) override;
  // The four world corners of the drawn quad (bottom-left, bottom-right, top-right, top-left).
  Quad WorldQuad() const;
};

}  // namespace engine
