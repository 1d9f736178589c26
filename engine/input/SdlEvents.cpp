/*
 * Drains SDL's event queue once per frame and passes what it finds to the world's InputSystem as
 * pointer, key and quit events. Mouse and touch are merged into one pointer: mouseDown_ and
 * finger_ record which of them holds it, and while one does, presses of the other are ignored.
 * Positions are turned into drawable pixels with y going up before they are pushed.
 * InputSystem::BeginFrame applies them, so the pump has to run first for events to count in the
 * same frame.
 */
#include "engine/input/SdlEvents.hpp"

#include "engine/platform/Sdl.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/input/Input.hpp"
#include "engine/platform/Log.hpp"

namespace engine {

namespace {

std::optional<Key> KeyOf(SDL_Keycode k) {
  // Relies on letters being in unbroken order both in SDL's key codes and in Key: SDLK_c is 2 past
  // SDLK_a, which gives Key::C. Digits and F1 to F12 work the same way.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    default:
      return std::nullopt;
  }
}

void ToggleFullscreen(SDL_Window* window) {
  const bool on = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(window, on ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log::Warning(std::string("Fullscreen could not be changed: ") + SDL_GetError());
}

}  // namespace

SdlEventPump::SdlEventPump(World& world, WindowSource window) : world_(world), window_(std::move(window)) {}

void SdlEventPump::BeginFrame() {
  // Asked for each frame, so the window may appear or change later. Without one, nothing is
  // polled.
  SDL_Window* window = window_ ? window_() : nullptr;
  if (!window) return;
  InputSystem* input = world_.GetSubsystem<InputSystem>();
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window, &ww, &wh);
  // The drawable is what the window's renderer draws into.
  int dw = 0, dh = 0;
  if (SDL_Renderer* renderer = SDL_GetRenderer(window)) SDL_GetRendererOutputSize(renderer, &dw, &dh);
  const float pw = static_cast<float>(std::max(1, dw)), ph = static_cast<float>(std::max(1, dh));
  // Mouse positions are in window units; the game works in drawable pixels (HiDPI).
  const float sx = pw / static_cast<float>(std::max(1, ww)), sy = ph / static_cast<float>(std::max(1, wh));
  auto push = [&](const InputEvent& e) {
    if (input) input->Push(e);
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        push(InputEvent::Quit());
        world_.Quit();
        break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL can also report touches as mouse events with this id; taking them would press twice
        // for one finger.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger_ >= 0) break;
        mouseDown_ = true;
        // In an 800x600 window with a 1600x1200 drawable, a click at 100, 100 becomes 200, 1000.
        push(InputEvent::PointerDown(e.button.x * sx, ph - e.button.y * sy));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        push(InputEvent::PointerUp(e.button.x * sx, ph - e.button.y * sy));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || finger_ >= 0) break;
        push(InputEvent::PointerMove(e.motion.x * sx, ph - e.motion.y * sy));
        break;
      case SDL_FINGERDOWN:
        if (finger_ >= 0 || mouseDown_) break;  // one finger only
        finger_ = static_cast<long long>(e.tfinger.fingerId);
        // Touch positions run from 0 to 1 across the window, so they scale by the drawable size:
        // 0.25, 0.75 in 1600x1200 becomes 400, 300.
        push(InputEvent::PointerDown(e.tfinger.x * pw, ph - e.tfinger.y * ph));
        break;
      case SDL_FINGERMOTION:
        if (static_cast<long long>(e.tfinger.fingerId) != finger_) break;
        push(InputEvent::PointerMove(e.tfinger.x * pw, ph - e.tfinger.y * ph));
        break;
      case SDL_FINGERUP:
        if (static_cast<long long>(e.tfinger.fingerId) != finger_) break;
        finger_ = -1;
        push(InputEvent::PointerUp(e.tfinger.x * pw, ph - e.tfinger.y * ph));
        break;
      case SDL_KEYDOWN:
        // Also keeps a held F11 from toggling again and again.
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_F11) ToggleFullscreen(window);
        if (auto k = KeyOf(e.key.keysym.sym)) push(InputEvent::KeyDown(*k));
        break;
      case SDL_KEYUP:
        if (auto k = KeyOf(e.key.keysym.sym)) push(InputEvent::KeyUp(*k));
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouseDown_) {
          // A press that leaves with the focus would never see its release.
          mouseDown_ = false;
          // With mouseDown_ cleared, a later SDL_MOUSEBUTTONUP for the same press is ignored, so
          // one press gets one release.
          int mx = 0, my = 0;
          SDL_GetMouseState(&mx, &my);
          push(InputEvent::PointerUp(mx * sx, ph - my * sy));
        }
        break;
      default:
        break;
    }
  }
}

SdlEventPump& AddSdlEvents(World& world, SdlEventPump::WindowSource window) {
  // An existing pump is returned as it is, and the window argument is dropped.
  if (auto* p = world.GetSubsystem<SdlEventPump>()) return *p;
  return world.AddSubsystem<SdlEventPump>(world, std::move(window));
}

}  // namespace engine
