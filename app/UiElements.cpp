#include "app/UiElements.hpp"

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/RectTransform.hpp"

namespace app {

namespace {

constexpr std::string_view kCopySuffix = "(Clone)";

bool NameMatches(std::string_view objectName, std::string_view wanted) {
  if (objectName == wanted) return true;
  return objectName.size() == wanted.size() + kCopySuffix.size() && objectName.starts_with(wanted) &&
         objectName.ends_with(kCopySuffix);
}

// The first active match among `candidates`, else the first match (inactive), else null.
const engine::Transform* Pick(const std::vector<const engine::Transform*>& candidates, std::string_view name) {
  const engine::Transform* inactive = nullptr;
  for (const engine::Transform* t : candidates) {
    const engine::GameObject& o = t->gameObject();
    if (!o.Alive() || !NameMatches(o.name(), name)) continue;
    if (o.activeInHierarchy()) return t;
    if (!inactive) inactive = t;
  }
  return inactive;
}

}  // namespace

engine::Result<engine::Vec2> UiElementCentre(const engine::World& world, std::string_view path) {
  std::vector<const engine::Transform*> level;
  for (const engine::Transform* t : world.FindObjectsOfType<engine::Transform>(true))
    if (!t->parent()) level.push_back(t);
  const engine::Transform* found = nullptr;
  std::string walked;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view name = path.substr(start, end - start);
    found = Pick(level, name);
    if (!found)
      return engine::Fail(walked.empty() ? "there is no root object named '" + std::string(name) + "'"
                                         : "'" + walked + "' has no child named '" + std::string(name) + "'");
    walked += (walked.empty() ? "" : "/") + found->gameObject().name();
    level.assign(found->children().begin(), found->children().end());
    start = end + 1;
  }
  const engine::GameObject& element = found->gameObject();
  if (!element.activeInHierarchy()) return engine::Fail("'" + walked + "' is inactive");
  const auto* rect = element.GetComponent<engine::RectTransform>();
  if (!rect) return engine::Fail("'" + walked + "' is not a UI element (it has no RectTransform)");
  const auto corners = rect->GetWorldCorners();
  return (corners[0] + corners[2]) * 0.5f;
}

}  // namespace app
