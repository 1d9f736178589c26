#pragma once
// Where a frame is drawn. RenderSystem builds the frame's draw lists; a backend draws them,
// presents them and reads them back for screenshots.
//
//   WindowBackend       an SDL window with an SDL renderer (SdlWindowBackend.cpp). Headless
//                       pictures (screenshots, benchmarks) use one too, on a hidden window of
//                       SDL's offscreen video driver (EGL; Mesa's software GL without a GPU),
//                       so they show what the window shows (OpenPictureBackend).
//   SoftwareBackend     SDL's software renderer drawing into a surface in memory: headless
//                       pictures where no offscreen GL can be opened (SoftwareBackend.cpp).
//   NullRenderBackend   no drawing at all: headless frames. It only counts what it is asked,
//                       for tests to read.
// The SDL ones draw with the DrawExecutor of SdlDraw.hpp.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Draw.hpp"
#include "engine/render/Texture.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

class DrawExecutor;

// Pixels at each edge of the screen that a notch or rounded corners cover.
struct ScreenInsets {
  int top = 0, bottom = 0, left = 0, right = 0;
  bool none() const { return top == 0 && bottom == 0 && left == 0 && right == 0; }
  constexpr bool operator==(const ScreenInsets&) const = default;
};

struct RenderOptions {
  bool headless = false;
  int width = 540;  // window size in window units (headless: pixels of the picture)
  int height = 960;
  std::string title = "Marrowby";
  bool fullscreen = false;      // start in desktop fullscreen
  bool drawEveryFrame = false;  // headless: draw every frame with the picture backend
  // Pixels kept clear of a notch or rounded corners at each edge of the screen, on top of
  // what the system reports (a desktop window has none: this shows a phone's notch there).
  ScreenInsets insets{};
};

// What the render subsystem asks of a backend.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Drawable size in pixels.
  virtual int pixelWidth() const = 0;
  virtual int pixelHeight() const = 0;
  // Whether this backend draws (the null headless one does not).
  virtual bool draws() const = 0;
  // Draws a frame: clear, world lists (one per camera, with its clear colour), overlays.
  virtual void DrawFrame(Color clear, const std::vector<const DrawList*>& lists) = 0;
  // Draws one list into a render texture (camera targets), clearing it first.
  virtual void DrawToTexture(const std::shared_ptr<RenderTexture>& target, Color clear, const DrawList& list) = 0;
  virtual void Present() = 0;
  // Draws the lists off-screen at the drawable size and returns the pixels (screenshots).
  virtual PicturePtr Capture(Color clear, const std::vector<const DrawList*>& lists) = 0;
};

// Draws nothing. The render subsystem builds no draw lists for it (draws() is false), so a
// headless frame costs nothing but its count.
class NullRenderBackend final : public RenderBackend {
 public:
  NullRenderBackend(int width, int height) { SetSize(width, height); }
  void SetSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
  }
  int pixelWidth() const override { return width_; }
  int pixelHeight() const override { return height_; }
  bool draws() const override { return false; }
  void DrawFrame(Color, const std::vector<const DrawList*>& lists) override {
    ++frames_;
    lastLists_ = lists.size();
  }
  void DrawToTexture(const std::shared_ptr<RenderTexture>&, Color, const DrawList&) override {}
  void Present() override {}
  PicturePtr Capture(Color, const std::vector<const DrawList*>&) override { return nullptr; }

  std::uint64_t frames() const { return frames_; }  // DrawFrame calls
  // How many draw lists the last DrawFrame was given.
  std::size_t lastListCount() const { return lastLists_; }

 private:
  int width_ = 1, height_ = 1;
  std::uint64_t frames_ = 0;
  std::size_t lastLists_ = 0;
};

// An SDL window with an SDL renderer.
class WindowBackend final : public RenderBackend {
 public:
  // Null (with the reason logged) when no window can be opened.
  static std::unique_ptr<WindowBackend> Open(const RenderOptions& options);
  // A hidden `width` × `height` window of SDL's offscreen video driver with SDL's OpenGL
  // renderer (GLES 2 without desktop GL). Null, with the reason in `why`, when EGL or GL is
  // missing.
  static std::unique_ptr<WindowBackend> OpenOffscreen(int width, int height, std::string& why);
  ~WindowBackend() override;
  int pixelWidth() const override;
  int pixelHeight() const override;
  bool draws() const override { return true; }
  void DrawFrame(Color clear, const std::vector<const DrawList*>& lists) override;
  void DrawToTexture(const std::shared_ptr<RenderTexture>& target, Color clear, const DrawList& list) override;
  void Present() override;
  PicturePtr Capture(Color clear, const std::vector<const DrawList*>& lists) override;
  // The window (its events are read by the SDL event pump of engine/input).
  SDL_Window* window() const { return window_; }
  // For a fullscreen window, the part of the drawable (pixels, origin bottom-left) inside the
  // usable bounds of its display (the display less its task bars, docks and menu bar); null
  // for a window the window manager places, or when SDL cannot tell.
  std::optional<RectF> UsableArea() const;
  // The SDL render driver drawing ("opengl", "opengles2", "software"...).
  std::string rendererName() const;

 private:
  WindowBackend() = default;
  bool StartRenderer(int driverIndex);
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<DrawExecutor> exec_;
  void (*finish_)() = nullptr;  // offscreen: glFinish, so a presented frame is drawn
};

// SDL's software renderer drawing into a surface in memory.
class SoftwareBackend final : public RenderBackend {
 public:
  static std::unique_ptr<SoftwareBackend> Create(int width, int height);
  ~SoftwareBackend() override;
  int pixelWidth() const override { return width_; }
  int pixelHeight() const override { return height_; }
  bool draws() const override { return true; }
  void DrawFrame(Color clear, const std::vector<const DrawList*>& lists) override;
  void DrawToTexture(const std::shared_ptr<RenderTexture>& target, Color clear, const DrawList& list) override;
  void Present() override {}
  PicturePtr Capture(Color clear, const std::vector<const DrawList*>& lists) override;

 private:
  SoftwareBackend() = default;
  int width_ = 0, height_ = 0;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<DrawExecutor> exec_;
};

// The backend for headless pictures of `width` × `height` pixels: WindowBackend::OpenOffscreen,
// or (said once in the log) the SoftwareBackend when no offscreen GL can be opened, or when
// the environment variable MARROWBY_PICTURES is "software". Null when neither can be made.
std::unique_ptr<RenderBackend> OpenPictureBackend(int width, int height);

}  // namespace engine
