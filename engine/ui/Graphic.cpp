/*
 * Turns UI components into draw-list calls and tells the layout code how big they want to be. Each
 * Draw takes a rect in the element's own space, a map to the screen and a group alpha. It works
 * out its shape in own-space units, then sends the corners through ScreenQuad, while borders,
 * tiles and font sizes are scaled to pixels by VerticalScale. Text keeps its last best-fit size
 * and last measurement in mutable members, so its const methods write to the object.
 */
#include "engine/ui/Graphic.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/render/Text.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {

// Screen pixels per canvas unit along the element's vertical axis.
float VerticalScale(const Affine2D& m) {
  float s = m.ay.Magnitude();
  // A map that flattens the vertical axis would give a scale of about zero, so 1 stands in for it.
  return s > 1e-6f ? s : 1.0f;
}

UvRect ToUv(const UiRect& r) { return {r.x, r.y, r.xMax(), r.yMax()}; }

}  // namespace

Quad ScreenQuad(const UiRect& r, const Affine2D& m) {
  // Each corner is mapped on its own, so rotation and shear survive. The order runs around the
  // rect from (xMin, yMin) by way of (xMax, yMin).
  return Quad{{m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMax(), r.yMin()}), m.Apply({r.xMax(), r.yMax()}),
               m.Apply({r.xMin(), r.yMax()})}};
}

// ------------------------------------------------------------------ Graphic

RectTransform& Graphic::rectTransform() { return EnsureRectTransform(gameObject()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(true); }

// Only the alpha is clamped to 0..1; the colour channels are passed on as multiplied.
Color Graphic::DrawColor(float groupAlpha) const {
  return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b,
          Mathf::Clamp01(color.a * stateTint.a * groupAlpha)};
}

// ------------------------------------------------------------------ Image

Vec2 Image::nativeSize() const {
  const SpriteRef& s = activeSprite();
  // A zero size means "unknown", and SetNativeSize, DrawRect and the tiled case of Draw all test
  // for it.
  if (!s) return {0, 0};
  const SpriteInfo* info = Sprites::Info(s.name());
  if (!info) return {0, 0};
  return {static_cast<float>(info->width), static_cast<float>(info->height)};
}

void Image::SetNativeSize() {
  Vec2 n = nativeSize();
  if (n.x <= 0 || n.y <= 0) return;
  RectTransform& rt = rectTransform();
  // The anchors are brought together first, because a size delta is the whole size only when the
  // anchors do not stretch.
  rt.SetAnchorMax(rt.anchorMin());
  rt.SetSizeDelta(n);
}

Vec2 Image::minSize() const {
  if (type != Type::Sliced && type != Type::Tiled) return {0, 0};
  const SpriteRef& s = activeSprite();
  const SpriteInfo* info = s ? Sprites::Info(s.name()) : nullptr;
  if (!info) return {0, 0};
  // A multiplier of zero or less counts as 1, as in Draw. Borders of 12 and 12 with a multiplier
  // of 2 need 12 units.
  float m = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
  return {(info->border.left + info->border.right) / m, (info->border.bottom + info->border.top) / m};
}

Vec2 Image::preferredSize() const {
  // Sliced and tiled pictures adapt to the rect, so they ask for no more than their borders.
  if (type == Type::Sliced || type == Type::Tiled) return minSize();
  return nativeSize();
}

// Cuts the rect and the picture by the same fraction, so the picture is uncovered rather than
// squeezed. A vertical fill of 0.25 from the top, in a rect at y 0 with height 100, gives y 75 and
// height 25, with uv y 0.75 and height 0.25.
Image::FillPart Image::LinearFill(const UiRect& r, FillMethod method, int origin, float amount) {
  float a = Mathf::Clamp01(amount);
  FillPart p;
  if (method == FillMethod::Vertical) {
    bool top = origin == 1;
    p.rect = {r.x, top ? r.y + r.height * (1 - a) : r.y, r.width, r.height * a};
    p.uv = {0, top ? 1 - a : 0, 1, a};
  } else {
    bool right = origin == 1;
    p.rect = {right ? r.x + r.width * (1 - a) : r.x, r.y, r.width * a, r.height};
    p.uv = {right ? 1 - a : 0, 0, a, 1};
  }
  return p;
}

