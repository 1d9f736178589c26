/*
 * Converts between world units and picture pixels for an orthographic camera, and finds the
 * cameras of a world. The picture's size comes from the target texture or else the render system,
 * and through PixelsPerUnit it sets the scale used in both directions. WorldToScreenMatrix and
 * ScreenToWorldPoint are inverses in x and y, so a change to the angle or centre in one must be
 * matched in the other.
 */
#include "engine/render/Camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

int Camera::pixelWidth() const {
  if (targetTexture) return targetTexture->width();
  RenderSystem* r = world().GetSubsystem<RenderSystem>();
  // Without a render system the size falls back to 540 by 960, so the conversions still work with
  // no screen.
  return r ? r->screenWidth() : 540;
}

int Camera::pixelHeight() const {
  if (targetTexture) return targetTexture->height();
  RenderSystem* r = world().GetSubsystem<RenderSystem>();
  return r ? r->screenHeight() : 960;
}

float Camera::aspect() const {
  int h = pixelHeight();
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

float Camera::PixelsPerUnit() const {
  // The floor keeps a zero or negative size from dividing by zero or mirroring the view. A size of
  // 5 on 960 pixels gives 96 pixels per unit.
  float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  return static_cast<float>(pixelHeight()) / (2.0f * size);
}

Affine2D Camera::WorldToScreenMatrix() const {
  const float ppu = PixelsPerUnit();
  const float a = transform().Angle2D() * kDeg2Rad;
  const float c = std::cos(a), s = std::sin(a);
  const Vec3 p = transform().position();
  Affine2D m;
  // The columns turn the world against the camera's angle: at 90 degrees world x points down the
  // screen.
  m.ax = Vec2{c, -s} * ppu;
  m.ay = Vec2{s, c} * ppu;
  // Chosen so that the camera's own position lands on the picture's centre.
  m.origin = Vec2{pixelWidth() * 0.5f, pixelHeight() * 0.5f} - m.ax * p.x - m.ay * p.y;
  return m;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec2 s = WorldToScreenMatrix().Apply(world.xy());
  return {s.x, s.y, world.z - transform().position().z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const float ppu = PixelsPerUnit();
  const float a = transform().Angle2D() * kDeg2Rad;
  const float c = std::cos(a), s = std::sin(a);
  const Vec3 p = transform().position();
  Vec2 d{(screen.x - pixelWidth() * 0.5f) / ppu, (screen.y - pixelHeight() * 0.5f) / ppu};
  // Turn back by the camera's angle.
  Vec2 w{c * d.x - s * d.y, s * d.x + c * d.y};
  return {p.x + w.x, p.y + w.y, p.z + screen.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 s = WorldToScreenPoint(world);
  return {s.x / std::max(1, pixelWidth()), s.y / std::max(1, pixelHeight()), s.z};
}

RectF Camera::WorldRect() const {
  Vec3 p = transform().position();
  float hh = orthographicSize, hw = orthographicHalfWidth();
  return {p.x - hw, p.y - hh, 2 * hw, 2 * hh};
}

std::vector<Camera*> Camera::allCameras() {
  World* w = World::TryCurrent();
  return w ? allCameras(*w) : std::vector<Camera*>{};
}

std::vector<Camera*> Camera::allCameras(const World& world) {
  auto cams = world.FindObjectsOfType<Camera>();
  // Stable, so cameras of equal depth keep the order in which they were found.
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return cams;
}

Camera* Camera::main() {
  World* w = World::TryCurrent();
  if (!w) return nullptr;
  Camera* first = nullptr;
  Camera* tagged = nullptr;
  w->ForEachObjectOfType<Camera>([&](Camera& c) {
    if (!first) first = &c;
    if (c.gameObject().CompareTag("MainCamera")) tagged = &c;
    return !tagged;
  });
  return tagged ? tagged : first;
}

}  // namespace engine
