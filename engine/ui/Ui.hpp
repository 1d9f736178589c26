#pragma once
// The UI: canvases over the game, their elements, layout, scrolling and the event system.
//
// Setting up a world:
//   engine::RegisterUiComponents();           // once, before templates load
//   engine::AddRendering(world, options);     // the screen (optional, headless tests skip it)
//   engine::EventSystem& ui = engine::AddUi(world);   // also adds the InputSystem if missing
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/UiTypes.hpp"

namespace engine {
// Registers every UI component and its settings with the component registry.
void RegisterUiComponents();
}  // namespace engine
