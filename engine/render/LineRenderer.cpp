/*
 * Turns a line of points into textured, coloured triangles, and offers editing and thinning of the
 * points. Draw brings the points to world space, measures the length along them, and derives
 * width, colour and texture position from it. BuildStrip then converts that strip to screen pixels
 * and adds joins and caps. The result goes to the draw list as one Geometry command without
 * indices, so each three vertices must stay together.
 */
#include "engine/render/LineRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/Camera.hpp"

namespace engine {

namespace {
// Clamping t to 0..1 measures to the nearer end when p lies beyond the segment. A segment of
// almost no length is treated as a point, which avoids dividing by zero.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = ab.SqrMagnitude();
  if (len2 < 1e-12f) return (p - a).Magnitude();
  float t = std::clamp(Vec2::Dot(p - a, ab) / len2, 0.0f, 1.0f);
  return (p - (a + ab * t)).Magnitude();
}
Vec2 Perp(Vec2 d) { return {-d.y, d.x}; }
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
}  // namespace

// Douglas-Peucker thinning: the point farthest from the chord is kept if it exceeds the tolerance,
// and both halves are then examined the same way. For (0,0), (1,0.1), (2,0) the middle point stays
// at tolerance 0.05 and goes at 0.2. Distances ignore z, but kept points retain it, and the two
// ends always stay.
std::vector<Vec3> SimplifyPolyline(std::span<const Vec3> points, float tolerance) {
  const size_t n = points.size();
  if (n < 3) return {points.begin(), points.end()};
  tolerance = std::max(0.0f, tolerance);
  std::vector<char> keep(n, 0);
  keep[0] = keep[n - 1] = 1;
  // An explicit stack: a rope may hold thousands of points.
  std::vector<std::pair<size_t, size_t>> stack{{0, n - 1}};
  while (!stack.empty()) {
    auto [first, last] = stack.back();
    stack.pop_back();
    if (last <= first + 1) continue;
    float worst = -1;
    size_t at = first;
    Vec2 a = points[first].xy(), b = points[last].xy();
    for (size_t i = first + 1; i < last; ++i) {
      float d = SegmentDistance(points[i].xy(), a, b);
      if (d > worst) {
        worst = d;
        at = i;
      }
    }
    if (worst > tolerance) {
      keep[at] = 1;
      stack.push_back({first, at});
      stack.push_back({at, last});
    }
  }
  std::vector<Vec3> out;
  for (size_t i = 0; i < n; ++i)
    if (keep[i]) out.push_back(points[i]);
  return out;
}

