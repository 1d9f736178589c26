/*
 * Turns the world's cameras, renderers and overlays into draw lists and hands them to one of three
 * backends: the open window, a picture backend made on demand, or the null backend. Render picks
 * the backend, BuildFrame fills worldList_, overlayLists_ and lastClear_, and FrameLists passes
 * pointers to those members on. CaptureFrame reads the same members, so with a window it repeats
 * the last built frame, while headless it builds anew. The Screen functions at the end answer for
 * the current world's RenderSystem, or with fixed values when there is none.
 */
#include "engine/render/RenderSystem.hpp"

#include "engine/platform/Sdl.hpp"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>

#include "engine/platform/Log.hpp"
#include "engine/platform/Settings.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderBackend.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

// null_ reads its size from options_, not from the moved-from parameter; this relies on options_
// being declared before null_ in the class.
RenderSystem::RenderSystem(World& world, RenderOptions options)
    : world_(world), options_(std::move(options)), null_(options_.width, options_.height) {
  options_.width = std::max(1, options_.width);
  options_.height = std::max(1, options_.height);
  if (!options_.headless) {
    if (std::string why; Sdl::Available(Sdl::Library::Core, &why))
      window_ = WindowBackend::Open(options_);
    else
      Log::Error("No window: " + why);
    // window_ is null here both when SDL is unavailable and when Open fails. Setting the option
    // keeps headless() in step with hasWindow().
    if (!window_) {
      Log::Warning("The game carries on without a window (headless)");
      options_.headless = true;
    }
  }
}

// The backends close in the body, pictures first, while the draw lists and overlays still exist;
// plain member destruction would drop those lists before the backends.
RenderSystem::~RenderSystem() {
  pictures_.reset();
  window_.reset();
}

bool RenderSystem::hasWindow() const { return window_ != nullptr; }

SDL_Window* RenderSystem::sdlWindow() const { return window_ ? window_->window() : nullptr; }

int RenderSystem::screenWidth() const { return window_ ? window_->pixelWidth() : options_.width; }
int RenderSystem::screenHeight() const { return window_ ? window_->pixelHeight() : options_.height; }

// Insets are clamped so that no side of the result is negative. On a 540x960 screen a top inset of
// 60 gives {0, 0, 540, 900}; a left inset of 600 gives x0 = x1 = 540, so the width is 0.
RectF RenderSystem::safeArea() const {
  const float w = static_cast<float>(screenWidth()), h = static_cast<float>(screenHeight());
  const ScreenInsets& in = options_.insets;
  float x0 = std::clamp(static_cast<float>(in.left), 0.0f, w);
  float x1 = std::clamp(w - static_cast<float>(in.right), x0, w);
  float y0 = std::clamp(static_cast<float>(in.bottom), 0.0f, h);
  float y1 = std::clamp(h - static_cast<float>(in.top), y0, h);
  if (window_) {
    // The usable area is intersected with the insets, not added to them: a 60 pixel top inset and
    // a 40 pixel bar at the top leave 60 pixels clear, not 100. An empty usable area is ignored.
    if (std::optional<RectF> usable = window_->UsableArea(); usable && usable->w > 0 && usable->h > 0) {
      x0 = std::max(x0, usable->x);
      y0 = std::max(y0, usable->y);
      x1 = std::max(x0, std::min(x1, usable->xMax()));
      y1 = std::max(y0, std::min(y1, usable->yMax()));
    }
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void RenderSystem::SetHeadlessSize(int width, int height) {
  if (window_) return;
  options_.width = std::max(1, width);
  options_.height = std::max(1, height);
  null_.SetSize(options_.width, options_.height);
  // The picture backend still has the old size; EnsurePictures opens another when a picture is
  // next needed.
  pictures_.reset();
}

// Keeps the backend while its size matches the options. After a failed opening pictures_ stays
// null, so the next call tries again.
bool RenderSystem::EnsurePictures() {
  if (pictures_ && pictures_->pixelWidth() == options_.width && pictures_->pixelHeight() == options_.height)
    return true;
  pictures_.reset();  // one picture window at a time
  pictures_ = OpenPictureBackend(options_.width, options_.height);
  return pictures_ != nullptr;
}

int RenderSystem::AddOverlay(std::function<void(DrawList&)> draw) {
  int id = nextOverlay_++;
  overlays_.push_back({id, std::move(draw)});
  return id;
}

// The remaining overlays keep their order, and with it their drawing order. An id that is not in
// the list changes nothing.
void RenderSystem::RemoveOverlay(int id) {
  overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(), [id](const Overlay& o) { return o.id == id; }),
                  overlays_.end());
}