// Builds the centre, the starting edge point, the corners passed and the final edge point. From
// the top, clockwise, amount 0.25 sweeps 90 degrees and gives the centre, top middle, top-right
// corner and right middle.
std::vector<Vec2> Image::RadialFill(const UiRect& r, int origin, float amount, bool clockwise) {
  float a = Mathf::Clamp01(amount);
  if (a <= 0) return {};
  static constexpr float kStart[] = {-90, 0, 90, 180};  // bottom, right, top, left
  float start = kStart[std::clamp(origin, 0, 3)];
  float sweep = 360.0f * a;
  float dir = clockwise ? -1.0f : 1.0f;
  Vec2 c = r.center();
  Vec2 half = r.size() * 0.5f;
  // A point on the edge of the square [-1, 1]² in direction `deg`, mapped onto the rect.
  auto edge = [&](float deg) {
    float rad = deg * kDeg2Rad;
    Vec2 d{std::cos(rad), std::sin(rad)};
    // Stretches the direction until its larger component is 1, which lands on the square's edge.
    // That component of a unit vector is at least about 0.7, so the division is sound.
    float t = 1.0f / std::max(std::fabs(d.x), std::fabs(d.y));
    return Vec2{c.x + d.x * t * half.x, c.y + d.y * t * half.y};
  };
  std::vector<Vec2> poly{c, edge(start)};
  std::vector<float> corners;
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    // Degrees travelled from the start to this corner. fmod keeps the sign of its input, and
    // adding 720 keeps that positive, as the product can go down to -405.
    float progress = std::fmod((corner - start) * dir + 720.0f, 360.0f);
    // A corner right at the end of the sweep is dropped, since the last edge point lands there
    // anyway: amount 0.125 sweeps exactly 45 degrees.
    if (progress > 1e-4f && progress < sweep - 1e-4f) corners.push_back(progress);
  }
  // The loop visits corners by angle, but the outline needs them in the order the sweep meets
  // them.
  std::sort(corners.begin(), corners.end());
  for (float p : corners) {
    // Exactly the corner (no rounding through the angle).
    float deg = start + dir * p;
    float rad = deg * kDeg2Rad;
    poly.push_back({c.x + (std::cos(rad) > 0 ? half.x : -half.x), c.y + (std::sin(rad) > 0 ? half.y : -half.y)});
  }
  poly.push_back(edge(start + dir * sweep));
  return poly;
}

