#pragma once
// Conversions between the game's 2D and 3D points, and to the ground plane (x, z) of the
// navigation mesh used by the graph routers.
#include "engine/core/Math.hpp"

namespace game {

class VectorExtensions {
 public:
  VectorExtensions() = delete;

  static constexpr engine::Vec2 ToVector2(engine::Vec3 v) { return {v.x, v.y}; }
  static constexpr engine::Vec3 ToVector3(engine::Vec2 v) { return {v.x, v.y, 0.0f}; }
  static constexpr engine::Vec2 ToNavmeshVector2(engine::Vec3 v) { return {v.x, v.z}; }
  static constexpr engine::Vec3 ToNavmeshVector3(engine::Vec2 v) { return {v.x, 0.0f, v.y}; }
};

}  // namespace game
