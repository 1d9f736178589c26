/*
 * Turns draw lists into SDL renderer calls. Execute stores the target's size, walks the commands
 * in order and hands each to its handler; most handlers resolve their image to a texture, build
 * vertices inside the command's quad and end in DrawTriangles. Commands count y upwards from the
 * bottom and SDL counts it downwards, so positions and clips are flipped against height_ only when
 * they are handed to SDL. Textures are cached by id in two maps until Sweep finds their owners
 * gone. The clip stack lasts for one list.
 */
#include "engine/render/SdlDraw.hpp"

#include "engine/platform/Sdl.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/platform/Log.hpp"
#include "engine/render/Text.hpp"

namespace engine {

namespace {

// Clamping first keeps an overbright or negative colour from wrapping round in the cast; the rest
// is rounded, so 0.5 gives 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_BlendMode ToSdl(BlendMode b) {
  switch (b) {
    case BlendMode::Additive:
      return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply:
      return SDL_BLENDMODE_MUL;
    case BlendMode::Alpha:
      break;
  }
  return SDL_BLENDMODE_BLEND;
}

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Whether every pixel of the surface is opaque (alpha blending it changes nothing then).
bool Opaque(SDL_Surface* s) {
  // Only a cheaper drawing path depends on the answer, so false is the harmless reply whenever the
  // pixels cannot be read simply.
  const SDL_PixelFormat* f = s->format;
  if (f->Amask == 0) return true;
  if (f->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return false;
  for (int y = 0; y < s->h; ++y) {
    // The pitch is in bytes and may include padding, so the row is found on a byte pointer before
    // it is read as pixels.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & f->Amask) != f->Amask) return false;
  }
  return true;
}

// Whether the quad is an unturned, unmirrored screen rectangle.
bool Upright(const Quad& q) {
  // Looks at the bottom-left, bottom-right and top-left corners, with a thousandth of a pixel of
  // slack. A half turn also has level edges, but its bottom-right corner lies left of its
  // bottom-left one, so the order tests reject it.
  return std::fabs(q.p[0].y - q.p[1].y) < 1e-3f && std::fabs(q.p[0].x - q.p[3].x) < 1e-3f && q.p[1].x > q.p[0].x &&
         q.p[3].y > q.p[0].y;
}

// The corners of a picture's UV rectangle with flips, in quad order (bl, br, tr, tl).
std::array<Vec2, 4> CornerUvs(const ImageStyle& s) {
  // Flips swap the texture coordinates and leave the corners where they are, so the quad's shape
  // is the same either way.
  float u0 = s.uv.u0, u1 = s.uv.u1, v0 = s.uv.v0, v1 = s.uv.v1;
  if (s.flipX) std::swap(u0, u1);
  if (s.flipY) std::swap(v0, v1);
  return {Vec2{u0, v0}, Vec2{u1, v0}, Vec2{u1, v1}, Vec2{u0, v1}};
}

}  // namespace

DrawExecutor::DrawExecutor(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  // If SDL cannot describe the renderer it counts as not software, and Sliced then draws turned
  // quads directly.
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The renderer must still be alive here, so an owner has to drop its executor before destroying
// the renderer, as WindowBackend's destructor does.
DrawExecutor::~DrawExecutor() {
  // The renderer frees its textures itself when it goes; these are freed first to be tidy.
  for (auto& [id, g] : pictures_) SDL_DestroyTexture(g.texture);
  for (auto& [id, g] : targets_) SDL_DestroyTexture(g.texture);
}

SDL_Texture* DrawExecutor::TextureOf(const PicturePtr& p) {
  if (!p || !p->surface()) return nullptr;
  // A picture is uploaded once per id; changes to its surface after that do not reach the texture.
  auto it = pictures_.find(p->id());
  if (it != pictures_.end()) return it->second.texture;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, p->surface());
  // A failure is not remembered, so the next draw of the picture tries again and logs again.
  if (!t) {
    Log::Error(std::string("A picture could not be made into a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  // The map holds only a weak pointer, so caching does not keep a picture alive. Its opacity is
  // worked out once here because the scan visits every pixel.
  pictures_[p->id()] = {p, t, Opaque(p->surface())};
  return t;
}

SDL_Texture* DrawExecutor::TargetFor(const std::shared_ptr<RenderTexture>& target) {
  if (!target) return nullptr;
  RenderTexture& rt = *target;
  auto it = targets_.find(rt.id());
  if (it != targets_.end()) return it->second.texture;
  // A new target's contents are undefined until it is cleared, which DrawToTexture does straight
  // after asking for it.
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, rt.width(), rt.height());
  if (!t) {
    Log::Error(std::string("A render texture could not be made: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  targets_[rt.id()] = {target, t};
  return t;
}

void DrawExecutor::DrawToTexture(const std::shared_ptr<RenderTexture>& target, Color clear, const DrawList& list) {
  SDL_Texture* t = TargetFor(target);
  if (!t) return;
  const RenderTexture& rt = *target;
  SDL_SetRenderTarget(renderer_, t);
  // The clear colour keeps its alpha here, unlike in DrawLists, so a render texture can have a
  // see-through background.
  Clear(clear);
  Execute(list, rt.width(), rt.height());
  // This goes back to the default target, not to the one set before, so it must not be called
  // while another texture is being drawn into.
  SDL_SetRenderTarget(renderer_, nullptr);
}

void DrawExecutor::Clear(Color color) {
  SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
  SDL_RenderClear(renderer_);
}

void DrawExecutor::DrawLists(SDL_Texture* target, Color clear, const std::vector<const DrawList*>& lists, int width,
                             int height) {
  // The target stays set on return: Capture reads the pixels back from it before switching away.
  SDL_SetRenderTarget(renderer_, target);
  Clear(clear.WithAlpha(1));
  for (const DrawList* l : lists) Execute(*l, width, height);
}

// The maps hold raw texture pointers, so each texture is destroyed before its entry goes.
// WindowBackend calls this after drawing a frame's lists.
void DrawExecutor::Sweep() {
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (it->second.picture.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (it->second.owner.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = targets_.erase(it);
    } else {
      ++it;
    }
  }
}

// There are three outcomes: no image asked for gives ok with a null texture, which draws plain
// colour; a missing image gives not ok, and callers draw nothing; otherwise the texture comes with
// its size.
DrawExecutor::Resolved DrawExecutor::Resolve(const ImageRef& image, float wantW, float wantH) {
  Resolved r;
  if (image.kind == ImageRef::Kind::None) {
    r.ok = true;
    return r;
  }
  if (image.kind == ImageRef::Kind::Texture) {
    if (!image.texture) return r;
    // Only looks the target up and does not create one, since a new one would hold nothing drawn
    // yet. A render texture without a target goes on to the texture cache below. Targets are left
    // marked as not opaque, because they may be cleared with any alpha.
    auto it = targets_.find(image.texture->id());
    if (it != targets_.end()) {
      r.texture = it->second.texture;
      r.width = image.texture->width();
      r.height = image.texture->height();
      r.ok = true;
      return r;
    }
  }
  PicturePtr p = TextureCache::Shared().Resolve(image, wantW, wantH);
  if (!p) return r;
  r.texture = TextureOf(p);
  r.width = p->width();
  r.height = p->height();
  r.ok = r.texture != nullptr;
  // When r.ok holds, TextureOf has stored the entry. Testing it first matters, as indexing the map
  // after a failed upload would insert an empty entry.
  r.opaque = r.ok && pictures_[p->id()].opaque;
  return r;
}

void DrawExecutor::DrawTriangles(SDL_Texture* tex, const std::vector<Vertex>& v, const std::vector<int>& idx,
                                 BlendMode blend, Color tint, std::optional<SDL_BlendMode> exact) {
  if (v.empty()) return;
  // The buffer is kept between calls to save an allocation per draw; its old contents are
  // overwritten below.
  static thread_local std::vector<SDL_Vertex> sv;
  sv.resize(v.size());
  const float h = static_cast<float>(height_);
  for (size_t i = 0; i < v.size(); ++i) {
    Color c = Mul(v[i].color, tint);
    // Both axes that point up are turned over here: at height 600 a y of 100 becomes 500, and a v
    // of 0.25 becomes 0.75. Callers must pass unflipped values.
    sv[i].position = {v[i].position.x, h - v[i].position.y};
    sv[i].color = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    sv[i].tex_coord = {v[i].uv.x, 1.0f - v[i].uv.y};
  }
  SDL_BlendMode mode = exact ? *exact : ToSdl(blend);
  // SDL takes the blend mode from the texture when there is one and from the renderer when there
  // is none, so both are set.
  if (tex) SDL_SetTextureBlendMode(tex, mode);
  SDL_SetRenderDrawBlendMode(renderer_, mode);
  // Without indices SDL takes the vertices three at a time as separate triangles.
  SDL_RenderGeometry(renderer_, tex, sv.data(), static_cast<int>(sv.size()), idx.empty() ? nullptr : idx.data(),
                     static_cast<int>(idx.size()));
}

// Picks the cheapest way that gives the right picture: a filled rectangle, a scaled copy, or two
// triangles for turned quads and partial UV rectangles.
void DrawExecutor::ImageQuad(const DrawList::Command& c) {
  Resolved r = Resolve(c.image, c.quad.Width(), c.quad.Height());
  if (!r.ok) return;
  const Quad& q = c.quad;
  const bool upright = Upright(q);
  if (upright && !r.texture) {
    Color k = c.style.color;
    SDL_SetRenderDrawBlendMode(renderer_, ToSdl(c.style.blend));
    SDL_SetRenderDrawColor(renderer_, Byte(k.r), Byte(k.g), Byte(k.b), Byte(k.a));
    // SDL wants the top-left corner: a quad from y 100 to 150 at height 600 starts at 450 and is
    // 50 high.
    SDL_FRect dst{q.p[0].x, static_cast<float>(height_) - q.p[3].y, q.p[1].x - q.p[0].x, q.p[3].y - q.p[0].y};
    SDL_RenderFillRectF(renderer_, &dst);
    return;
  }
  // An opaque picture drawn without fading covers what is under it: no blending needed.
  const bool covers = r.opaque && c.style.blend == BlendMode::Alpha && Byte(c.style.color.a) == 255;
  // The copy below takes the whole texture as its source, so a picture cut by a UV rectangle must
  // go through the triangles. Flips are fine, as SDL can mirror a copy.
  if (upright && r.texture && c.style.uv == UvRect{}) {
    // An unturned picture: a plain (scaled) copy, much cheaper than triangles in software.
    Color k = c.style.color;
    SDL_SetTextureColorMod(r.texture, Byte(k.r), Byte(k.g), Byte(k.b));
    SDL_SetTextureAlphaMod(r.texture, Byte(k.a));
    SDL_SetTextureBlendMode(r.texture, covers ? SDL_BLENDMODE_NONE : ToSdl(c.style.blend));
    SDL_FRect dst{q.p[0].x, static_cast<float>(height_) - q.p[3].y, q.p[1].x - q.p[0].x, q.p[3].y - q.p[0].y};
    int flip = (c.style.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.style.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, r.texture, nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    // Colour and alpha mods stay on the texture, which other commands share, so they go back to
    // neutral.
    SDL_SetTextureColorMod(r.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(r.texture, 255);
    return;
  }
  auto uv = CornerUvs(c.style);
  static thread_local std::vector<Vertex> v(4);
  v.resize(4);
  for (int i = 0; i < 4; ++i) v[i] = {c.quad.p[i], Color::White(), uv[i]};
  static const std::vector<int> idx{0, 1, 2, 0, 2, 3};
  DrawTriangles(r.texture, v, idx, c.style.blend, c.style.color,
                covers ? std::optional<SDL_BlendMode>(SDL_BLENDMODE_NONE) : std::nullopt);
}

// Builds a 4 by 4 grid of vertices, making nine cells: the corners keep the border's size while
// the edges and the centre stretch. A negative left border means none was given, and a sprite's
// own border is used if it is known.
void DrawExecutor::Sliced(const DrawList::Command& c) {
  Border b = c.border;
  int ownW = 0, ownH = 0;
  if (c.image.kind == ImageRef::Kind::Sprite) {
    if (const SpriteInfo* info = Sprites::Info(c.image.name)) {
      ownW = info->width;
      ownH = info->height;
      if (b.left < 0) b = info->border;
    }
  }
  if (b.left < 0) b = {};
  float scale = c.borderScale > 0 ? c.borderScale : 1;
  // The picture is asked for at its own scaled size, not the quad's, because the corners are drawn
  // at that size.
  Resolved r = Resolve(c.image, ownW > 0 ? ownW * scale : 0, ownH > 0 ? ownH * scale : 0);
  if (!r.ok) return;
  if (ownW <= 0) {
    // Without a sprite's size the resolved picture's is used; at least 1, since the UV fractions
    // below divide by it.
    ownW = std::max(1, r.width);
    ownH = std::max(1, r.height);
  }
  const float W = c.quad.Width(), H = c.quad.Height();
  if (W <= 0 || H <= 0) return;
  const bool turned = software_ && !Upright(c.quad);
  const Quad upright = Quad::FromRect({0, 0, W, H});
  const Quad& at = turned ? upright : c.quad;
  float bl = b.left * scale, br = b.right * scale, bb = b.bottom * scale, bt = b.top * scale;
  // Borders wider than the quad shrink together so they still meet.
  if (bl + br > W && bl + br > 0) {
    // Left 30 and right 10 in a quad 20 wide give k = 0.5, so they become 15 and 5 and meet
    // exactly.
    float k = W / (bl + br);
    bl *= k;
    br *= k;
  }
  if (bb + bt > H && bb + bt > 0) {
    float k = H / (bb + bt);
    bb *= k;
    bt *= k;
  }
  const float fx[4] = {0, bl / W, 1 - br / W, 1};
  const float fy[4] = {0, bb / H, 1 - bt / H, 1};
  // Positions are fractions of the quad with scaled borders, UVs fractions of the picture with
  // unscaled ones. A border of 16 on a picture 64 wide, at scale 2 in a quad 256 wide, ends at
  // 32/256 = 0.125 across the quad but at 16/64 = 0.25 in the picture.
  float us[4] = {0, b.left / ownW, 1 - b.right / ownW, 1};
  float vs[4] = {0, b.bottom / ownH, 1 - b.top / ownH, 1};
  // Keep the sampling of each cell inside it: linear filtering would blend a border's edge
  // into the middle otherwise (a faint seam).
  if (r.width > 2 && b.left > 0) us[1] += 0.5f / r.width;
  if (r.width > 2 && b.right > 0) us[2] -= 0.5f / r.width;
  if (r.height > 2 && b.bottom > 0) vs[1] += 0.5f / r.height;
  if (r.height > 2 && b.top > 0) vs[2] -= 0.5f / r.height;
  // Map into the style's UV rectangle and flips.
  const UvRect& uvr = c.style.uv;
  // The flip comes before the mapping, so a mirrored picture still samples only its own part of
  // the texture.
  for (float& u : us) u = uvr.u0 + (uvr.u1 - uvr.u0) * (c.style.flipX ? 1 - u : u);
  for (float& v : vs) v = uvr.v0 + (uvr.v1 - uvr.v0) * (c.style.flipY ? 1 - v : v);
  std::vector<Vertex> v(16);
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) v[j * 4 + i] = {at.Along(fx[i], fy[j]), Color::White(), {us[i], vs[j]}};
  std::vector<int> idx;
  idx.reserve(54);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !c.fillCenter) continue;
      int a = j * 4 + i;
      // Vertices run in rows of four, so a + 4 lies above a. The centre cell has a = 5 and gives
      // 5, 6, 10 and 5, 10, 9.
      idx.insert(idx.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
    }
  if (turned)
    SlicedUprightThenTurned(r.texture, v, idx, c);
  else
    DrawTriangles(r.texture, v, idx, c.style.blend, c.style.color);
}

void DrawExecutor::SlicedUprightThenTurned(SDL_Texture* tex, const std::vector<Vertex>& v, const std::vector<int>& idx,
                                           const DrawList::Command& c) {
  const int w = std::max(1, static_cast<int>(std::ceil(c.quad.Width())));
  const int h = std::max(1, static_cast<int>(std::ceil(c.quad.Height())));
  SDL_Texture* flat = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!flat) {
    DrawTriangles(tex, v, idx, c.style.blend, c.style.color);  // torn, but drawn
    return;
  }
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  // DrawTriangles flips y against height_, so the size must be the small picture's while drawing
  // into it and the real target's again afterwards.
  const int keepW = width_, keepH = height_;
  SDL_SetRenderTarget(renderer_, flat);
  // A new texture's contents are undefined, and a centre that is not filled has to stay
  // see-through.
  Clear(Color::Clear());
  width_ = w;
  height_ = h;
  // The picture's own pixels, alpha included; the colour and blending come with the turn.
  DrawTriangles(tex, v, idx, BlendMode::Alpha, Color::White(), SDL_BLENDMODE_NONE);
  width_ = keepW;
  height_ = keepH;
  SDL_SetRenderTarget(renderer_, target);
  // Switching targets loses the clip of a texture target, so it is set again. This has to follow
  // the restored height_, which ApplyClip uses.
  ApplyClip();
  // A quad 100.5 wide gets a picture 101 wide, so u1 is 100.5 / 101, about 0.995, and the empty
  // strip is left out.
  const float u1 = c.quad.Width() / w, v1 = c.quad.Height() / h;
  // The slices fill the bottom-left of the picture, whose size is rounded up to whole pixels.
  std::vector<Vertex> quad{{c.quad.p[0], Color::White(), {0, 0}},
                           {c.quad.p[1], Color::White(), {u1, 0}},
                           {c.quad.p[2], Color::White(), {u1, v1}},
                           {c.quad.p[3], Color::White(), {0, v1}}};
  static const std::vector<int> two{0, 1, 2, 0, 2, 3};
  DrawTriangles(flat, quad, two, c.style.blend, c.style.color);
  SDL_DestroyTexture(flat);
}

void DrawExecutor::Tiled(const DrawList::Command& c) {
  const float W = c.quad.Width(), H = c.quad.Height();
  // The sizes are divided by below, so empty quads and tiles without a size stop here.
  if (W <= 0 || H <= 0 || c.tileSize.x <= 0 || c.tileSize.y <= 0) return;
  Resolved r = Resolve(c.image, c.tileSize.x, c.tileSize.y);
  if (!r.ok) return;
  // The small subtraction keeps rounding errors from adding an empty column: 3.00001 still gives 3
  // tiles, while 2.5 also gives 3, the last one cut.
  int nx = static_cast<int>(std::ceil(W / c.tileSize.x - 1e-4f));
  int ny = static_cast<int>(std::ceil(H / c.tileSize.y - 1e-4f));
  // The product is taken in 64 bits so that a huge count cannot overflow before it is compared.
  if (static_cast<long long>(nx) * ny > 20000) {
    // Far too many tiles to be meant: one stretched picture instead.
    ImageQuad(c);
    return;
  }
  std::vector<Vertex> v;
  std::vector<int> idx;
  v.reserve(static_cast<size_t>(nx) * ny * 4);
  idx.reserve(static_cast<size_t>(nx) * ny * 6);
  const UvRect& uvr = c.style.uv;
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      float x0 = i * c.tileSize.x, y0 = j * c.tileSize.y;
      float x1 = std::min(W, x0 + c.tileSize.x), y1 = std::min(H, y0 + c.tileSize.y);
      // Tiles start at the bottom-left and are cut at the right and top. With width 250 and tiles
      // of 100 the third spans 200 to 250, so du is 0.5 and it shows half the picture.
      float du = (x1 - x0) / c.tileSize.x, dv = (y1 - y0) / c.tileSize.y;
      float u0 = 0, u1 = du, v0 = 0, v1 = dv;
      if (c.style.flipX) {
        // A mirrored tile starts from the picture's far end, so one cut to half runs from 1 to
        // 0.5.
        u0 = 1;
        u1 = 1 - du;
      }
      if (c.style.flipY) {
        v0 = 1;
        v1 = 1 - dv;
      }
      auto U = [&](float u) { return uvr.u0 + (uvr.u1 - uvr.u0) * u; };
      auto V = [&](float t) { return uvr.v0 + (uvr.v1 - uvr.v0) * t; };
      // Each tile has four vertices of its own: neighbours meet at the same point but need
      // different UVs there.
      int base = static_cast<int>(v.size());
      v.push_back({c.quad.Along(x0 / W, y0 / H), Color::White(), {U(u0), V(v0)}});
      v.push_back({c.quad.Along(x1 / W, y0 / H), Color::White(), {U(u1), V(v0)}});
      v.push_back({c.quad.Along(x1 / W, y1 / H), Color::White(), {U(u1), V(v1)}});
      v.push_back({c.quad.Along(x0 / W, y1 / H), Color::White(), {U(u0), V(v1)}});
      idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  DrawTriangles(r.texture, v, idx, c.style.blend, c.style.color);
}

void DrawExecutor::Filled(const DrawList::Command& c) {
  float a = c.fillAmount;
  if (a <= 0) return;
  Resolved r = Resolve(c.image, c.quad.Width(), c.quad.Height());
  if (!r.ok) return;
  const UvRect& uvr = c.style.uv;
  // Position and UV come from the same fractions, so a partial fill cuts the picture off and does
  // not squeeze it.
  auto vert = [&](float fu, float fv) {
    float u = c.style.flipX ? 1 - fu : fu, v = c.style.flipY ? 1 - fv : fv;
    return Vertex{
        c.quad.Along(fu, fv), Color::White(), {uvr.u0 + (uvr.u1 - uvr.u0) * u, uvr.v0 + (uvr.v1 - uvr.v0) * v}};
  };
  std::vector<Vertex> v;
  std::vector<int> idx;
  if (c.fillMethod == FillMethod::Horizontal || c.fillMethod == FillMethod::Vertical) {
    // A quarter fill covers 0 to 0.25, or 0.75 to 1 from the end.
    float lo = c.fillFromEnd ? 1 - a : 0, hi = c.fillFromEnd ? 1 : a;
    if (c.fillMethod == FillMethod::Horizontal)
      v = {vert(lo, 0), vert(hi, 0), vert(hi, 1), vert(lo, 1)};
    else
      v = {vert(0, lo), vert(1, lo), vert(1, hi), vert(0, hi)};
    idx = {0, 1, 2, 0, 2, 3};
  } else {
    // A pie from the top, counter-clockwise (clockwise from the end), as a fan from the
    // centre through the square's corners that the sweep passes.
    const float sweep = a * 360.0f;
    const float sign = c.fillFromEnd ? 1.0f : -1.0f;
    auto edgePoint = [&](float deg) {
      float t = deg * kDeg2Rad;
      Vec2 d{sign * std::sin(t), std::cos(t)};
      // Dividing by the larger part pushes the point from the circle out to the square's edge: at
      // 45 degrees both parts are equal, which lands exactly on a corner.
      float m = std::max(std::fabs(d.x), std::fabs(d.y));
      return Vec2{0.5f + 0.5f * d.x / m, 0.5f + 0.5f * d.y / m};
    };
    // For half a pie the angles are 0, 45, 135 and 180, giving three triangles round the centre.
    // The strict comparison keeps a sweep that ends on a corner from adding it twice.
    std::vector<float> angles{0};
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f})
      if (corner < sweep) angles.push_back(corner);
    angles.push_back(sweep);
    v.push_back(vert(0.5f, 0.5f));
    for (float deg : angles) {
      Vec2 p = edgePoint(deg);
      v.push_back(vert(p.x, p.y));
    }
    for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
  }
  DrawTriangles(r.texture, v, idx, c.style.blend, c.style.color);
}

void DrawExecutor::Geometry(const DrawList::Command& c) {
  // tileSize carries the pixel size the picture is wanted at (renderers set it).
  Resolved r = Resolve(c.image, c.tileSize.x, c.tileSize.y);
  if (!r.ok) return;
  // The vertices are used as they come, already in the target's pixels; only the style's colour
  // and blending are added.
  DrawTriangles(r.texture, c.vertices, c.indices, c.style.blend, c.style.color);
}

void DrawExecutor::Text(const DrawList::Command& c) {
  const TextStyle& st = c.textStyle;
  // The outline's alpha is multiplied by the text's, so fully transparent text has no outline to
  // draw either.
  if (c.text.empty() || st.color.a <= 0) return;
  const float W = c.quad.Width(), H = c.quad.Height();
  auto img = TextCache::Shared().Render(c.text, st, W);
  if (!img || !img->fill) return;
  // Place the block in the box (box-local pixels, origin at its bottom-left).
  float x0 = 0;
  // Only a block wider than its box is moved. At 140 in a box of 100, centring starts it at -20
  // and right alignment at -40; otherwise it runs over on the right.
  if (img->width > W) {
    if (st.align == HAlign::Center)
      x0 = (W - img->width) / 2;
    else if (st.align == HAlign::Right)
      x0 = W - img->width;
  }
  // The block's top edge, measured up from the box's bottom: a block 20 high in a box of 50 has it
  // at 50, 35 or 20 for top, middle and bottom.
  float top = H;
  if (st.valign == VAlign::Middle)
    top = (H + img->height) / 2;
  else if (st.valign == VAlign::Bottom)
    top = static_cast<float>(img->height);
  // One pixel's step along each side of the quad, so text turns with its box. A side without
  // length gives no direction, and the screen's axis stands in for it.
  Vec2 ux = W > 0 ? (c.quad.p[1] - c.quad.p[0]) / W : Vec2{1, 0};
  Vec2 uy = H > 0 ? (c.quad.p[3] - c.quad.p[0]) / H : Vec2{0, 1};
  if (W <= 0) ux = {1, 0};
  if (H <= 0) uy = {0, 1};
  auto at = [&](float lx, float ly) { return c.quad.p[0] + ux * lx + uy * ly; };
  auto draw = [&](const PicturePtr& pic, float lx, float ly, float w, float h, Color color) {
    SDL_Texture* t = TextureOf(pic);
    if (!t) return;
    std::vector<Vertex> v{{at(lx, ly), Color::White(), {0, 0}},
                          {at(lx + w, ly), Color::White(), {1, 0}},
                          {at(lx + w, ly + h), Color::White(), {1, 1}},
                          {at(lx, ly + h), Color::White(), {0, 1}}};
    static const std::vector<int> idx{0, 1, 2, 0, 2, 3};
    DrawTriangles(t, v, idx, BlendMode::Alpha, color);
  };
  float bottom = top - img->height;
  if (img->outline) {
    // The outline picture is larger by outlinePx on every side, so it starts that much further
    // left and down. It is drawn first so the fill lies over it.
    float o = static_cast<float>(img->outlinePx);
    Color oc = st.outlineColor;
    oc.a *= st.color.a;
    draw(img->outline, x0 - o, bottom - o, img->width + 2 * o, img->height + 2 * o, oc);
  }
  draw(img->fill, x0, bottom, static_cast<float>(img->width), static_cast<float>(img->height), st.color);
}

void DrawExecutor::ApplyClip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const RectF& r = clips_.back();
  // SDL wants the top edge: a clip from y 100 to 150 at height 600 starts at 450.
  SDL_Rect rect{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(height_ - r.yMax())),
                std::max(0, static_cast<int>(std::ceil(r.w))), std::max(0, static_cast<int>(std::ceil(r.h)))};
  if (rect.w == 0 || rect.h == 0) rect = {-10, -10, 1, 1};  // nothing shows through an empty clip
  SDL_RenderSetClipRect(renderer_, &rect);
}

void DrawExecutor::Execute(const DrawList& list, int width, int height) {
  width_ = width;
  height_ = height;
  // Each list starts unclipped, whatever was set on the renderer before.
  clips_.clear();
  SDL_RenderSetClipRect(renderer_, nullptr);
  for (const DrawList::Command& c : list.commands()) {
    switch (c.type) {
      case DrawList::Command::Type::Image:
        ImageQuad(c);
        break;
      case DrawList::Command::Type::Sliced:
        Sliced(c);
        break;
      case DrawList::Command::Type::Tiled:
        Tiled(c);
        break;
      case DrawList::Command::Type::Filled:
        Filled(c);
        break;
      case DrawList::Command::Type::Geometry:
        Geometry(c);
        break;
      case DrawList::Command::Type::Text:
        Text(c);
        break;
      case DrawList::Command::Type::PushClip: {
        RectF r = c.clip;
        if (!clips_.empty()) {
          const RectF& o = clips_.back();
          // The stack stores each clip already cut by the one around it, so its last entry alone
          // is enough for ApplyClip and a pop brings back the outer clip. An outer span of 0 to
          // 100 and an inner one of 80 to 140 leave 80 to 100; spans that do not meet give size 0,
          // not a negative one.
          float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
          float x1 = std::min(r.xMax(), o.xMax()), y1 = std::min(r.yMax(), o.yMax());
          r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
        clips_.push_back(r);
        ApplyClip();
        break;
      }
      case DrawList::Command::Type::PopClip:
        // A pop without a matching push is ignored.
        if (!clips_.empty()) clips_.pop_back();
        ApplyClip();
        break;
    }
  }
  // A list that ends with clips still pushed must not leave the renderer clipped for whatever is
  // drawn next.
  if (!clips_.empty()) {
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
}

}  // namespace engine
