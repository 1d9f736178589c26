#pragma once
// Finding a UI element by the names of its objects, so that a pointer script can tap a
// button without knowing where it is drawn ("tap Hud/Restart", "tap LosePanel/Frame/Panel/Skip").
#include <string_view>

#include "engine/core/Math.hpp"
#include "engine/platform/Result.hpp"

namespace engine {
class World;
}

namespace app {

// The centre of the element's rect on screen now (pixels, origin bottom-left). `path` is the
// names of objects joined by '/', the first a root object of the world (of any loaded scene,
// including the objects kept across scene loads). A name matches an object of that name, or a
// copy made from a template of that name ("LosePanel" finds "LosePanel(Clone)"). Where
// several objects match a name, each is tried in turn and the first active element found
// counts (a panel fading away and the one that replaces it). Fails, saying why, when a name
// is not found, the element is inactive, or it is not a UI element (no RectTransform).
engine::Result<engine::Vec2> UiElementCentre(const engine::World& world, std::string_view path);

}  // namespace app
