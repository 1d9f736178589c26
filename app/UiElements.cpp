/*
 * Resolves a slash-joined path of object names to a point on screen. The path is cut into names,
 * the parentless transforms are gathered as the top level, and a depth-first search goes down one
 * name per level until an active object matches the last. On the way the search notes how far it
 * got and the first inactive match, which serve only to word the failure.
 */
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

// The exact length check allows one suffix and nothing between: "LosePanel" (9) takes
// "LosePanel(Clone)" (16), but not "LosePanel2(Clone)" or a copy of a copy.
bool NameMatches(std::string_view objectName, std::string_view wanted) {
  if (objectName == wanted) return true;
  return objectName.size() == wanted.size() + kCopySuffix.size() && objectName.starts_with(wanted) &&
         objectName.ends_with(kCopySuffix);
}

struct Search {
  // Views into the caller's path, which must outlive the search.
  std::vector<std::string_view> names;
  const engine::Transform* inactive = nullptr;  // the first match found switched off
  std::string inactivePath;
  std::size_t deepest = 0;  // how many names the best try matched, for the message
  std::string deepestPath;

  // The first active element down the names from `level`, trying every object that matches.
  const engine::Transform* Find(const std::vector<engine::Transform*>& level, std::size_t depth,
                                const std::string& path) {
    for (const engine::Transform* t : level) {
      const engine::GameObject& o = t->gameObject();
      if (!o.Alive() || !NameMatches(o.name(), names[depth])) continue;
      const std::string here = path.empty() ? o.name() : path + "/" + o.name();
      if (depth + 1 > deepest) {
        deepest = depth + 1;
        deepestPath = here;
      }
      if (depth + 1 == names.size()) {
        if (o.activeInHierarchy()) return t;
        // Only the first inactive match is kept, and the loop goes on, since a later sibling may
        // be active.
        if (!inactive) {
          inactive = t;
          inactivePath = here;
        }
        continue;
      }
      // A dead end below this object falls through to the next sibling of the same name.
      if (const engine::Transform* found = Find(t->children(), depth + 1, here)) return found;
    }
    return nullptr;
  }
};

}  // namespace

engine::Result<engine::Vec2> UiElementCentre(const engine::World& world, std::string_view path) {
  Search search;
  // "Hud/Restart" (11 characters) gives 0 to 3, then 4 to 11, and start = 12 ends the loop.
  for (std::size_t start = 0; start <= path.size();) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    search.names.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  std::vector<engine::Transform*> roots;
  for (engine::Transform* t : world.FindObjectsOfType<engine::Transform>(true))
    if (!t->parent()) roots.push_back(t);
  const engine::Transform* found = search.Find(roots, 0, "");
  if (!found) {
    if (search.inactive) return engine::Fail("'" + search.inactivePath + "' is inactive");
    // The index is in range: had every name matched, the search would have returned an element or
    // set `inactive`, both handled above.
    const std::string missing(search.names[search.deepest]);
    return engine::Fail(search.deepest == 0 ? "there is no root object named '" + missing + "'"
                                            : "'" + search.deepestPath + "' has no child named '" + missing + "'");
  }
  const auto* rect = found->gameObject().GetComponent<engine::RectTransform>();
  if (!rect) return engine::Fail("'" + std::string(path) + "' is not a UI element (it has no RectTransform)");
  const auto corners = rect->GetWorldCorners();
  // Opposite corners, so their midpoint is the centre even of a turned rect: (10,20) and (110,60)
  // give (60,40).
  return (corners[0] + corners[2]) * 0.5f;
}

}  // namespace app
