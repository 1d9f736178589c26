#pragma once
// Small value types shared by the UI: rectangles, edge insets, text anchors, and the
// x-y maps that take a UI element's own space to screen pixels.
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

// An axis-aligned rectangle: x, y is its lower-left corner (y up).
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr UiRect() = default;
  constexpr UiRect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  static constexpr UiRect MinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + width, y + height}; }
  constexpr Vec2 size() const { return {width, height}; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Inclusive of the lower-left edges, exclusive of the upper-right ones.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
  constexpr bool empty() const { return width <= 0 || height <= 0; }
  // The overlap of two rectangles (empty, with zero size, when they do not meet).
  static UiRect Intersect(const UiRect& a, const UiRect& b) {
    float x0 = std::fmax(a.x, b.x), y0 = std::fmax(a.y, b.y);
    float x1 = std::fmin(a.xMax(), b.xMax()), y1 = std::fmin(a.yMax(), b.yMax());
    if (x1 < x0) x1 = x0;
    if (y1 < y0) y1 = y0;
    return {x0, y0, x1 - x0, y1 - y0};
  }
  bool operator==(const UiRect& o) const {
    auto near = [](float p, float q) { return std::fabs(p - q) < 1e-3f; };
    return near(x, o.x) && near(y, o.y) && near(width, o.width) && near(height, o.height);
  }
};

// One coordinate of a vector by axis: 0 x, 1 y.
inline float& Comp(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
inline float Comp(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Insets from the four edges, in canvas units (layout padding).
struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  constexpr int horizontal() const { return left + right; }
  constexpr int vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;
};

// Where content sits inside a box (layout child alignment, text alignment).
enum class TextAnchor : std::uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
// The anchor as fractions of the box: x 0 left .. 1 right, y 0 bottom .. 1 top.
constexpr Vec2 AnchorFraction(TextAnchor a) {
  int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

// Affine maps of the x-y plane (Affine2D from the core), composed and inverted.
inline Affine2D Compose(const Affine2D& outer, const Affine2D& inner) {
  return {outer.Apply(inner.origin), outer.ApplyVector(inner.ax), outer.ApplyVector(inner.ay)};
}
// The inverse map; the identity for a degenerate (zero-scale) map.
inline Affine2D Inverse(const Affine2D& m) {
  float det = m.ax.x * m.ay.y - m.ay.x * m.ax.y;
  if (std::fabs(det) < 1e-12f) return {};
  Affine2D r;
  r.ax = Vec2{m.ay.y, -m.ax.y} / det;
  r.ay = Vec2{-m.ay.x, m.ax.x} / det;
  r.origin = -(r.ax * m.origin.x + r.ay * m.origin.y);
  return r;
}
// The local x-y map of a transform (its position, rotation and scale in its parent).
inline Affine2D LocalMap(const Transform& t) {
  Vec3 s = t.localScale();
  Quat q = t.localRotation();
  Vec3 ax = q * Vec3{s.x, 0, 0};
  Vec3 ay = q * Vec3{0, s.y, 0};
  Vec3 p = t.localPosition();
  return {{p.x, p.y}, {ax.x, ax.y}, {ay.x, ay.y}};
}

}  // namespace engine