namespace {
// The sort keys are copied out once per renderer, so comparisons do not repeat the sorting layer's
// lookup by name.
struct Sorted {
  Renderer* r;
  int layer;
  int order;
  std::uint64_t id;
};

void Collect(World& world, std::vector<Sorted>& out) {
  out.clear();
  for (Renderer* r : world.FindObjectsOfType<Renderer>()) {
    if (!r->isVisible()) continue;
    out.push_back({r, r->sortingLayerOrder(), r->sortingOrder, r->InstanceId()});
  }
  // The id settles ties, so the order is the same from frame to frame although std::sort is not
  // stable. Layer comes first: layer 0 with order 5 is drawn before layer 1 with order 0.
  std::sort(out.begin(), out.end(), [](const Sorted& a, const Sorted& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.id < b.id;
  });
}

void DrawCamera(World& world, const Camera& cam, const std::vector<Sorted>& renderers, DrawList& out) {
  DrawContext ctx{out,
                  cam,
                  TextureCache::Shared(),
                  static_cast<float>(world.time().time),
                  cam.PixelsPerUnit(),
                  cam.WorldToScreenMatrix()};
  for (const Sorted& s : renderers) {
    if (!cam.cullingMask.Contains(s.r->gameObject().layer())) continue;
    s.r->Draw(ctx);
  }
}
}  // namespace

Color RenderSystem::BuildWorld(DrawList& out) {
  out.Clear();
  std::vector<Sorted> renderers;
  Collect(world_, renderers);
  // Counted before any culling mask is applied, and once per renderer however many cameras draw
  // it.
  stats_.renderers = renderers.size();
  Color clear = Color::Black();
  bool first = true;
  for (Camera* cam : Camera::allCameras(world_)) {
    if (cam->targetTexture) continue;
    // The frame has a single clear colour, which the first screen camera decides (black unless it
    // asks for SolidColor). A later camera's background goes into the list as an opaque
    // full-screen rectangle ahead of its renderers, covering what earlier cameras drew.
    if (first) {
      if (cam->clearFlags == CameraClearFlags::SolidColor) clear = cam->backgroundColor;
      first = false;
    } else if (cam->clearFlags == CameraClearFlags::SolidColor) {
      out.FillRect(RectF{0, 0, static_cast<float>(screenWidth()), static_cast<float>(screenHeight())},
                   cam->backgroundColor.WithAlpha(1));
    }
    DrawCamera(world_, *cam, renderers, out);
  }
  return clear;
}

void RenderSystem::BuildFrame(RenderBackend& backend) {
  // Cameras drawing into textures first, so the world and the UI can show them.
  std::vector<Camera*> cams = Camera::allCameras(world_);
  bool anyTarget = std::any_of(cams.begin(), cams.end(), [](Camera* c) { return c->targetTexture != nullptr; });
  // BuildWorld collects the renderers again for itself, so this extra pass is made only when some
  // camera has a target.
  if (anyTarget) {
    std::vector<Sorted> renderers;
    Collect(world_, renderers);
    for (Camera* cam : cams) {
      if (!cam->targetTexture) continue;
      DrawList list;
      DrawCamera(world_, *cam, renderers, list);
      Color c = cam->clearFlags == CameraClearFlags::SolidColor ? cam->backgroundColor : Color::Clear();
      backend.DrawToTexture(cam->targetTexture, c, list);
    }
  }
  lastClear_ = BuildWorld(worldList_);
  // An overlay may add or remove overlays while drawing; work on a copy.
  auto overlays = overlays_;
  // Lists are reused by index from frame to frame, so each must be cleared before its overlay
  // draws into it.
  overlayLists_.resize(overlays.size());
  for (size_t i = 0; i < overlays.size(); ++i) {
    overlayLists_[i].Clear();
    if (overlays[i].draw) overlays[i].draw(overlayLists_[i]);
    overlayLists_[i].Sort();
  }
  // Commands drawn into camera targets are not counted; their lists are gone by now.
  stats_.commands = worldList_.size();
  for (auto& l : overlayLists_) stats_.commands += l.size();
  built_ = true;
}

// The pointers refer to members, so they hold only until the next BuildFrame resizes or refills
// the lists. The world comes first so that overlays land on top.
std::vector<const DrawList*> RenderSystem::FrameLists() const {
  std::vector<const DrawList*> lists{&worldList_};
  for (auto& l : overlayLists_) lists.push_back(&l);
  return lists;
}

RenderBackend& RenderSystem::FrameBackend() {
  if (window_) return *window_;
  // When no picture backend can be made, frames fall back to the null backend.
  if (options_.drawEveryFrame && EnsurePictures()) return *pictures_;
  return null_;
}