// Expects unindexed triples to be read from `out`, which is cleared first and stays empty when
// fewer than two distinct screen points remain. Widths are in world units and become half widths
// in pixels here.
void BuildStrip(std::span<const StripPoint> input, const DrawContext& ctx, int joinVertices, int capVertices,
                std::vector<Vertex>& out) {
  out.clear();
  // Screen points without repeats.
  struct P {
    Vec2 p;
    float hw;
    Color c;
    float u;
  };
  static thread_local std::vector<P> pts;
  pts.clear();
  pts.reserve(input.size());
  for (const StripPoint& s : input) {
    P p{ctx.ToScreen(s.position), std::max(0.0f, s.width) * ctx.pixelsPerUnit * 0.5f, s.color, s.u};
    // Points within a thousandth of a pixel are merged, since a segment without length has no
    // direction. The earlier position stays, while the later width, colour and u win.
    if (!pts.empty() && (p.p - pts.back().p).SqrMagnitude() < 1e-6f) {
      pts.back().hw = p.hw;
      pts.back().c = p.c;
      pts.back().u = p.u;
      continue;
    }
    pts.push_back(p);
  }
  const size_t n = pts.size();
  if (n < 2) return;
  joinVertices = std::clamp(joinVertices, 0, 16);
  capVertices = std::clamp(capVertices, 0, 16);
  out.reserve(n * 6 + n * (joinVertices + 1) * 3 + 2 * capVertices * 3);

  std::vector<Vec2> dir(n - 1), nrm(n - 1);
  for (size_t i = 0; i + 1 < n; ++i) {
    dir[i] = (pts[i + 1].p - pts[i].p).Normalized();
    nrm[i] = Perp(dir[i]);
  }
  // Left and right corners where each segment starts (out) and ends (in).
  struct Ends {
    Vec2 l, r;
  };
  std::vector<Ends> startOf(n - 1), endOf(n - 1);
  auto vtx = [&](Vec2 p, const P& src, float v) { return Vertex{p, src.c, {src.u, v}}; };
  auto fan = [&](const P& c, Vec2 from, Vec2 to, float side, int steps) {
    // Triangles round the point from direction `from` to `to` (unit vectors), on `side`.
    float a0 = std::atan2(from.y, from.x), a1 = std::atan2(to.y, to.x);
    // Brought into -180..180 degrees so the fan takes the short way round: from 170 to -170 the
    // difference of -340 becomes 20.
    float da = a1 - a0;
    while (da > kPi) da -= 2 * kPi;
    while (da < -kPi) da += 2 * kPi;
    // One more triangle than steps, so even zero join vertices fill the gap with a flat bevel.
    int k = steps + 1;
    Vec2 prev = c.p + from * c.hw;
    for (int s = 1; s <= k; ++s) {
      float a = a0 + da * static_cast<float>(s) / static_cast<float>(k);
      Vec2 next = c.p + Vec2{std::cos(a), std::sin(a)} * c.hw;
      out.push_back(vtx(c.p, c, 0.5f));
      out.push_back(vtx(prev, c, side));
      out.push_back(vtx(next, c, side));
      prev = next;
    }
  };

  startOf[0] = {pts[0].p + nrm[0] * pts[0].hw, pts[0].p - nrm[0] * pts[0].hw};
  endOf[n - 2] = {pts[n - 1].p + nrm[n - 2] * pts[n - 1].hw, pts[n - 1].p - nrm[n - 2] * pts[n - 1].hw};
  for (size_t i = 1; i + 1 < n; ++i) {
    const P& c = pts[i];
    Vec2 na = nrm[i - 1], nb = nrm[i];
    // m halves the angle between the two normals, and cosHalf is the cosine of half the turn.
    // Dividing the half width by it gives the distance at which the offset edges meet: 10 pixels
    // at a right angle gives about 14.1.
    Vec2 m = (na + nb).Normalized();
    float cosHalf = Vec2::Dot(m, na);
    // Opposite normals cancel out and leave no usable bisector.
    if (m.SqrMagnitude() < 0.5f) {
      // Turning straight back: cap both sides.
      endOf[i - 1] = {c.p + na * c.hw, c.p - na * c.hw};
      startOf[i] = {c.p + nb * c.hw, c.p - nb * c.hw};
      continue;
    }
    float miter = c.hw / std::max(cosHalf, 0.05f);
    // 0.97 corresponds to a turn of about 28 degrees in all.
    if (cosHalf > 0.97f) {
      // A gentle bend: one shared miter on both sides.
      endOf[i - 1] = startOf[i] = {c.p + m * miter, c.p - m * miter};
      continue;
    }
    // A sharper bend: the inner side meets at the (limited) miter, the outer side is rounded.
    float segA = (pts[i].p - pts[i - 1].p).Magnitude(), segB = (pts[i + 1].p - pts[i].p).Magnitude();
    // Limits the inner corner so that it doesn't run far past a short neighbouring segment. With a
    // half width of 10, a right angle and a shorter segment of 5, the miter of 14.1 is cut to
    // about 11.2.
    float inner = std::min(miter, std::sqrt(c.hw * c.hw + std::min(segA, segB) * std::min(segA, segB)));
    bool left = Cross(dir[i - 1], dir[i]) > 0;  // turning left: the outer side is the right
    if (left) {
      Vec2 in = c.p + m * inner;
      endOf[i - 1] = {in, c.p - na * c.hw};
      startOf[i] = {in, c.p - nb * c.hw};
      // The right side has v 0 and the left v 1, matching the segment quads below, so the picture
      // continues across the join.
      fan(c, -na, -nb, 0.0f, joinVertices);
    } else {
      Vec2 in = c.p - m * inner;
      endOf[i - 1] = {c.p + na * c.hw, in};
      startOf[i] = {c.p + nb * c.hw, in};
      fan(c, na, nb, 1.0f, joinVertices);
    }
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    const P& a = pts[i];
    const P& b = pts[i + 1];
    out.push_back(vtx(startOf[i].l, a, 1));
    out.push_back(vtx(startOf[i].r, a, 0));
    out.push_back(vtx(endOf[i].r, b, 0));
    out.push_back(vtx(startOf[i].l, a, 1));
    out.push_back(vtx(endOf[i].r, b, 0));
    out.push_back(vtx(endOf[i].l, b, 1));
  }
  if (capVertices > 0) {
    // Half discs round each end, turning counter-clockwise from one side to the other.
    auto cap = [&](const P& c, Vec2 from) {
      float a0 = std::atan2(from.y, from.x);
      int k = capVertices + 1;
      Vec2 prev = c.p + from * c.hw;
      for (int s = 1; s <= k; ++s) {
        float a = a0 + kPi * static_cast<float>(s) / static_cast<float>(k);
        Vec2 next = c.p + Vec2{std::cos(a), std::sin(a)} * c.hw;
        out.push_back(vtx(c.p, c, 0.5f));
        out.push_back(vtx(prev, c, 0.5f));
        out.push_back(vtx(next, c, 0.5f));
        prev = next;
      }
    };
    // Turning counter-clockwise from the left normal sweeps behind the start; from the right
    // normal it sweeps ahead of the end. Swapping the signs would fold the caps into the line.
    cap(pts[0], nrm[0]);
    cap(pts[n - 1], -nrm[n - 2]);
  }
  // Texture coordinates along the strip are per vertex; tiling renderers keep each
  // triangle within one repeat of the picture (see LineRenderer::Draw).
}

