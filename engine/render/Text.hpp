#pragma once
// Text: UTF-8 laid out in lines (explicit '\n' and word wrap in a box width), drawn with
// the fonts of content/fonts.json through SDL_ttf. A glyph the chosen font lacks comes
// from the "CJK" font. Lines break at spaces, and between any two CJK characters.
//
// Rendered text is kept as white pictures (fill, and outline when asked) in a cache bounded
// by entry count, least recently used first out; the colour is applied when the picture is
// drawn, so a fading or recoloured text is not rendered again. Key: font, pixel size,
// text, wrap width, alignment, line spacing and outline width.
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Draw.hpp"
#include "engine/render/Texture.hpp"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// A laid-out text as pictures. The block is `width` × `height` pixels: lines aligned
// horizontally within it. The outline picture is larger by `outline` pixels on each side.
struct TextImage {
  PicturePtr fill;     // null for an empty text
  PicturePtr outline;  // null without outline
  int outlinePx = 0;
  int width = 0;  // the block, without outline
  int height = 0;
  int lines = 0;
};

struct TextMetrics {
  Vec2 size;  // width of the widest line, height of all lines
  int lines = 0;
};

class TextCache {
 public:
  explicit TextCache(std::size_t maxEntries = 512);
  ~TextCache();

  // Lays out and measures without rendering. boxWidth <= 0: no wrapping.
  TextMetrics Measure(std::string_view utf8, const TextStyle& style, float boxWidth);
  // The rendered block for a box `boxWidth` wide (lines are aligned within the box width,
  // or within the widest line when that is wider or there is no box). Cached.
  std::shared_ptr<const TextImage> Render(std::string_view utf8, const TextStyle& style, float boxWidth);

  std::size_t count() const { return entries_.size(); }
  void Clear();
  // Whether the fonts could be opened (false: texts draw nothing, logged once).
  bool Ready();

  static TextCache& Shared();

  // One line of the layout: runs of one font each.
  struct Run {
    std::string text;
    TTF_Font* font = nullptr;
    int width = 0;
  };
  struct Line {
    std::vector<Run> runs;
    int width = 0;
  };
  // Breaks the text into lines (exposed for tests).
  std::vector<Line> Layout(std::string_view utf8, const TextStyle& style, float boxWidth);

 private:
  TTF_Font* Font(const std::string& name, int px);
  TTF_Font* FallbackFont(int px);
  int LineHeight(const TextStyle& style);

  struct Entry {
    std::string key;
    std::shared_ptr<const TextImage> image;
  };
  std::size_t max_;
  std::list<Entry> lru_;
  std::unordered_map<std::string, std::list<Entry>::iterator> entries_;
  std::unordered_map<std::string, TTF_Font*> fonts_;  // "path@px"
  std::unordered_map<std::string, bool> missing_;
  bool initialised_ = false;
  bool ready_ = false;
};

// Measures with the shared cache (UI layout: preferred sizes, best fit).
TextMetrics MeasureText(std::string_view utf8, const TextStyle& style, float boxWidth = 0);

}  // namespace engine
