#pragma once
// Drawing draw lists with an SDL renderer, shared by the SDL backends (internal to engine/render).
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/Draw.hpp"
#include "engine/render/Texture.hpp"

#include <SDL_blendmode.h>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Draws draw lists with an SDL renderer; keeps the GPU copies of pictures while they live.
class DrawExecutor {
 public:
  explicit DrawExecutor(SDL_Renderer* renderer);
  ~DrawExecutor();
  DrawExecutor(const DrawExecutor&) = delete;
  DrawExecutor& operator=(const DrawExecutor&) = delete;

  // Clears `target` (null: the window or the surface) opaque with `clear` and draws the lists
  // onto it at `width` × `height` pixels.
  void DrawLists(SDL_Texture* target, Color clear, const std::vector<const DrawList*>& lists, int width, int height);
  // Draws a (sorted) list onto the current target of `height` pixels.
  void Execute(const DrawList& list, int width, int height);
  // Clears a render texture and draws one list into it (camera targets).
  void DrawToTexture(const std::shared_ptr<RenderTexture>& target, Color clear, const DrawList& list);
  // Frees GPU copies of pictures that are gone.
  void Sweep();

 private:
  struct Resolved {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // of the picture
    bool ok = false;            // false: an image was asked for but is missing (nothing drawn)
    bool opaque = false;        // every pixel of the picture is opaque
  };
  Resolved Resolve(const ImageRef& image, float wantW, float wantH);
  SDL_Texture* TextureOf(const PicturePtr& p);
  // The texture cameras draw into for this render texture (made at its size when first
  // asked), or null when it cannot be made.
  SDL_Texture* TargetFor(const std::shared_ptr<RenderTexture>& rt);
  // `exact`: an SDL blend mode to use instead of `blend` (SDL_BLENDMODE_NONE copies).
  void DrawTriangles(SDL_Texture* tex, const std::vector<Vertex>& v, const std::vector<int>& idx, BlendMode blend,
                     Color tint, std::optional<SDL_BlendMode> exact = std::nullopt);
  void ImageQuad(const DrawList::Command& c);
  void Sliced(const DrawList::Command& c);
  // SDL's software renderer: draws the 9-slice mesh `v` upright into a picture of its own and
  // that picture turned into `quad` (the software renderer fits picture pixels to each triangle
  // on its own, which tears turned slices apart at their seams).
  void SlicedUprightThenTurned(SDL_Texture* tex, const std::vector<Vertex>& v, const std::vector<int>& idx,
                               const DrawList::Command& c);
  void Tiled(const DrawList::Command& c);
  void Filled(const DrawList::Command& c);
  void Geometry(const DrawList::Command& c);
  void Text(const DrawList::Command& c);
  void ApplyClip();
  void Clear(Color color);

  SDL_Renderer* renderer_;
  bool software_ = false;  // SDL's software renderer
  int height_ = 0, width_ = 0;
  struct GpuPicture {
    std::weak_ptr<Picture> picture;
    SDL_Texture* texture = nullptr;
    bool opaque = false;
  };
  std::unordered_map<std::uint64_t, GpuPicture> pictures_;
  struct GpuTarget {
    std::weak_ptr<RenderTexture> owner;
    SDL_Texture* texture = nullptr;
  };
  std::unordered_map<std::uint64_t, GpuTarget> targets_;
  std::vector<RectF> clips_;
};

}  // namespace engine
