#pragma once
// The render subsystem: a window (or nothing, headless), the frame's drawing, screenshots.
//
// Each frame (World step 6, Subsystem::Render): clear with the main camera's background
// colour; for each enabled camera by depth, draw every visible world renderer on a layer
// in the camera's culling mask, sorted by (sorting layer, sortingOrder, creation order);
// then every overlay in the order added (the UI); then present.
//
// Backends:
//  - window: an SDL window (portrait, resizable, 540x960 by default, HiDPI-aware: screen
//    pixels are the drawable's pixels) with an SDL renderer, vsync off (the game loop caps
//    the frame rate at 60), the screensaver kept off. Its events (pointer, keys, closing,
//    F11 for fullscreen) are read by the SDL event pump of engine/input/SdlEvents.hpp, which
//    the game adds before the InputSystem and points at sdlWindow().
//  - headless: no video at all. Frames go to the null backend, which draws nothing (and no
//    draw lists are built for it). A screenshot is drawn at the configured size by the picture
//    backend (OpenPictureBackend: the window's renderer on a hidden offscreen window, or SDL's
//    software renderer where that cannot open), made when first needed; with
//    RenderOptions::drawEveryFrame (benchmarks) every frame is.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/render/Draw.hpp"
#include "engine/render/RenderBackend.hpp"
#include "engine/render/Text.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

class Camera;
class Renderer;

class RenderSystem : public Subsystem {
 public:
  RenderSystem(World& world, RenderOptions options);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  void Render() override;  // draws and presents the frame

  const RenderOptions& options() const { return options_; }
  bool headless() const { return options_.headless; }
  // Whether the window backend is up (false headless, or when the window could not open).
  bool hasWindow() const;
  // The SDL window, or null without one.
  SDL_Window* sdlWindow() const;

  // The screen in pixels (the window's drawable; headless: the configured size).
  int screenWidth() const;
  int screenHeight() const;
  // The part of the screen free of notches, rounded corners and the system's bars (pixels,
  // origin bottom-left): the screen less the insets of the options, and with a window also
  // less what lies outside its display's usable bounds.
  RectF safeArea() const;
  // Changes the insets that simulate a notch (tests, the "screen.notchInsets" setting).
  void SetInsets(ScreenInsets insets) { options_.insets = insets; }
  // Changes the headless picture size (tests of aspect changes). Ignored with a window.
  void SetHeadlessSize(int width, int height);

  // Writes a PNG of the last frame (headless: the current state drawn now by the picture
  // backend, at the configured size). False (logged) when it cannot be written.
  bool SaveScreenshot(const std::string& path);
  // The last frame's pixels as a picture (headless: drawn now). Null when nothing can draw.
  PicturePtr CaptureFrame();

  // The UI: called every drawn frame after the world, in the order added, with an empty list
  // of their own. Returns an id for RemoveOverlay.
  int AddOverlay(std::function<void(DrawList&)> draw);
  void RemoveOverlay(int id);

  // Builds what the cameras see into `out` (one list for all cameras drawing to the screen,
  // in camera depth order); returns the clear colour. Tests and the frame use it.
  Color BuildWorld(DrawList& out);

  struct FrameStats {
    std::uint64_t framesDrawn = 0;
    std::size_t commands = 0;   // in all lists of the last drawn frame
    std::size_t renderers = 0;  // world renderers drawn
  };
  const FrameStats& stats() const { return stats_; }
  // The backend the last frame went to (null before the first): the window, the picture
  // backend (headless with drawEveryFrame) or the null backend (headless).
  const RenderBackend* frameBackend() const { return frameBackend_; }

  World& world() const { return world_; }

  // The render subsystem of the current world, or null.
  static RenderSystem* Current();

 private:
  bool EnsurePictures();
  RenderBackend& FrameBackend();
  // Builds the frame's lists (and draws camera targets on `backend`).
  void BuildFrame(RenderBackend& backend);
  std::vector<const DrawList*> FrameLists() const;

  World& world_;
  RenderOptions options_;
  std::unique_ptr<WindowBackend> window_;    // the window backend, when up
  std::unique_ptr<RenderBackend> pictures_;  // headless pictures, made when first needed
  NullRenderBackend null_;                   // headless frames
  const RenderBackend* frameBackend_ = nullptr;
  struct Overlay {
    int id;
    std::function<void(DrawList&)> draw;
  };
  std::vector<Overlay> overlays_;
  int nextOverlay_ = 1;
  DrawList worldList_;
  std::vector<DrawList> overlayLists_;
  FrameStats stats_;
  Color lastClear_ = Color::Black();
  bool built_ = false;
};

// Adds the render subsystem (or returns the one the world has). With a window it opens it;
// if that fails it logs the reason and carries on headless.
RenderSystem& AddRendering(World& world, RenderOptions options = {});
// Registers Camera, SpriteRenderer, LineRenderer, TrailRenderer, ParticleSystem, Animator and
// SkeletonAnimation with their settings, so templates can use them.
void RegisterRenderComponents();

// The screen of the current world (540x960 without a render subsystem).
namespace Screen {
// "screen.notchInsets": "top,bottom,left,right" in screen pixels, kept clear as a phone's
// notch would keep them (the desktop has none), so fitting to a notch can be seen anywhere.
inline constexpr const char* kNotchInsetsSetting = "screen.notchInsets";
void DefineSettings();
// Reads "top,bottom,left,right" (whole pixels, none negative; empty: none). False with `why`
// set for anything else.
bool ParseInsets(const std::string& text, ScreenInsets& out, std::string& why);
// The insets the setting asks for; a value that does not parse is logged and none are used.
ScreenInsets InsetsFromSettings();
int width();
int height();
// The part of the screen free of notches and rounded corners (all of it on the desktop).
RectF safeArea();
}  // namespace Screen

}  // namespace engine