UiRect Image::DrawRect(const UiRect& r) const {
  if (!preserveAspect || (type != Type::Simple && type != Type::Filled)) return r;
  Vec2 n = nativeSize();
  if (n.x <= 0 || n.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  const RectTransform* rt = GetComponent<RectTransform>();
  Vec2 pivot = rt ? rt->pivot() : Vec2{0.5f, 0.5f};
  float spriteRatio = n.x / n.y, rectRatio = r.width / r.height;
  UiRect out = r;
  // A sprite wider in shape than the rect keeps the full width and loses height: 200x100 in a
  // 100x100 rect becomes 100x50, and a pivot y of 0.5 moves it up by 25.
  if (spriteRatio > rectRatio) {
    out.height = r.width / spriteRatio;
    out.y += (r.height - out.height) * pivot.y;
  } else {
    out.width = r.height * spriteRatio;
    out.x += (r.width - out.width) * pivot.x;
  }
  return out;
}

void Image::Draw(DrawList& list, const UiDrawEntry& at) const {
  ImageStyle style;
  style.color = DrawColor(at.alpha);
  const SpriteRef& s = activeSprite();
  ImageRef ref = s ? ImageRef::Sprite(s.name()) : ImageRef{};
  float scale = VerticalScale(at.toScreen);
  float ppu = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
  switch (type) {
    case Type::Simple:
      list.Image(ref, ScreenQuad(DrawRect(at.rect), at.toScreen), style);
      return;
    case Type::Sliced:
      if (ref.empty())
        list.Image(ref, ScreenQuad(at.rect, at.toScreen), style);
      else
        list.Sliced(ref, ScreenQuad(at.rect, at.toScreen), style, Border{-1, -1, -1, -1}, scale / ppu, fillCenter);
      return;
    case Type::Tiled: {
      Vec2 n = nativeSize();
      // Without a picture or a tile size there is nothing to repeat, so one quad covers the rect.
      if (ref.empty() || n.x <= 0 || n.y <= 0)
        list.Image(ref, ScreenQuad(at.rect, at.toScreen), style);
      else
        list.Tiled(ref, ScreenQuad(at.rect, at.toScreen), n * (scale / ppu), style);
      return;
    }
    case Type::Filled: {
      if (fillAmount <= 0) return;
      UiRect r = DrawRect(at.rect);
      if (fillMethod != FillMethod::Radial360) {
        FillPart part = LinearFill(r, fillMethod, fillOrigin, fillAmount);
        style.uv = ToUv(part.uv);
        list.Image(ref, ScreenQuad(part.rect, at.toScreen), style);
        return;
      }
      std::vector<Vec2> poly = RadialFill(r, fillOrigin, fillAmount, fillClockwise);
      std::vector<Vertex> verts;
      auto vertex = [&](Vec2 p) {
        // The uv follows from the point's place in the rect, so the pie uncovers the picture
        // without bending it. A flat rect gets 0 instead of a division by zero.
        Vec2 uv{r.width > 0 ? (p.x - r.x) / r.width : 0, r.height > 0 ? (p.y - r.y) / r.height : 0};
        return Vertex{at.toScreen.Apply(p), style.color, uv};
      };
      // Fans triangles out from the centre, two fewer than there are points. Writing i + 1 <
      // size() also copes with an empty polygon, where size() - 1 would wrap around.
      for (std::size_t i = 1; i + 1 < poly.size(); ++i) {
        verts.push_back(vertex(poly[0]));
        verts.push_back(vertex(poly[i]));
        verts.push_back(vertex(poly[i + 1]));
      }
      if (!verts.empty()) list.Geometry(ref, std::move(verts));
      return;
    }
  }
}

// ------------------------------------------------------------------ RawImage

void RawImage::SetNativeSize() {
  Vec2 n = preferredSize();
  // The size comes from the texture alone, so a picture given only by file leaves the rect as it
  // is.
  if (n.x <= 0 || n.y <= 0) return;
  RectTransform& rt = rectTransform();
  rt.SetAnchorMax(rt.anchorMin());
  rt.SetSizeDelta(n);
}

Vec2 RawImage::preferredSize() const {
  // Counts only the part shown: a 512-pixel width with a uv width of 0.5 prefers 256.
  if (texture) return {texture->width() * uvRect.width, texture->height() * uvRect.height};
  return {0, 0};
}

void RawImage::Draw(DrawList& list, const UiDrawEntry& at) const {
  ImageStyle style;
  style.color = DrawColor(at.alpha);
  style.uv = ToUv(uvRect);
  ImageRef ref = texture ? ImageRef::Of(texture) : (file.empty() ? ImageRef{} : ImageRef::File(file));
  list.Image(ref, ScreenQuad(at.rect, at.toScreen), style);
}

// ------------------------------------------------------------------ Text

const std::string& Text::fontName() const {
  // Static, because the method returns a reference that must outlive the call.
  static const std::string kLatin = "Latin";
  return font ? font.name() : kLatin;
}

TextStyle Text::StyleFor(float pixelSize, Color drawColor, float screenScale) const {
  TextStyle s;
  s.font = fontName();
  s.size = pixelSize;
  s.color = drawColor;
  Vec2 f = AnchorFraction(alignment);
  s.align = f.x < 0.25f ? HAlign::Left : (f.x > 0.75f ? HAlign::Right : HAlign::Center);
  s.valign = f.y > 0.75f ? VAlign::Top : (f.y < 0.25f ? VAlign::Bottom : VAlign::Middle);
  s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  s.lineSpacing = lineSpacing;
  s.outlineWidth = outlineWidth * screenScale;
  // The outline takes on the text's final alpha, so both fade together.
  s.outlineColor = outlineColor.WithAlpha(outlineColor.a * drawColor.a);
  return s;
}

int Text::SizeFor(Vec2 box) const {
  if (!resizeTextForBestFit) return fontSize;
  int lo = std::min(resizeTextMinSize, resizeTextMaxSize), hi = std::max(resizeTextMinSize, resizeTextMaxSize);
  // The cached answer holds while these inputs match. fitFont_ stores the horizontal overflow
  // mode; the font is compared by fitFontName_.
  if (fitText_ == text && fitBox_ == box && fitFontName_ == fontName() && fitMin_ == lo && fitMax_ == hi &&
      fitFont_ == static_cast<int>(horizontalOverflow))
    return fitSize_;
  bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  auto fits = [&](int size) {
    // Measured at scale 1, in canvas units like the box, with half a unit of slack.
    TextMetrics m = MeasureText(text, StyleFor(static_cast<float>(size), color, 1), wrap ? box.x : 0);
    return m.size.x <= box.x + 0.5f && m.size.y <= box.y + 0.5f;
  };
  // Binary search, relying on smaller sizes fitting whenever a larger one does. With 10 to 40 it
  // tries 25, then 33 if that fits or 17 if not. When nothing fits, the minimum is the answer.
  int best = lo;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    if (fits(mid)) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  fitText_ = text;
  fitBox_ = box;
  fitFontName_ = fontName();
  // The search has moved lo and hi, so the limits are worked out afresh for the cache.
  fitMin_ = std::min(resizeTextMinSize, resizeTextMaxSize);
  fitMax_ = std::max(resizeTextMinSize, resizeTextMaxSize);
  fitFont_ = static_cast<int>(horizontalOverflow);
  fitSize_ = best;
  return best;
}

Vec2 Text::preferredSize() const {
  if (text.empty()) return {0, 0};
  TextStyle style = StyleFor(static_cast<float>(fontSize), color, 1);
  TextMetrics one = MeasureText(text, style, 0);
  float height = one.size.y;
  if (horizontalOverflow == HorizontalWrapMode::Wrap) {
    if (const RectTransform* rt = GetComponent<RectTransform>()) {
      // The wrapped height depends on the current width, so the width must be laid out before this
      // height is asked for. The returned width stays that of the unwrapped text.
      float w = rt->rect().width;
      if (w > 0) height = MeasureText(text, style, w).size.y;
    }
  }
  return {one.size.x, height};
}

Vec2 Text::MeasureCached(const TextStyle& style, float boxWidth) const {
  // The text goes last in the key because it may itself contain the newline used as separator.
  std::string key = style.font + '\n' + std::to_string(style.size) + '\n' + std::to_string(boxWidth) + '\n' +
                    std::to_string(style.lineSpacing) + '\n' + (style.wrap ? "w" : "-") + '\n' + text;
  if (key != measureKey_) {
    measured_ = MeasureText(text, style, boxWidth).size;
    measureKey_ = std::move(key);
  }
  return measured_;
}

void Text::Draw(DrawList& list, const UiDrawEntry& at) const {
  if (text.empty()) return;
  float scale = VerticalScale(at.toScreen);
  Color c = DrawColor(at.alpha);
  int size = SizeFor(at.rect.size());
  // The size is chosen in canvas units and only then scaled to pixels.
  TextStyle style = StyleFor(static_cast<float>(size) * scale, c, scale);
  Quad box = ScreenQuad(at.rect, at.toScreen);
  bool cut = false;
  if (verticalOverflow == VerticalWrapMode::Truncate)
    cut = MeasureCached(style, style.wrap ? box.Width() : 0).y > box.Height() + 0.5f;
  // Clips only when the text is too tall; the same flag guards the pop, so pushes and pops stay
  // paired.
  if (cut) list.PushClip(box.Bounds());
  list.Text(text, box, style);
  if (cut) list.PopClip();
}

}  // namespace engine
