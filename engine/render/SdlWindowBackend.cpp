#include "engine/platform/Sdl.hpp"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/platform/Log.hpp"
#include "engine/render/RenderBackend.hpp"
#include "engine/render/SdlDraw.hpp"

namespace engine {

namespace {

// The index of the render driver called `name`, or -1 (SDL's first that works).
int RenderDriverIndex(const char* name) {
  for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
  }
  return -1;
}

}  // namespace

std::unique_ptr<WindowBackend> WindowBackend::Open(const RenderOptions& options) {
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
  if (!b->StartRenderer(-1)) {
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

std::unique_ptr<WindowBackend> WindowBackend::OpenOffscreen(int width, int height, std::string& why) {
  // The offscreen driver is asked for only here and only while video starts, so a window
  // opened later still gets the desktop's driver. With video already up (a window is open),
  // its driver makes the hidden window instead.
  const bool videoUp = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  if (!videoUp) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  const int started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (!videoUp) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (started != 0) {
    why = std::string("no offscreen video: ") + SDL_GetError();
    return nullptr;
  }
  // No depth buffer: the 2D drawing never tests depth, and without one Mesa's software GL
  // can fill plain rectangles on its fast path.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  std::unique_ptr<WindowBackend> b(new WindowBackend());
  b->window_ = SDL_CreateWindow("Marrowby pictures", 0, 0, std::max(1, width), std::max(1, height),
                                SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!b->window_) {
    why = std::string("no offscreen window: ") + SDL_GetError();
    return nullptr;  // the destructor stops video again
  }
  // SDL's OpenGL renderer, as the desktop window uses; GLES 2 where there is no desktop GL.
  // Naming a driver turns SDL's batching of draw calls off; the window has it on.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  for (const char* driver : {"opengl", "opengles2"})
    if (int i = RenderDriverIndex(driver); i >= 0 && b->StartRenderer(i)) break;
  SDL_ResetHint(SDL_HINT_RENDER_BATCHING);
  SDL_GL_ResetAttributes();  // a window opened later gets SDL's defaults
  if (!b->renderer_) {
    why = std::string("no OpenGL renderer for the offscreen window: ") + SDL_GetError();
    return nullptr;
  }
  // A frame is finished when Present returns (nothing is shown that would wait for it).
  b->finish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  b->exec_ = std::make_unique<DrawExecutor>(b->renderer_);
  Log::Info("Headless pictures drawn with " + b->rendererName() + " on an offscreen window");
  return b;
}

bool WindowBackend::StartRenderer(int driverIndex) {
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  renderer_ = SDL_CreateRenderer(window_, driverIndex, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  return renderer_ != nullptr;
}

std::string WindowBackend::rendererName() const {
  SDL_RendererInfo info;
  return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "";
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

std::optional<RectF> WindowBackend::UsableArea() const {
  // A window the window manager places is kept clear of the bars by it (and the part of a
  // window dragged off the display is no notch): only a fullscreen one can lie under them.
  if (!window_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) == 0) return std::nullopt;
  const int display = SDL_GetWindowDisplayIndex(window_);
  SDL_Rect usable;
  if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return std::nullopt;
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &w, &h);
  if (w <= 0 || h <= 0 || usable.w <= 0 || usable.h <= 0) return std::nullopt;
  // Window units (top-down) to drawable pixels (bottom-up).
  const float sx = static_cast<float>(pixelWidth()) / static_cast<float>(w);
  const float sy = static_cast<float>(pixelHeight()) / static_cast<float>(h);
  const int left = std::clamp(usable.x - x, 0, w), right = std::clamp(usable.x + usable.w - x, 0, w);
  const int top = std::clamp(usable.y - y, 0, h), bottom = std::clamp(usable.y + usable.h - y, 0, h);
  return RectF{static_cast<float>(left) * sx, static_cast<float>(h - bottom) * sy,
               static_cast<float>(right - left) * sx, static_cast<float>(bottom - top) * sy};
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

void WindowBackend::Present() {
  SDL_RenderPresent(renderer_);
  if (finish_) finish_();
}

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

}  // namespace engine
