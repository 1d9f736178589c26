/*
 * Measures a smoothed frame time and draws it as a coloured label through a render overlay. Update
 * feeds deltaTime, LateUpdate registers the overlay once a render system exists, and the overlay
 * calls Draw, which builds text and colour from the same deltaTime. OnDisable takes the overlay
 * off again. AddIfAsked creates the object and sets its flags.
 */
#include "game/ui/FPSDisplay.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Settings.hpp"
#include "engine/render/RenderSystem.hpp"

namespace game {

void FPSDisplay::Start() {
  const int width = engine::Screen::width(), height = engine::Screen::height();
  // Integer arithmetic rounds down: a height of 1080 gives a box 21 high at y 1059 and a text size
  // of 64.
  const int labelHeight = height * 2 / 100;
  rect = {0, static_cast<float>(height - labelHeight), static_cast<float>(width), static_cast<float>(labelHeight)};
  style.align = engine::HAlign::Left;
  style.valign = engine::VAlign::Top;
  style.wrap = false;
  style.size = static_cast<float>(height * 6 / 100);
}

void FPSDisplay::Update() {
  // The average starts at 0 and climbs: with steady 16 ms frames it reads 1.6 ms, then 3.04 ms, so
  // the first readings are too low.
  deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
  if (toggleWithKey && engine::Input::GetKeyDown(engine::Key::F3)) shown = !shown;
}

void FPSDisplay::LateUpdate() {
  // Joined late, so that it draws over the UI (overlays draw in the order they were added).
  if (overlay_) return;
  auto* render = engine::RenderSystem::Current();
  // overlay_ is still 0 here, so the next frame tries again.
  if (!render) return;
  // The overlay holds only a weak reference, so it does not prolong the token's life; the token is
  // checked before `this` is used.
  std::weak_ptr<bool> alive = alive_;
  overlay_ = render->AddOverlay([this, alive](engine::DrawList& list) {
    if (auto a = alive.lock(); a && *a) Draw(list);
  });
}

void FPSDisplay::OnDisable() {
  if (!overlay_) return;
  if (auto* render = engine::RenderSystem::Current()) render->RemoveOverlay(overlay_);
  // Zero lets LateUpdate register anew after re-enabling, and makes the second call from OnDestroy
  // do nothing.
  overlay_ = 0;
}

std::string FPSDisplay::Label() const {
  // Before the first measured frame deltaTime is 0; the label then shows 0 fps instead of dividing
  // by zero.
  const float fps = deltaTime > 0 ? 1.0f / deltaTime : 0.0f;
  char text[64];
  std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", static_cast<double>(deltaTime * 1000.0f),
                static_cast<double>(fps));
  return text;
}

engine::Color FPSDisplay::LabelColor() const {
  const float fps = deltaTime > 0 ? 1.0f / deltaTime : 0.0f;
  // A thousandth of a frame's slack: 1 / (1 / 60) in floats comes out a hair under 60.
  auto atLeast = [fps](float rate) { return fps >= rate - 1e-3f; };
  if (atLeast(60)) return greenColor;
  if (atLeast(50)) return yellowColor;
  if (atLeast(30)) return orangeColor;
  return redColor;
}

void FPSDisplay::Draw(engine::DrawList& list) const {
  if (!shown || !isActiveAndEnabled()) return;
  engine::TextStyle s = style;
  s.color = LabelColor();
  // The label hangs from the top of its box and runs below it, as tall as its font needs.
  const float tall = std::max(rect.h, s.size * 1.4f);
  // The box keeps its top edge and grows downward: at height 1080 it is 64 * 1.4 = 89.6 tall, from
  // y 990.4 up to 1080.
  list.Text(Label(), engine::RectF{rect.x, rect.yMax() - tall, rect.w, tall}, s);
}

void FPSDisplay::DefineSettings() {
  engine::Settings::Define(kSetting, "false", "show the frame time in the top left corner (F3 in a window)");
}

FPSDisplay* FPSDisplay::AddIfAsked(engine::World& world, bool headless) {
  const bool asked = engine::Settings::GetBool(kSetting);
  // In a window the display is created even when not asked for, so that F3 can reveal it.
  if (headless && !asked) return nullptr;
  engine::GameObject* object = world.CreateObject("FPSDisplay");
  world.DontDestroyOnLoad(object);
  auto* display = object->AddComponent<FPSDisplay>();
  display->shown = asked;
  display->toggleWithKey = !headless;
  return display;
}

}  // namespace game
