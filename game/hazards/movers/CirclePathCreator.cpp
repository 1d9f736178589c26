/*
 * Turns an angle range and a radius into points and hands them to the path on the same object as
 * soon as it awakes.
 */
#include "game/hazards/movers/CirclePathCreator.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/platform/Log.hpp"
#include "game/hazards/movers/IPath.hpp"

namespace game {

void CirclePathCreator::Awake() { CreatePath(); }

std::vector<engine::Vec2> CirclePathCreator::ArcPoints() const {
  // Limited here as well as in CreatePath, since ArcPoints can be called by itself and cannot
  // change the field.
  const int steps = resolution < 3 ? 3 : resolution;
  std::vector<engine::Vec2> out;
  out.reserve(static_cast<std::size_t>(steps) + 1);
  for (int k = 0; k <= steps; ++k) {
    // An arc of 360 in 16 steps advances 22.5 degrees a point, and the last point falls on the
    // first again.
    const float a = (startAngle + static_cast<float>(k) * arcAngle / static_cast<float>(steps)) * 0.017453292f;
    out.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return out;
}

void CirclePathCreator::CreatePath() {
  if (resolution < 3) {
    engine::Log::Warning("CirclePathCreator on '" + gameObject().name() + "': a resolution of " +
                         std::to_string(resolution) + " makes no arc; using 3");
    resolution = 3;
  }
  IPath* path = GetComponent<IPath>();
  if (!path) {
    engine::Log::Warning("CirclePathCreator on '" + gameObject().name() + "' has no path on its object to fill");
    return;
  }
  const std::vector<engine::Vec2> points = ArcPoints();
  path->InitializePath(points, flipNormals, NormalCalculation::Circle);
}

}  // namespace game
