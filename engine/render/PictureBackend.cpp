#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/platform/Log.hpp"
#include "engine/render/RenderBackend.hpp"

namespace engine {

std::unique_ptr<RenderBackend> OpenPictureBackend(int width, int height) {
  // Once the offscreen window could not be opened it is not tried again in this run.
  static bool offscreenFailed = false;
  const char* want = std::getenv("MARROWBY_PICTURES");
  const bool software = want && std::string_view(want) == "software";
  if (!software && !offscreenFailed) {
    std::string why;
    if (auto b = WindowBackend::OpenOffscreen(width, height, why)) return b;
    offscreenFailed = true;
    Log::Warning(
        "Headless pictures are drawn by SDL's software renderer, so they may differ from the window in "
        "small ways: offscreen OpenGL (EGL with Mesa) did not open (" +
        why + ")");
  }
  return SoftwareBackend::Create(width, height);
}

}  // namespace engine
