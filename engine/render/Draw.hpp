#pragma once
// The draw list: what the world renderers and the UI hand to the screen each frame.
//
// Coordinates are SCREEN PIXELS with the origin at the BOTTOM-LEFT corner and y going up,
// the same space as Input::PointerPosition() and Camera::WorldToScreenPoint. (The backend
// flips to SDL's top-left space when it draws.) Picture coordinates (UV) likewise run from
// (0, 0) at the picture's bottom-left to (1, 1) at its top-right.
//
// Commands are drawn in order of their sort key (SetSortKey; larger is drawn later) and,
// for equal keys, in the order they were added. The world is drawn from its own list first;
// every overlay list (the UI) is drawn after it, so UI always covers the world.
//
//   engine::DrawList& dl = ...;              // given to a RenderSystem overlay
//   dl.SetSortKey(canvasSortingOrder);
//   dl.Sliced(engine::ImageRef::Sprite("panel"), engine::Quad::FromRect({20, 20, 500, 300}));
//   dl.Text("Level 3", engine::Quad::FromRect({20, 250, 500, 60}), {.font = "LatinBold", .size = 48});
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class RenderTexture;

// An axis-aligned rectangle: (x, y) is its bottom-left corner.
struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr float xMax() const { return x + w; }
  constexpr float yMax() const { return y + h; }
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  constexpr bool operator==(const RectF&) const = default;
};

// Four corners of a (possibly rotated or skewed) parallelogram: bottom-left, bottom-right,
// top-right, top-left of the picture drawn into it.
struct Quad {
  std::array<Vec2, 4> p{};
  static constexpr Quad FromRect(RectF r) {
    return Quad{{Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x + r.w, r.y + r.h}, Vec2{r.x, r.y + r.h}}};
  }
  Vec2 Along(float u, float v) const { return p[0] + (p[1] - p[0]) * u + (p[3] - p[0]) * v; }
  float Width() const { return (p[1] - p[0]).Magnitude(); }
  float Height() const { return (p[3] - p[0]).Magnitude(); }
  RectF Bounds() const;
};

enum class BlendMode : std::uint8_t { Alpha, Additive, Multiply };

// What a command draws: a sprite of the content folder (rasterised at the size it is drawn,
// so it stays sharp), a PNG/JPEG/SVG file at any path (downloaded ad pictures), or a render
// texture (a camera's picture, a video frame). None draws plain colour.
struct ImageRef {
  enum class Kind : std::uint8_t { None, Sprite, File, Texture };
  Kind kind = Kind::None;
  std::string name;                        // sprite name or file path
  std::shared_ptr<RenderTexture> texture;  // Kind::Texture

  static ImageRef Sprite(std::string spriteName) { return {Kind::Sprite, std::move(spriteName), nullptr}; }
  static ImageRef File(std::string path) { return {Kind::File, std::move(path), nullptr}; }
  static ImageRef Of(std::shared_ptr<RenderTexture> t) { return {Kind::Texture, {}, std::move(t)}; }
  bool empty() const { return kind == Kind::None || (kind == Kind::Texture ? !texture : name.empty()); }
};

// The part of a picture to use, in UV (0..1, origin bottom-left).
struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  constexpr bool operator==(const UvRect&) const = default;
};

struct ImageStyle {
  Color color = Color::White();  // multiplies the picture (alpha included)
  bool flipX = false;
  bool flipY = false;
  UvRect uv{};
  BlendMode blend = BlendMode::Alpha;
};

// 9-slice borders in PICTURE pixels (of the picture's own size, e.g. the SVG's width and
// height), measured inwards from each edge.
struct Border {
  float left = 0, bottom = 0, right = 0, top = 0;
  constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
  constexpr bool operator==(const Border&) const = default;
};

enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };

enum class HAlign : std::uint8_t { Left, Center, Right };
enum class VAlign : std::uint8_t { Top, Middle, Bottom };

struct TextStyle {
  std::string font = "Latin";  // a name of content/fonts.json; glyphs it lacks come from "CJK"
  float size = 32;             // pixel height of the font (em size)
  Color color = Color::White();
  HAlign align = HAlign::Left;
  VAlign valign = VAlign::Top;
  bool wrap = true;          // break lines at spaces (and between CJK characters) to fit the box width
  float lineSpacing = 1.0f;  // multiplies the font's line height
  float outlineWidth = 0;    // pixels; 0 for none
  Color outlineColor = Color::Black();
};