void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(0, count))); }

// An index out of range reads as a default point without a log entry, whereas SetPosition warns
// and changes nothing.
Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vec3 p) {
  if (index < 0 || index >= positionCount()) {
    Log::Warning("LineRenderer on " + gameObject().name() + ": position " + std::to_string(index) + " is outside its " +
                 std::to_string(positionCount()) + " points; ignored");
    return;
  }
  positions[static_cast<size_t>(index)] = p;
}

void LineRenderer::SetPositions(std::span<const Vec3> points) { positions.assign(points.begin(), points.end()); }

int LineRenderer::GetPositions(std::span<Vec3> out) const {
  size_t n = std::min(out.size(), positions.size());
  std::copy_n(positions.begin(), n, out.begin());
  return static_cast<int>(n);
}

void LineRenderer::Simplify(float tolerance) { positions = SimplifyPolyline(positions, tolerance); }

// Measured in x and y on the stored points, so it leaves out the object's transform and the
// closing segment of a loop.
float LineRenderer::Length() const {
  float len = 0;
  for (size_t i = 1; i < positions.size(); ++i) len += (positions[i].xy() - positions[i - 1].xy()).Magnitude();
  return len;
}

void LineRenderer::Draw(DrawContext& ctx) {
  if (positions.size() < 2) return;
  static thread_local std::vector<StripPoint> strip;
  strip.clear();
  Affine2D m;
  if (!useWorldSpace) m = transform().WorldMatrix2D();
  std::vector<Vec2> world;
  world.reserve(positions.size() + 1);
  for (const Vec3& p : positions) world.push_back(useWorldSpace ? p.xy() : m.Apply(p.xy()));
  // Repeating the first point closes the loop and counts the closing segment in the length. Two
  // points are left open, as closing them would only retrace the line.
  if (loop && positions.size() > 2) world.push_back(world.front());
  float total = 0;
  std::vector<float> along(world.size(), 0);
  for (size_t i = 1; i < world.size(); ++i) along[i] = total += (world[i] - world[i - 1]).Magnitude();
  const bool tile = texture && textureMode == LineTextureMode::Tile && textureTileLength > 0;
  float maxWidth = 0;
  auto add = [&](Vec2 p, float s) {
    float t = total > 0 ? s / total : 0;
    StripPoint sp;
    sp.position = p;
    sp.width = Mathf::LerpUnclamped(startWidth, endWidth, t) * widthMultiplier;
    sp.color = ApplyMaterial(Color::Lerp(startColor, endColor, t));
    sp.u = tile ? s / textureTileLength : t;
    maxWidth = std::max(maxWidth, sp.width);
    strip.push_back(sp);
  };
  for (size_t i = 0; i < world.size(); ++i) {
    if (tile && i > 0) {
      // Cut the line where the picture repeats, so no piece spans two repeats.
      float u0 = along[i - 1] / textureTileLength, u1 = along[i] / textureTileLength;
      // Adds a point at each whole repeat strictly inside the segment. With a tile length of 2, a
      // segment from 3 to 7 along the line has u 1.5 to 3.5 and is cut at f 0.25 and 0.75. The
      // small margin skips a cut that would coincide with the end point.
      for (float k = std::floor(u0) + 1; k < u1 - 1e-4f; k += 1) {
        float f = (k - u0) / (u1 - u0);
        add(Vec2::Lerp(world[i - 1], world[i], f), k * textureTileLength);
      }
    }
    add(world[i], along[i]);
  }
  std::vector<Vertex> verts;
  BuildStrip(strip, ctx, numCornerVertices, numCapVertices, verts);
  if (verts.empty()) return;
  if (tile) {
    for (size_t t = 0; t + 2 < verts.size(); t += 3) {
      // Shifts each triangle by whole repeats so its u starts near 0: 2, 3, 3 becomes 0, 1, 1. The
      // margin makes a rounded 1.99999 count as 2.
      float lo = std::floor(std::min({verts[t].uv.x, verts[t + 1].uv.x, verts[t + 2].uv.x}) + 1e-4f);
      for (size_t k = 0; k < 3; ++k) verts[t + k].uv.x -= lo;
    }
  }
  // Taken before the command is added, so AddGlow gets the index of this line's own command.
  const std::size_t first = ctx.list.size();
  ImageRef image = texture ? ImageRef::Sprite(texture.name()) : ImageRef{};
  ctx.list.Geometry(image, std::move(verts), {}, material.blend());
  float widthPx = std::max(1.0f, maxWidth * ctx.pixelsPerUnit);
  // Sets the wanted picture size in pixels: one repeat, or the whole line when not tiling, by the
  // widest point. It relies on Geometry having just appended its command at the back.
  ctx.list.commands().back().tileSize = {tile ? textureTileLength * ctx.pixelsPerUnit : total * ctx.pixelsPerUnit,
                                         widthPx};
  AddGlow(ctx.list, first);
}

}  // namespace engine
