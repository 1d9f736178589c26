#pragma once
// Pictures: sprites of the content folder (SVG or PNG) rasterised at the size they are
// drawn, picture files from any path, and render textures.
//
// Sprites. content/sprites/NAME.svg (or .png). Its own width and height (the SVG's width
// and height attributes) are its size in picture pixels. World size = picture pixels /
// pixels per unit; the engine's default is 100 pixels per unit, the density of the
// 1080x1920 reference screen under the game's camera (10.8 x 19.2 units visible), so a
// 128-pixel box is 1.28 units. docs/style.md draws most art at 54 px per unit and the
// obstacles at 128; that is said per content in the descriptions below.
//
// Descriptions, all optional, applied in this order:
//   content/sprites/sprites.json   {"default": {...}, "obstacle_box": {...}, ...}
//   content/sprites/NAME.json      {...} for that sprite alone
// each {...} holding any of
//   "pixelsPerUnit": 54,
//   "pivot": [0.5, 0.5]            from the bottom-left, y up (0..1 of the size), or
//   "pivotTopLeft": [0.5, 0.25]    from the top-left, y down, as docs/style.md lists pivots
//   "border": {"left": 40, "top": 40, "right": 40, "bottom": 40}   9-slice insets, picture px
//
// Rasterising. An SVG is rasterised at the pixel size it is drawn at, rounded up to a step
// of a factor of sqrt(2) of its own size (so a sprite that grows keeps being sharp, and a
// size wobbling by a pixel reuses one picture), never above 4096 pixels a side. Pictures
// are kept in a cache bounded by memory; the least recently used ones go first.
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.hpp"
#include "engine/render/Draw.hpp"

struct SDL_Surface;

namespace engine {

struct SpriteInfo {
  std::string name;
  std::string path;  // the SVG or PNG file
  int width = 0;     // its own size in picture pixels
  int height = 0;
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};  // 0..1 of the size, from the bottom-left
  Border border{};         // 9-slice insets in picture pixels
  bool vector = false;     // an SVG (rasterised at any size)
  // The size in world units at scale 1.
  Vec2 WorldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};

namespace Sprites {
// The description of a content sprite, read once; null (logged once) when there is none or
// it is broken.
const SpriteInfo* Info(std::string_view name);
// Forgets what was read (a content folder change, tests).
void ClearCache();
}  // namespace Sprites

// Pixels in memory: 32-bit RGBA with straight alpha. Owned through shared pointers; a
// backend keeps its own GPU copy while the picture lives.
class Picture {
 public:
  explicit Picture(SDL_Surface* surface);  // takes ownership
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  SDL_Surface* surface() const { return surface_; }
  int width() const;
  int height() const;
  std::size_t bytes() const;
  std::uint64_t id() const { return id_; }
  // Colour (straight alpha, 0..1) of one pixel; (x, y) from the TOP-left, as stored.
  Color PixelAt(int x, int y) const;

 private:
  SDL_Surface* surface_;
  std::uint64_t id_;
};
using PicturePtr = std::shared_ptr<Picture>;

// A picture that cameras draw into or code writes into (video frames).
class RenderTexture {
 public:
  RenderTexture(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  std::string name;
  // Replaces the content with RGBA pixels (4 bytes each, top row first, `pitch` bytes a row).
  void UpdatePixels(const void* rgba, int pitch);
  // Written pixels, or null before the first UpdatePixels (a camera target).
  const PicturePtr& pixels() const { return pixels_; }
  // Counts UpdatePixels calls (backends upload again when it changes).
  std::uint64_t version() const { return version_; }
  std::uint64_t id() const { return id_; }

 private:
  int width_, height_;
  PicturePtr pixels_;
  std::uint64_t version_ = 0;
  std::uint64_t id_;
};

class TextureCache {
 public:
  explicit TextureCache(std::size_t budgetBytes = std::size_t{256} << 20);
  ~TextureCache();

  // The sprite rasterised to cover at least `wantW` × `wantH` pixels (0, 0: its own size),
  // following the steps above. Null when the sprite is missing or broken (logged once).
  PicturePtr Sprite(std::string_view name, float wantW = 0, float wantH = 0);
  // A sprite at exactly this pixel size (SVG) or its own size (PNG).
  PicturePtr SpriteExact(std::string_view name, int width, int height);
  // A picture file from any path (PNG, JPEG, SVG) at its own size. Null (logged once) when
  // it cannot be read.
  PicturePtr File(const std::string& path);
  // The picture an ImageRef stands for, for drawing at `wantW` × `wantH` pixels.
  PicturePtr Resolve(const ImageRef& image, float wantW, float wantH);

  // The pixel size chosen for a sprite of `ownW` × `ownH` drawn at `wantW` × `wantH`.
  static void RasterSize(int ownW, int ownH, float wantW, float wantH, int& outW, int& outH);

  std::size_t bytes() const { return bytes_; }
  std::size_t count() const { return entries_.size(); }
  std::size_t budget() const { return budget_; }
  void SetBudget(std::size_t bytes);
  void Clear();

  // The cache of the running game.
  static TextureCache& Shared();

 private:
  struct Entry {
    std::string key;
    PicturePtr picture;
  };
  PicturePtr Find(const std::string& key);
  void Insert(const std::string& key, PicturePtr p);
  void Trim();

  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::list<Entry> lru_;  // most recent first
  std::unordered_map<std::string, std::list<Entry>::iterator> entries_;
  std::unordered_map<std::string, bool> failed_;  // logged once
};

}  // namespace engine
