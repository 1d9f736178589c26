#pragma once
// The SDL backends of the render subsystem (internal to engine/render).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderSystem.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Surface;

namespace engine {

// Draws draw lists with an SDL renderer; keeps the GPU copies of pictures while they live.
class DrawExecutor {
 public:
  explicit DrawExecutor(SDL_Renderer* renderer);
  ~DrawExecutor();
  DrawExecutor(const DrawExecutor&) = delete;
  DrawExecutor& operator=(const DrawExecutor&) = delete;

  // Draws a (sorted) list onto the current target of `height` pixels.
  void Execute(const DrawList& list, int width, int height);
  // The texture a camera drew into for this render texture (made at its size), or null.
  SDL_Texture* TargetFor(const std::shared_ptr<RenderTexture>& rt, bool create);
  // Clears a render texture and draws one list into it (camera targets).
  void DrawToTexture(const std::shared_ptr<RenderTexture>& target, Color clear, const DrawList& list);
  // Frees GPU copies of pictures that are gone.
  void Sweep();
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  struct Resolved {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // of the picture
    bool ok = false;            // false: an image was asked for but is missing (nothing drawn)
  };
  Resolved Resolve(const ImageRef& image, float wantW, float wantH);
  SDL_Texture* TextureOf(const PicturePtr& p);
  void DrawTriangles(SDL_Texture* tex, const std::vector<Vertex>& v, const std::vector<int>& idx, BlendMode blend,
                     Color tint);
  void ImageQuad(const DrawList::Command& c);
  void Sliced(const DrawList::Command& c);
  void Tiled(const DrawList::Command& c);
  void Filled(const DrawList::Command& c);
  void Geometry(const DrawList::Command& c);
  void Text(const DrawList::Command& c);
  void ApplyClip();

  SDL_Renderer* renderer_;
  int height_ = 0, width_ = 0;
  struct GpuPicture {
    std::weak_ptr<Picture> picture;
    SDL_Texture* texture = nullptr;
  };
  std::unordered_map<std::uint64_t, GpuPicture> pictures_;
  struct GpuTarget {
    std::weak_ptr<RenderTexture> owner;
    SDL_Texture* texture = nullptr;
  };
  std::unordered_map<std::uint64_t, GpuTarget> targets_;
  std::vector<RectF> clips_;
  std::vector<float> xy_, uv_;
  std::vector<int> colors_;
};

// An SDL window with an SDL renderer.
class WindowBackend final : public RenderBackend {
 public:
  // Null (with the reason logged) when no window can be opened.
  static std::unique_ptr<WindowBackend> Open(const RenderOptions& options);
  ~WindowBackend() override;
  int pixelWidth() const override;
  int pixelHeight() const override;
  bool draws() const override { return true; }
  void DrawFrame(Color clear, const std::vector<const DrawList*>& lists) override;
  void DrawToTexture(const std::shared_ptr<RenderTexture>& target, Color clear, const DrawList& list) override;
  void Present() override;
  PicturePtr Capture(Color clear, const std::vector<const DrawList*>& lists) override;
  void PumpEvents(World& world) override;
  void SetFullscreen(bool on) override;
  bool fullscreen() const override;

 private:
  WindowBackend() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<DrawExecutor> exec_;
  long long finger_ = -1;  // the tracked finger, -1 for none
  bool mouseDown_ = false;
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

}  // namespace engine
