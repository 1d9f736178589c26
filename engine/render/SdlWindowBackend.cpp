#include "engine/platform/Sdl.hpp"

#include <algorithm>
#include <string>

#include "engine/platform/Log.hpp"
#include "engine/render/RenderBackend.hpp"
#include "engine/render/SdlDraw.hpp"

namespace engine {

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

}  // namespace engine
