/*
 * Places a sprite in the world and turns it into draw commands. WorldQuad combines the pivot, the
 * flips, LocalSize and the object's transform into four corners; Draw projects these to the screen
 * and appends an image, a sliced or a tiled command. The "ElectricArc" shader takes its own path,
 * which builds a scrolling strip of textured pieces instead and ignores the draw mode's command.
 * Without a known sprite the size is zero and nothing is drawn.
 */
#include "engine/render/SpriteRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

const SpriteInfo* SpriteRenderer::spriteInfo() const { return sprite ? Sprites::Info(sprite.name()) : nullptr; }

float SpriteRenderer::PixelsPerUnit() const {
  // A positive value on the component wins, then the sprite's own, then 100. LocalSize and Draw
  // divide by the result.
  if (pixelsPerUnit > 0) return pixelsPerUnit;
  const SpriteInfo* info = spriteInfo();
  return info ? info->pixelsPerUnit : 100.0f;
}

Vec2 SpriteRenderer::LocalSize() const {
  const SpriteInfo* info = spriteInfo();
  if (!info) return {0, 0};
  if (drawMode != SpriteDrawMode::Simple) return size;
  float ppu = PixelsPerUnit();
  return {info->width / ppu, info->height / ppu};
}

Quad SpriteRenderer::WorldQuad() const {
  const SpriteInfo* info = spriteInfo();
  Vec2 pivot = info ? info->pivot : Vec2{0.5f, 0.5f};
  // A flip mirrors the pivot as well, so the picture turns over around the pivot point and not
  // around its own middle. With pivot.x 0.2 and width 2 the left edge moves from -0.4 to -1.6. The
  // corners keep their order; the picture itself is flipped through the style in Draw.
  if (flipX) pivot.x = 1 - pivot.x;
  if (flipY) pivot.y = 1 - pivot.y;
  Vec2 s = LocalSize();
  float x0 = -pivot.x * s.x, y0 = -pivot.y * s.y;
  Affine2D m = transform().WorldMatrix2D();
  return Quad{{m.Apply({x0, y0}), m.Apply({x0 + s.x, y0}), m.Apply({x0 + s.x, y0 + s.y}), m.Apply({x0, y0 + s.y})}};
}

RectF SpriteRenderer::Bounds() const { return WorldQuad().Bounds(); }

namespace {
// Smooth pseudo-random flicker in 0..1.
float Flicker(float t) {
  // The weights 0.5, 0.3 and 0.2 add up to 1, so the sum stays within -1..1 and the result within
  // 0..1.
  float a = std::sin(t * 1.7f) * 0.5f + std::sin(t * 3.1f + 1.3f) * 0.3f + std::sin(t * 7.3f + 0.4f) * 0.2f;
  return 0.5f + 0.5f * a;
}
}  // namespace

void SpriteRenderer::Draw(DrawContext& ctx) {
  const SpriteInfo* info = spriteInfo();
  if (!info) return;
  Quad w = WorldQuad();
  Quad q{{ctx.ToScreen(w.p[0]), ctx.ToScreen(w.p[1]), ctx.ToScreen(w.p[2]), ctx.ToScreen(w.p[3])}};
  ImageStyle style;
  style.color = ApplyMaterial(color);
  style.flipX = flipX;
  style.flipY = flipY;
  style.blend = material.blend();
  // Tested after the material has been applied, since it may change the alpha, and before anything
  // is added to the list.
  if (style.color.a <= 0) return;
  ImageRef image = ImageRef::Sprite(info->name);
  // Remembers where this sprite's commands begin, for AddGlow at the end.
  const std::size_t first = ctx.list.size();
  Affine2D m = transform().WorldMatrix2D();
  const float sx = m.ax.Magnitude(), sy = m.ay.Magnitude();
  const float ppu = PixelsPerUnit();

  if (material.shader == "ElectricArc") {
    // The arc picture repeats along the arc, scrolls and flickers; "_scale" is the arc's
    // width in world units, "_timeOffset" its phase.
    float speed = material.GetFloat("_Speed", 1);
    float t = (ctx.time + material.GetFloat("_timeOffset", 0)) * speed;
    float widthWorld = material.HasFloat("_scale") ? material.GetFloat("_scale") : LocalSize().x * sx;
    // One picture's length along the arc follows the height scale, so a thicker arc has longer
    // pieces. The lower limits keep the division below away from zero.
    float tileWorld = std::max(1e-3f, info->width / ppu * std::max(sy, 1e-3f));
    // The upper limit also bounds the work: at most 201 pieces are built, however long the arc is.
    float repeats = std::clamp(widthWorld / tileWorld, 0.05f, 200.0f);
    // The fractional part, at least 0 and below 1 even for negative time, because floor rounds
    // down.
    float offset = t * 2.0f - std::floor(t * 2.0f);
    style.color.a *= 0.55f + 0.45f * Flicker(t * 9.0f);
    bool mirrored = static_cast<long long>(std::floor(t * 14.0f)) % 2 != 0;
    std::vector<Vertex> v;
    std::vector<int> idx;
    // Pieces [x0, x1] in units of one picture along the arc, shifted by the scroll offset.
    for (float start = -offset; start < repeats; start += 1.0f) {
      // Cuts the piece to the strip and keeps the matching part of the picture. With offset 0.25
      // and repeats 1.5 the first piece covers 0..0.75 with u 0.25..1, the second 0.75..1.5 with u
      // 0..0.75. As u stays within 0..1, the texture need not repeat.
      float a = std::max(0.0f, start), b = std::min(repeats, start + 1.0f);
      if (b <= a) continue;
      float u0 = a - start, u1 = b - start;
      float va = mirrored ? 1.0f : 0.0f, vb = mirrored ? 0.0f : 1.0f;
      int base = static_cast<int>(v.size());
      v.push_back({q.Along(a / repeats, 0), Color::White(), {u0, va}});
      v.push_back({q.Along(b / repeats, 0), Color::White(), {u1, va}});
      v.push_back({q.Along(b / repeats, 1), Color::White(), {u1, vb}});
      v.push_back({q.Along(a / repeats, 1), Color::White(), {u0, vb}});
      idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    for (auto& vx : v) vx.color = style.color;
    ctx.list.Geometry(image, std::move(v), std::move(idx), BlendMode::Additive);
    ctx.list.commands().back().tileSize = {q.Width() / repeats, q.Height()};
    AddGlow(ctx.list, first);
    return;
  }

  switch (drawMode) {
    case SpriteDrawMode::Simple:
      ctx.list.Image(image, q, style);
      break;
    case SpriteDrawMode::Sliced:
      // The border scale converts picture pixels to screen pixels: 50 screen pixels per unit,
      // scale 2 and 100 picture pixels per unit give 50 * 2 / 100 = 1. Using the smaller axis
      // scale keeps borders equally thick on an unevenly scaled sprite.
      ctx.list.Sliced(image, q, style, Border{-1, -1, -1, -1}, ctx.pixelsPerUnit * std::min(sx, sy) / ppu, true);
      break;
    case SpriteDrawMode::Tiled:
      ctx.list.Tiled(image, q,
                     {info->width / ppu * sx * ctx.pixelsPerUnit, info->height / ppu * sy * ctx.pixelsPerUnit}, style);
      break;
  }
  AddGlow(ctx.list, first);
}

}  // namespace engine
