/*
 * Flattens the markers below this object into one list at Awake; both lookups scan that list from
 * the front and read each marker's position at call time, so a moving obstacle gives current
 * corners. Before Awake the list is empty.
 */
#include "game/level/rope/ControllPointsContainer.hpp"

#include <limits>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/platform/Log.hpp"

namespace game {

namespace {

void CollectMarkers(const engine::Transform& parent, std::vector<engine::Ref<PathControllPoint>>& out) {
  for (engine::Transform* child : parent.children()) {
    // A child's own markers go in before those of its descendants, which gives the order that
    // decides ties.
    for (PathControllPoint* marker : child->gameObject().GetComponents<PathControllPoint>()) out.emplace_back(marker);
    CollectMarkers(*child, out);
  }
}

}  // namespace

void ControllPointsContainer::Awake() {
  // Clearing first keeps a repeated Awake from listing markers twice.
  controllPoints.clear();
  CollectMarkers(transform(), controllPoints);
}

PathControllPoint* ControllPointsContainer::FindControllPoint(engine::Vec2 position) const {
  PathControllPoint* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::infinity();
  for (const auto& ref : controllPoints) {
    PathControllPoint* marker = ref.get();
    if (!marker) continue;
    const float distance = engine::Vec2::Distance(marker->Position(), position);
    if (distance < nearestDistance) {
      nearest = marker;
      nearestDistance = distance;
    }
  }
  if (!nearest)
    engine::Log::Error("ControllPointsContainer on '" + gameObject().name() +
                       "' has no corner markers (PathControllPoint children); the rope cannot bend around it");
  return nearest;
}

engine::Vec2 ControllPointsContainer::FindOpositePoint(engine::Vec2 point) const {
  // Signs are taken from the raw world coordinates: for the point (2, -1) a marker at (-3, 4)
  // matches, one at (-3, -4) does not.
  const float signX = engine::Mathf::Sign(point.x);
  const float signY = engine::Mathf::Sign(point.y);
  for (const auto& ref : controllPoints) {
    const PathControllPoint* marker = ref.get();
    if (!marker) continue;
    const engine::Vec2 p = marker->Position();
    if (engine::Mathf::Sign(p.x) != signX && engine::Mathf::Sign(p.y) != signY) return p;
  }
  return point;
}

}  // namespace game