void RenderSystem::Render() {
  RenderBackend& b = FrameBackend();
  frameBackend_ = &b;
  if (!b.draws()) {
    // Nothing is built for a backend that does not draw: headless frames stay cheap, and the
    // UI's layouts and texts wait until something is drawn.
    b.DrawFrame(lastClear_, {});
    b.Present();
    return;
  }
  BuildFrame(b);
  b.DrawFrame(lastClear_, FrameLists());
  b.Present();
  ++stats_.framesDrawn;
}

// With a window the lists are built only if no frame has been built yet. Headless they are rebuilt
// each time, because frames sent to the null backend leave them unfilled.
PicturePtr RenderSystem::CaptureFrame() {
  if (window_) {
    if (!built_) BuildFrame(*window_);
    return window_->Capture(lastClear_, FrameLists());
  }
  if (!EnsurePictures()) return nullptr;
  BuildFrame(*pictures_);
  return pictures_->Capture(lastClear_, FrameLists());
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
  if (path.empty()) {
    Log::Error("Screenshot: no file name given");
    return false;
  }
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare name such as "shot.png" has an empty parent and skips the check. Passing ec makes a
  // failed query count as no folder instead of throwing.
  if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) {
    Log::Error("Screenshot: the folder " + parent.string() + " does not exist; nothing written");
    return false;
  }
  PicturePtr pic = CaptureFrame();
  if (!pic) {
    Log::Error("Screenshot: nothing could be drawn; " + path + " not written");
    return false;
  }
  if (IMG_SavePNG(pic->surface(), path.c_str()) != 0) {
    Log::Error("Screenshot: " + path + " could not be written: " + IMG_GetError());
    return false;
  }
  Log::Info("Screenshot written to " + path + " (" + std::to_string(pic->width()) + "x" +
            std::to_string(pic->height()) + ")");
  return true;
}

RenderSystem* RenderSystem::Current() {
  World* w = World::TryCurrent();
  return w ? w->GetSubsystem<RenderSystem>() : nullptr;
}

// If the world already has a render subsystem, the options passed here are ignored.
RenderSystem& AddRendering(World& world, RenderOptions options) {
  if (auto* r = world.GetSubsystem<RenderSystem>()) return *r;
  return world.AddSubsystem<RenderSystem>(world, std::move(options));
}

namespace Screen {
int width() {
  RenderSystem* r = RenderSystem::Current();
  return r ? r->screenWidth() : 540;
}
int height() {
  RenderSystem* r = RenderSystem::Current();
  return r ? r->screenHeight() : 960;
}
RectF safeArea() {
  RenderSystem* r = RenderSystem::Current();
  return r ? r->safeArea() : RectF{0, 0, static_cast<float>(width()), static_cast<float>(height())};
}

void DefineSettings() {
  Settings::Define(kNotchInsetsSetting, "",
                   "pixels kept clear at the screen's top,bottom,left,right as a notch would (empty: none)");
}

// Zeroes `out` first, so a failed parse leaves no insets. "44,0,0,0" is cut at each comma: the
// first part is "44" and the next search starts at index 3.
bool ParseInsets(const std::string& text, ScreenInsets& out, std::string& why) {
  out = {};
  if (text.find_first_not_of(" \t") == std::string::npos) return true;
  int values[4] = {0, 0, 0, 0};
  std::size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    // The last part takes the rest of the text, so a fifth number ends up in it ("0,5") and is
    // refused below.
    const std::size_t end = i < 3 ? text.find(',', at) : text.size();
    if (end == std::string::npos) {
      why = "four whole numbers are needed (top,bottom,left,right), found " + std::to_string(i + 1);
      return false;
    }
    std::string part = text.substr(at, end - at);
    part.erase(0, part.find_first_not_of(" \t"));
    // For a part of blanks only, the erase above has emptied it and npos + 1 wraps to 0, so this
    // stays valid.
    part.erase(part.find_last_not_of(" \t") + 1);
    const char* first = part.data();
    const char* last = first + part.size();
    auto [stop, error] = std::from_chars(first, last, values[i]);
    // from_chars stops at the first character it cannot use, so "12px" is caught by stop != last;
    // a number too big for int comes back as an error.
    if (part.empty() || error != std::errc() || stop != last || values[i] < 0 || values[i] > 100000) {
      why = "'" + part + "' is not a whole number of pixels from 0 to 100000";
      return false;
    }
    at = end + 1;
  }
  out = {values[0], values[1], values[2], values[3]};
  return true;
}

ScreenInsets InsetsFromSettings() {
  const std::string text = Settings::Get(kNotchInsetsSetting);
  ScreenInsets insets;
  if (std::string why; !ParseInsets(text, insets, why)) {
    Log::Warning(std::string("Setting ") + kNotchInsetsSetting + " = '" + text + "' ignored: " + why +
                 "; the screen has no notch");
    return {};
  }
  return insets;
}
}  // namespace Screen

}  // namespace engine
