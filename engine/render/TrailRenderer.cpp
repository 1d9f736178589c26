/*
 * Records where an object has been and draws the path as a strip that narrows and fades with age.
 * LateUpdate drops expired points and then appends the current position; Draw turns what is left
 * into strip points and geometry. Points are kept oldest first, which lets expiry work from the
 * front alone.
 */
#include "engine/render/TrailRenderer.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"

namespace engine {

void TrailRenderer::Clear() { points_.clear(); }

Vec3 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return points_[static_cast<size_t>(index)].position;
}

void TrailRenderer::OnEnable() { hadPoints_ = !points_.empty(); }

void TrailRenderer::Expire(double now) {
  while (!points_.empty() && now - points_.front().born > std::max(0.0f, time)) points_.pop_front();
}

void TrailRenderer::LateUpdate() {
  double now = world().time().time;
  Expire(now);
  if (emitting) {
    Vec2 p = transform().position().xy();
    if (points_.empty() || (p - points_.back().position).Magnitude() >= minVertexDistance) {
      points_.push_back({p, now});
      // Remembers that a trail existed. Without it, autodestruct would destroy an object whose
      // emitting was off from the start.
      hadPoints_ = true;
    }
  }
  if (autodestruct && !emitting && hadPoints_ && points_.empty()) world().Destroy(&gameObject());
}

void TrailRenderer::Draw(DrawContext& ctx) {
  if (points_.empty() || time <= 0) return;
  const double now = world().time().time;
  std::vector<StripPoint> strip;
  strip.reserve(points_.size() + 1);
  auto add = [&](Vec2 p, double born) {
    // With time = 1, a point born 0.25 s ago has t = 0.25, so widths 0.2 to 0 give 0.15.
    float t = std::clamp(static_cast<float>((now - born) / time), 0.0f, 1.0f);  // 0 newest, 1 oldest
    StripPoint s;
    s.position = p;
    s.width = Mathf::LerpUnclamped(startWidth, endWidth, t) * widthMultiplier;
    s.color = ApplyMaterial(Color::Lerp(startColor, endColor, t));
    s.u = 1 - t;
    strip.push_back(s);
  };
  for (const Point& p : points_) add(p.position, p.born);
  // The trail always reaches the object while it emits.
  if (emitting) add(transform().position().xy(), now);
  if (strip.size() < 2) return;
  std::vector<Vertex> verts;
  BuildStrip(strip, ctx, numCornerVertices, numCapVertices, verts);
  if (verts.empty()) return;
  const std::size_t first = ctx.list.size();
  ImageRef image = texture ? ImageRef::Sprite(texture.name()) : ImageRef{};
  ctx.list.Geometry(image, std::move(verts), {}, material.blend());
  // back() is the command Geometry has just appended, so this must follow it directly.
  ctx.list.commands().back().tileSize = {128, std::max(1.0f, startWidth * widthMultiplier * ctx.pixelsPerUnit)};
  AddGlow(ctx.list, first);
}

}  // namespace engine
