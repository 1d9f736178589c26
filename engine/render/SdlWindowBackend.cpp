#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/input/Input.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/RenderBackend.hpp"
#include "engine/render/SdlDraw.hpp"

namespace engine {

namespace {

std::optional<Key> KeyOf(SDL_Keycode k) {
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

}  // namespace

std::unique_ptr<WindowBackend> WindowBackend::Open(const RenderOptions& options) {
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("No window: SDL video did not start: ") + SDL_GetError());
    return nullptr;
  }
  SDL_DisableScreenSaver();
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  std::unique_ptr<WindowBackend> b(new WindowBackend());
  b->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(1, options.width), std::max(1, options.height), flags);
  if (!b->window_) {
    Log::Error(std::string("No window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!b->renderer_) {
    Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
    b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!b->renderer_) {
    Log::Error(std::string("No renderer for the window: ") + SDL_GetError());
    return nullptr;  // the destructor closes the window
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(b->renderer_, &info) == 0)
    Log::Info(std::string("Window open, drawing with ") + info.name + ", " + std::to_string(b->pixelWidth()) + "x" +
              std::to_string(b->pixelHeight()) + " pixels");
  b->exec_ = std::make_unique<DrawExecutor>(b->renderer_);
  return b;
}

WindowBackend::~WindowBackend() {
  exec_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_EnableScreenSaver();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int WindowBackend::pixelWidth() const {
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return std::max(1, w);
}

int WindowBackend::pixelHeight() const {
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return std::max(1, h);
}

void WindowBackend::DrawFrame(Color clear, const std::vector<const DrawList*>& lists) {
  exec_->DrawLists(nullptr, clear, lists, pixelWidth(), pixelHeight());
  exec_->Sweep();
}

void WindowBackend::DrawToTexture(const std::shared_ptr<RenderTexture>& target, Color clear, const DrawList& list) {
  exec_->DrawToTexture(target, clear, list);
}

void WindowBackend::Present() { SDL_RenderPresent(renderer_); }

PicturePtr WindowBackend::Capture(Color clear, const std::vector<const DrawList*>& lists) {
  int w = pixelWidth(), h = pixelHeight();
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!t) {
    Log::Error(std::string("Screenshot: no off-screen picture: ") + SDL_GetError());
    return nullptr;
  }
  exec_->DrawLists(t, clear, lists, w, h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  bool ok = s && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_DestroyTexture(t);
  if (!ok) {
    Log::Error(std::string("Screenshot: the pixels could not be read: ") + SDL_GetError());
    SDL_FreeSurface(s);
    return nullptr;
  }
  return std::make_shared<Picture>(s);
}

void WindowBackend::SetFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::Warning(std::string("Fullscreen could not be changed: ") + SDL_GetError());
}

bool WindowBackend::fullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void WindowBackend::PumpEvents(World& world) {
  InputSystem* input = world.GetSubsystem<InputSystem>();
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  const float pw = static_cast<float>(pixelWidth()), ph = static_cast<float>(pixelHeight());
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
        world.Quit();
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger_ >= 0) break;
        mouseDown_ = true;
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
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_F11) SetFullscreen(!fullscreen());
        if (auto k = KeyOf(e.key.keysym.sym)) push(InputEvent::KeyDown(*k));
        break;
      case SDL_KEYUP:
        if (auto k = KeyOf(e.key.keysym.sym)) push(InputEvent::KeyUp(*k));
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouseDown_) {
          // A press that leaves with the focus would never see its release.
          mouseDown_ = false;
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

}  // namespace engine
