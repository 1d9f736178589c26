/*
 * Records drawing calls as commands and puts them in drawing order. Each recording method gets a
 * stamped command from Add and fills in just the fields its type uses, leaving the others at their
 * defaults. Sort then orders the list by the stamps, so the key must be set before the calls it is
 * meant for.
 */
#include "engine/render/Draw.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

RectF Quad::Bounds() const {
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vec2& v : p) {
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// The reference points into the vector, so it is good only until the next command is added.
DrawList::Command& DrawList::Add(Command::Type type) {
  Command& c = commands_.emplace_back();
  c.type = type;
  c.sortKey = sortKey_;
  c.sequence = sequence_++;
  return c;
}

void DrawList::Image(const ImageRef& image, const Quad& dst, const ImageStyle& style) {
  Command& c = Add(Command::Type::Image);
  c.image = image;
  c.quad = dst;
  c.style = style;
}

// The image stays at Kind::None, which stands for plain colour.
void DrawList::FillRect(const Quad& dst, Color color, BlendMode blend) {
  Command& c = Add(Command::Type::Image);
  c.quad = dst;
  c.style.color = color;
  c.style.blend = blend;
}

void DrawList::Sliced(const ImageRef& image, const Quad& dst, const ImageStyle& style, Border border, float borderScale,
                      bool fillCenter) {
  Command& c = Add(Command::Type::Sliced);
  c.image = image;
  c.quad = dst;
  c.style = style;
  c.border = border;
  c.borderScale = borderScale;
  c.fillCenter = fillCenter;
}

void DrawList::Tiled(const ImageRef& image, const Quad& dst, Vec2 tileSize, const ImageStyle& style) {
  Command& c = Add(Command::Type::Tiled);
  c.image = image;
  c.quad = dst;
  c.style = style;
  c.tileSize = tileSize;
}

void DrawList::Filled(const ImageRef& image, const Quad& dst, FillMethod method, float amount, bool fromEnd,
                      const ImageStyle& style) {
  Command& c = Add(Command::Type::Filled);
  c.image = image;
  c.quad = dst;
  c.style = style;
  c.fillMethod = method;
  c.fillAmount = std::clamp(amount, 0.0f, 1.0f);
  c.fillFromEnd = fromEnd;
}

void DrawList::Geometry(const ImageRef& image, std::vector<Vertex> vertices, std::vector<int> indices,
                        BlendMode blend) {
  Command& c = Add(Command::Type::Geometry);
  c.image = image;
  c.style.blend = blend;
  c.vertices = std::move(vertices);
  c.indices = std::move(indices);
}

void DrawList::Text(std::string_view utf8, const Quad& box, const TextStyle& style) {
  Command& c = Add(Command::Type::Text);
  // Copied, because the list is read later, when the caller's view may no longer be valid.
  c.text = std::string(utf8);
  c.quad = box;
  c.textStyle = style;
}

void DrawList::PushClip(RectF rect) {
  // Clips are sorted like pictures, so a push and its pop under different keys could be parted by
  // other commands.
  Command& c = Add(Command::Type::PushClip);
  c.clip = rect;
}

void DrawList::PopClip() { Add(Command::Type::PopClip); }

void DrawList::Sort() {
  // The sequence settles equal keys: keys 5, 0, 5 added in turn come out as 0, then the first 5,
  // then the second.
  std::stable_sort(commands_.begin(), commands_.end(), [](const Command& a, const Command& b) {
    if (a.sortKey != b.sortKey) return a.sortKey < b.sortKey;
    return a.sequence < b.sequence;
  });
}

}  // namespace engine
