/*
 * Draws frames into a surface in memory through SDL's software renderer. Create builds the
 * surface, the renderer on top of it and the executor on top of that, and gives null if the
 * surface or the renderer fails. DrawFrame plays the lists into the surface; Capture does the same
 * and then returns a copy of the pixels, so later frames do not change a captured picture.
 */
#include "engine/platform/Sdl.hpp"

#include <algorithm>
#include <string>

#include "engine/platform/Log.hpp"
#include "engine/render/RenderBackend.hpp"
#include "engine/render/SdlDraw.hpp"

namespace engine {

std::unique_ptr<SoftwareBackend> SoftwareBackend::Create(int width, int height) {
  std::unique_ptr<SoftwareBackend> b(new SoftwareBackend());
  b->width_ = std::max(1, width);
  b->height_ = std::max(1, height);
  b->surface_ = SDL_CreateRGBSurfaceWithFormat(0, b->width_, b->height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!b->surface_) {
    Log::Error(std::string("No picture in memory for drawing: ") + SDL_GetError());
    return nullptr;
  }
  b->renderer_ = SDL_CreateSoftwareRenderer(b->surface_);
  if (!b->renderer_) {
    Log::Error(std::string("No software renderer: ") + SDL_GetError());
    return nullptr;
  }
  b->exec_ = std::make_unique<DrawExecutor>(b->renderer_);
  return b;
}

SoftwareBackend::~SoftwareBackend() {
  // Reverse order of creation: the executor was built on the renderer, and the renderer draws into
  // the surface. A half-built object from a failed Create also ends here, hence the null checks.
  exec_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareBackend::DrawFrame(Color clear, const std::vector<const DrawList*>& lists) {
  exec_->DrawLists(nullptr, clear, lists, width_, height_);
  // SDL may queue drawing commands; without the flush Capture could copy the surface before they
  // have reached it.
  SDL_RenderFlush(renderer_);
  exec_->Sweep();
}

void SoftwareBackend::DrawToTexture(const std::shared_ptr<RenderTexture>& target, Color clear, const DrawList& list) {
  exec_->DrawToTexture(target, clear, list);
}

PicturePtr SoftwareBackend::Capture(Color clear, const std::vector<const DrawList*>& lists) {
  DrawFrame(clear, lists);
  SDL_Surface* copy = SDL_DuplicateSurface(surface_);
  if (!copy) return nullptr;
  return std::make_shared<Picture>(copy);
}

}  // namespace engine