// A vertex of free geometry, in screen pixels.
struct Vertex {
  Vec2 position;
  Color color = Color::White();
  Vec2 uv;
};

class DrawList {
 public:
  struct Command {
    enum class Type : std::uint8_t { Image, Sliced, Tiled, Filled, Geometry, Text, PushClip, PopClip };
    Type type = Type::Image;
    int sortKey = 0;
    std::uint32_t sequence = 0;
    ImageRef image;
    Quad quad;
    ImageStyle style;
    // Sliced: borders in picture pixels (negative left: the sprite's own borders) and the
    // screen pixels one picture pixel of border becomes; fillCenter.
    Border border{-1, -1, -1, -1};
    float borderScale = 1;
    bool fillCenter = true;
    // Tiled: screen size of one tile. Geometry: the pixel size the picture is wanted at
    // (0, 0: its own size).
    Vec2 tileSize{0, 0};
    // Filled.
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    bool fillFromEnd = false;  // Horizontal: from the right; Vertical: from the top; Radial: clockwise
    // Geometry: triangles by index, or consecutive triples without indices.
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    // Text.
    std::string text;
    TextStyle textStyle;
    // PushClip.
    RectF clip;
  };

  // Commands added from here on get this key (larger draws later). 0 at first.
  void SetSortKey(int key) { sortKey_ = key; }
  int sortKey() const { return sortKey_; }

  void Image(const ImageRef& image, const Quad& dst, const ImageStyle& style = {});
  void Image(const ImageRef& image, RectF dst, const ImageStyle& style = {}) {
    Image(image, Quad::FromRect(dst), style);
  }
  // A solid rectangle.
  void FillRect(const Quad& dst, Color color, BlendMode blend = BlendMode::Alpha);
  void FillRect(RectF dst, Color color) { FillRect(Quad::FromRect(dst), color); }
  // A 9-slice picture: corners keep their size, edges stretch along one axis, the middle
  // in both. `border` in picture pixels (leave it default to use the sprite's own borders
  // from its sidecar file); `borderScale`: screen pixels per picture pixel of border.
  void Sliced(const ImageRef& image, const Quad& dst, const ImageStyle& style = {}, Border border = {-1, -1, -1, -1},
              float borderScale = 1, bool fillCenter = true);
  // The picture repeated over the quad in tiles of `tileSize` screen pixels, from the
  // bottom-left corner; the last row and column are cut.
  void Tiled(const ImageRef& image, const Quad& dst, Vec2 tileSize, const ImageStyle& style = {});
  // The picture drawn only up to `amount` (0..1) of the way: horizontally from the left
  // (fromEnd: from the right), vertically from the bottom (fromEnd: from the top), or as a
  // pie from the top going counter-clockwise (fromEnd: clockwise).
  void Filled(const ImageRef& image, const Quad& dst, FillMethod method, float amount, bool fromEnd = false,
              const ImageStyle& style = {});
  // Triangles (three indices each; without indices every three vertices make one).
  void Geometry(const ImageRef& image, std::vector<Vertex> vertices, std::vector<int> indices = {},
                BlendMode blend = BlendMode::Alpha);
  // UTF-8 text laid out in the box (its width and height; a rotated box turns the text).
  void Text(std::string_view utf8, const Quad& box, const TextStyle& style);
  void Text(std::string_view utf8, RectF box, const TextStyle& style) { Text(utf8, Quad::FromRect(box), style); }
  // Following commands (by sort order) are cut to the rectangle, intersected with any
  // enclosing clip, until the matching PopClip. Keep pushes and pops under one sort key.
  void PushClip(RectF rect);
  void PopClip();

  const std::vector<Command>& commands() const { return commands_; }
  std::vector<Command>& commands() { return commands_; }
  // Stable sort by key (done by the renderer before drawing).
  void Sort();
  void Clear() {
    commands_.clear();
    sequence_ = 0;
    sortKey_ = 0;
  }
  bool empty() const { return commands_.empty(); }
  std::size_t size() const { return commands_.size(); }

 private:
  Command& Add(Command::Type type);
  std::vector<Command> commands_;
  int sortKey_ = 0;
  std::uint32_t sequence_ = 0;
};

}  // namespace engine
