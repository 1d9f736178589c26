#pragma once
// Things a canvas draws: images (sprites, plain colour, 9-sliced, tiled, filled bars and
// pies), raw images (render textures, picture files) and texts. Each also decides whether a
// pointer ray hits it (raycastTarget: its rect).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/Draw.hpp"
#include "engine/ui/UiTypes.hpp"

namespace engine {

class Canvas;
class RectTransform;
class RenderTexture;
struct UiDrawEntry;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // Multiplies `color` when drawn; a Button's colour transition sets it.
  Color stateTint = Color::White();

  // Its RectTransform (added when missing).
  RectTransform& rectTransform();
  Canvas* canvas() const;

  // Draws itself at `at` (its rect, its map to the screen, its canvas-group alpha).
  virtual void Draw(DrawList& list, const UiDrawEntry& at) const = 0;
  // The size a layout gives it when it controls child sizes, in canvas units.
  virtual Vec2 minSize() const { return {0, 0}; }
  virtual Vec2 preferredSize() const { return {0, 0}; }
  // Whether a point of its own space hits it (its rect).
  virtual bool Raycast(Vec2 local, const UiRect& rect) const { return rect.Contains(local); }

  // color × stateTint, with the alpha also multiplied by the canvas-group alpha.
  Color DrawColor(float groupAlpha) const;
};

// The corners of a rect of an element's own space on the screen, as the draw list wants them.
Quad ScreenQuad(const UiRect& rect, const Affine2D& toScreen);

class Image : public Graphic {
 public:
  enum class Type : std::uint8_t { Simple, Sliced, Tiled, Filled };
  enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };
  // fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
  // Radial360 0 bottom, 1 right, 2 top, 3 left.
  SpriteRef sprite;          // empty: a plain rectangle of `color`
  SpriteRef overrideSprite;  // drawn instead of `sprite` when set (button sprite swaps)
  Type type = Type::Simple;
  bool preserveAspect = false;  // Simple and Filled: fit the sprite's shape in the rect
  bool fillCenter = true;       // Sliced
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1;               // 0..1
  bool fillClockwise = true;          // Radial360
  float pixelsPerUnitMultiplier = 1;  // Sliced and Tiled: larger makes borders and tiles smaller

  const SpriteRef& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
  // The sprite's own size in canvas units (its picture pixels), or zero without a sprite.
  Vec2 nativeSize() const;
  // Sizes the rect to the sprite's own size.
  void SetNativeSize();

  void Draw(DrawList& list, const UiDrawEntry& at) const override;
  Vec2 minSize() const override;
  Vec2 preferredSize() const override;

  // --- the shape of a filled image, in its own space (also used by tests) ---
  struct FillPart {
    UiRect rect;  // the visible part of the rect
    UiRect uv;    // the part of the picture it shows (0..1, origin bottom-left)
  };
  // Horizontal and Vertical fills: the visible part (empty when the amount is 0).
  static FillPart LinearFill(const UiRect& rect, FillMethod method, int origin, float amount);
  // Radial360: the visible pie as a polygon around the rect's centre (first point the centre,
  // the rest along the edge in sweep order); empty for amount 0. The angle is measured as if
  // the rect were square, so 0.125 from the top reaches a corner whatever its shape.
  static std::vector<Vec2> RadialFill(const UiRect& rect, int origin, float amount, bool clockwise);
  // The rect the picture is drawn in with preserveAspect (fitted, placed by the pivot).
  UiRect DrawRect(const UiRect& rect) const;
};

// A picture that is not a content sprite: a render texture (a camera's picture, a video
// frame) or a picture file at a path (a downloaded ad picture).
class RawImage : public Graphic {
 public:
  std::shared_ptr<RenderTexture> texture;
  std::string file;           // used when there is no texture
  UiRect uvRect{0, 0, 1, 1};  // the part of the picture shown

  // Sizes the rect to the texture's pixel size.
  void SetNativeSize();
  void Draw(DrawList& list, const UiDrawEntry& at) const override;
  Vec2 preferredSize() const override;
};

class Text : public Graphic {
 public:
  enum class HorizontalWrapMode : std::uint8_t { Wrap, Overflow };
  enum class VerticalWrapMode : std::uint8_t { Truncate, Overflow };
  std::string text;
  FontRef font;       // empty: "Latin"
  int fontSize = 14;  // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;  // cut lines below the rect
  bool resizeTextForBestFit = false;                               // the largest size in [min, max] that fits the rect
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  float lineSpacing = 1;
  float outlineWidth = 0;  // canvas units
  Color outlineColor = Color::Black();

  const std::string& fontName() const;
  // The size it is drawn at in a rect of `box` canvas units (best fit, or fontSize).
  int SizeFor(Vec2 box) const;
  // The draw list's style for a size in screen pixels.
  TextStyle StyleFor(float pixelSize, Color drawColor, float screenScale) const;

  void Draw(DrawList& list, const UiDrawEntry& at) const override;
  Vec2 preferredSize() const override;

 private:
  // The last best-fit answer (measuring is not free).
  mutable std::string fitText_;
  mutable Vec2 fitBox_{-1, -1};
  mutable int fitFont_ = -1, fitSize_ = 0, fitMin_ = 0, fitMax_ = 0;
  mutable std::string fitFontName_;
  // The last measure made while drawing (to see whether lines run out of the rect).
  Vec2 MeasureCached(const TextStyle& style, float boxWidth) const;
  mutable std::string measureKey_;
  mutable Vec2 measured_{};
};

}  // namespace engine
