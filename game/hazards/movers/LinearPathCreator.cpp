/*
 * Hands a list of points to the path on the same object when it awakes, first making sure there
 * are at least two.
 */
#include "game/hazards/movers/LinearPathCreator.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/platform/Log.hpp"
#include "game/hazards/movers/IPath.hpp"

namespace game {

void LinearPathCreator::Awake() { CreatePath(); }

void LinearPathCreator::CreatePath() {
  if (points.size() < 2) {
    engine::Log::Warning("LinearPathCreator on '" + gameObject().name() + "': a path needs two points, " +
                         std::to_string(points.size()) + " given; using (0, 0), (1, 1)");
    // Replaces the setting itself, so the field afterwards shows the points the path was really
    // built from.
    points = {{0, 0}, {1, 1}};
  }
  IPath* path = GetComponent<IPath>();
  if (!path) {
    engine::Log::Warning("LinearPathCreator on '" + gameObject().name() + "' has no path on its object to fill");
    return;
  }
  path->InitializePath(points, flipNormals, NormalCalculation::Neighbours);
}

}  // namespace game
