/*
 * Finds content sprites, turns sprite and picture files into RGBA pixels, and keeps the results in
 * a cache bounded by memory. Sprites::Info resolves a name to a file once, measures it and applies
 * the JSON descriptions; TextureCache then uses that record to pick a pixel size, build a key and
 * load or rasterise on a miss. TextureCache::Resolve is the entry that maps an ImageRef to one of
 * these routes, or straight to the pixels of a render texture. Failures are remembered both per
 * name and per cache key, so a broken file is neither retried nor logged on each draw until the
 * matching clear call.
 */
#include "engine/render/Texture.hpp"

#include "engine/platform/Sdl.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>

#include "engine/core/ContentReader.hpp"
#include "engine/core/Resources.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Paths.hpp"

namespace engine {

namespace {
// One counter serves both Picture and RenderTexture, so an id identifies one object across the two
// types. It starts at 1, which leaves 0 unused.
std::atomic<std::uint64_t> g_nextPictureId{1};

// Every picture is kept as RGBA bytes in memory order, whatever the file held.
SDL_Surface* ToRgba(SDL_Surface* s) {
  if (!s) return nullptr;
  if (s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  // The source is freed even when the conversion failed and null is returned, so callers must go
  // on with the returned pointer only.
  SDL_FreeSurface(s);
  return converted;
}

// Ignores case in `s` only; `end` must be given in lower case. "BOX.SVG" matches ".svg", but
// nothing would match ".SVG".
bool EndsWith(std::string_view s, std::string_view end) {
  if (s.size() < end.size()) return false;
  for (size_t i = 0; i < end.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - end.size() + i])) != end[i]) return false;
  return true;
}

// The number of an attribute such as width="96" or width="96px" in the <svg> tag; 0 if none.
float SvgAttribute(std::string_view tag, std::string_view attr) {
  size_t pos = 0;
  while ((pos = tag.find(attr, pos)) != std::string_view::npos) {
    // The name must start the tag text or follow white space, otherwise the "width" inside
    // stroke-width="2" would be taken for the picture's width.
    bool boundary = pos == 0 || std::isspace(static_cast<unsigned char>(tag[pos - 1]));
    size_t eq = pos + attr.size();
    while (eq < tag.size() && std::isspace(static_cast<unsigned char>(tag[eq]))) ++eq;
    if (boundary && eq < tag.size() && tag[eq] == '=') {
      size_t q = eq + 1;
      while (q < tag.size() && std::isspace(static_cast<unsigned char>(tag[q]))) ++q;
      if (q < tag.size() && (tag[q] == '"' || tag[q] == '\'')) {
        // The value runs to the same kind of quote that opened it. Without a closing quote, substr
        // clips the oversized count and the rest of the tag is used.
        std::string value(tag.substr(q + 1, tag.find(tag[q], q + 1) - q - 1));
        // A percentage is relative to a container and gives no pixel size, so it counts as no
        // value and SvgSize turns to the viewBox.
        if (value.find('%') != std::string::npos) return 0;
        char* end = nullptr;
        float v = std::strtof(value.c_str(), &end);
        return end != value.c_str() && v > 0 ? v : 0;
      }
    }
    pos += attr.size();
  }
  return 0;
}

// The SVG's own size from its width/height attributes, else its viewBox.
bool SvgSize(const std::string& text, int& w, int& h) {
  size_t start = text.find("<svg");
  if (start == std::string::npos) return false;
  size_t end = text.find('>', start);
  if (end == std::string::npos) return false;
  std::string_view tag(text.data() + start, end - start);
  float fw = SvgAttribute(tag, "width"), fh = SvgAttribute(tag, "height");
  // Both sides come from the same source: if just one attribute is usable, it is dropped and the
  // viewBox supplies both. With width="96", no height and viewBox="0 0 64 32", the size is 64 x
  // 32.
  if (fw <= 0 || fh <= 0) {
    size_t vb = tag.find("viewBox");
    if (vb != std::string_view::npos) {
      size_t q = tag.find_first_of("\"'", vb);
      if (q != std::string_view::npos) {
        float x, y, vw, vh;
        std::string value(tag.substr(q + 1, tag.find(tag[q], q + 1) - q - 1));
        // The four numbers may be separated by commas or spaces; with the commas turned into
        // spaces, one sscanf pattern reads both "0,0,64,32" and "0 0 64 32".
        std::replace(value.begin(), value.end(), ',', ' ');
        if (std::sscanf(value.c_str(), "%f %f %f %f", &x, &y, &vw, &vh) == 4 && vw > 0 && vh > 0) {
          fw = vw;
          fh = vh;
        }
      }
    }
  }
  if (fw <= 0 || fh <= 0) return false;
  // Rounding could give 0 for a side below half a pixel, so each side is held at 1 or more.
  w = std::max(1, static_cast<int>(std::lround(fw)));
  h = std::max(1, static_cast<int>(std::lround(fh)));
  return true;
}

SDL_Surface* RasteriseSvg(const std::string& text, int w, int h) {
  // The stream reads straight from `text` without copying it, so the string must stay alive until
  // SDL_RWclose.
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  if (!rw) return nullptr;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  s = ToRgba(s);
  if (s && (s->w != w || s->h != h)) {
    // The rasteriser keeps the picture's proportions; stretch to the exact size asked.
    SDL_Surface* exact = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (exact) {
      // With blending on, the copy onto the empty surface would multiply the colours by their
      // alpha and darken soft edges. Mode NONE copies all four channels as they are and keeps the
      // alpha straight.
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
      SDL_BlitScaled(s, nullptr, exact, nullptr);
    }
    SDL_FreeSurface(s);
    // If the exact surface could not be created this is null, so the caller sees a failure and not
    // a picture of another size.
    s = exact;
  }
  return s;
}

// A name is put into one of these maps by Sprites::Info, depending on the outcome. The unique_ptr
// owns the SpriteInfo that callers hold raw pointers to; in `missing` only the presence of the key
// matters, not the bool. std::less<> allows lookups by string_view without building a string.
struct SpriteTable {
  std::map<std::string, std::unique_ptr<SpriteInfo>, std::less<>> known;
  std::map<std::string, bool, std::less<>> missing;
};
SpriteTable& Table() {
  static SpriteTable t;
  return t;
}

// Applies one description: {"pixelsPerUnit": n, "pivot": [x, y] (from the bottom-left, y up),
// "pivotTopLeft": [x, y] (from the top-left, y down, as the art notes give it),
// "border": {"left": l, "top": t, "right": r, "bottom": b} (picture pixels)}.
void ApplyDescription(SpriteInfo& info, const ContentReader& in) {
  try {
    in.ExpectObject();
  } catch (const ContentError& e) {
    Log::Error(std::string(e.what()) + "; not used");
    return;
  }
  // Each setting on its own: a faulty one is reported and the others still count.
  for (const ContentReader& v : in.Members()) {
    const std::string& key = v.key();
    try {
      if (key == "pixelsPerUnit") {
        const float ppu = v.Float();
        if (ppu <= 0) v.Expected("a number above 0");
        info.pixelsPerUnit = ppu;
      } else if (key == "pivot" || key == "pivotTopLeft") {
        const Vec2 p = v.Vector2();
        // Pivots are stored from the bottom-left, so a top-left one has its y flipped: [0.5, 0.25]
        // becomes (0.5, 0.75).
        info.pivot = key == "pivot" ? p : Vec2{p.x, 1 - p.y};
      } else if (key == "border") {
        v.AllowOnly({"left", "top", "right", "bottom"}, "side");
        // The sides are gathered in a fresh Border and stored only at the end, so an error in one
        // side leaves the earlier border whole. It also means that a later description replaces
        // the entire border: sides it omits do not carry over from an earlier one.
        Border b;
        for (auto [side, inset] :
             {std::pair{"left", &b.left}, {"top", &b.top}, {"right", &b.right}, {"bottom", &b.bottom}})
          if (auto n = v.Optional(side)) {
            *inset = n->Float();
            if (*inset < 0) n->Expected("an inset of at least 0");
          }
        info.border = b;
      } else {
        in.Fail("unknown setting '" + key + "' (pixelsPerUnit, pivot, pivotTopLeft, border)");
      }
    } catch (const ContentError& e) {
      Log::Error(std::string(e.what()) + "; not used");
    }
  }
}

// A description file's JSON; null (logged) when it cannot be read.
Json DescriptionFile(const std::string& path, std::string_view otherwise) {
  auto text = Files::ReadAll(path);
  if (!text) return nullptr;
  try {
    return ParseContent(*text, path);
  } catch (const ContentError& e) {
    Log::Error(std::string(e.what()) + "; " + std::string(otherwise));
    return nullptr;
  }
}

// content/sprites/sprites.json: {"default": {...}, "NAME": {...}, ...}, read once.
const Json& SpriteTableFile(std::string& pathOut) {
  static std::string path;
  static Json table;
  // The starting value cannot equal a path ending in /sprites/sprites.json, so the first call
  // loads the table. Later calls load again only when the content folder has changed.
  static std::string loadedFor = "\x01";
  std::string want = Paths::ContentDir() + "/sprites/sprites.json";
  if (loadedFor != want) {
    // Recorded before the file is read, so a broken table is reported once and then stands as an
    // empty object.
    loadedFor = want;
    path = want;
    table = Json::object();
    if (Files::Exists(want)) {
      Json j = DescriptionFile(want, "sprites keep their defaults");
      if (j.is_object())
        table = std::move(j);
      else if (!j.is_null())
        Log::Error(want + ": should be an object of sprite names to descriptions");
    }
  }
  pathOut = path;
  return table;
}

// Applies the shared defaults, then the sprite's entry in the table, then the JSON file beside the
// picture; a later one overrides the settings it names. Needs info.name and info.path to be filled
// in already.
void Describe(SpriteInfo& info) {
  std::string tablePath;
  const ContentReader table(SpriteTableFile(tablePath), tablePath, ContentNotation::QuotedNames);
  if (auto shared = table.Optional("default")) ApplyDescription(info, *shared);
  if (auto own = table.Optional(info.name)) ApplyDescription(info, *own);
  // Swaps the extension of the picture's own path, so box.svg and box.png both look for box.json
  // in the same folder.
  const std::string side = info.path.substr(0, info.path.find_last_of('.')) + ".json";
  if (!Files::Exists(side)) return;
  const Json sidecar = DescriptionFile(side, "the sprite keeps its defaults");
  if (!sidecar.is_null()) ApplyDescription(info, ContentReader(sidecar, side, ContentNotation::QuotedNames));
}
}  // namespace

// --- Picture ---

Picture::Picture(SDL_Surface* surface) : surface_(surface), id_(g_nextPictureId++) {}
Picture::~Picture() { SDL_FreeSurface(surface_); }
int Picture::width() const { return surface_ ? surface_->w : 0; }
int Picture::height() const { return surface_ ? surface_->h : 0; }
// Counts whole rows by their pitch, including any padding. The cache adds and subtracts this
// number, so it must not change while a picture is cached.
std::size_t Picture::bytes() const {
  return surface_ ? static_cast<std::size_t>(surface_->pitch) * static_cast<std::size_t>(surface_->h) : 0;
}
Color Picture::PixelAt(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::Clear();
  // Rows are found by pitch, not by width * 4, because a surface may pad them. The 4-byte copy
  // below relies on 32-bit pixels.
  const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
  Uint32 px;
  std::memcpy(&px, row + x * 4, 4);
  Uint8 r, g, b, a;
  SDL_GetRGBA(px, surface_->format, &r, &g, &b, &a);
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

// --- RenderTexture ---

RenderTexture::RenderTexture(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), id_(g_nextPictureId++) {}

// `rgba` must hold height_ rows, each with at least width_ * 4 readable bytes. A null pointer or a
// failed allocation keeps the previous picture and version.
void RenderTexture::UpdatePixels(const void* rgba, int pitch) {
  if (!rgba) return;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return;
  // Copied row by row because the caller's pitch and the surface's may differ.
  for (int y = 0; y < height_; ++y)
    std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch,
                static_cast<const std::uint8_t*>(rgba) + y * pitch, static_cast<size_t>(width_) * 4);
  // A new Picture is made each time, so anyone still holding the previous pointer keeps unchanged
  // pixels.
  pixels_ = std::make_shared<Picture>(s);
  ++version_;
}

// --- Sprites ---

const SpriteInfo* Sprites::Info(std::string_view name) {
  // The returned pointer belongs to the table and holds until Sprites::ClearCache. Both outcomes
  // are remembered, so the disk is consulted once for each name.
  SpriteTable& t = Table();
  if (auto it = t.known.find(name); it != t.known.end()) return it->second.get();
  if (t.missing.count(name)) return nullptr;
  auto fail = [&](const std::string& why) -> const SpriteInfo* {
    Log::Error("Sprite '" + std::string(name) + "': " + why);
    t.missing.emplace(std::string(name), true);
    return nullptr;
  };
  std::string path = Resources::PathOf(ResourceKind::Sprite, name);
  if (path.empty()) return fail("no such file (looked for " + Resources::Describe(ResourceKind::Sprite, name) + ")");
  auto info = std::make_unique<SpriteInfo>();
  info->name = std::string(name);
  info->path = path;
  info->vector = EndsWith(path, ".svg");
  if (info->vector) {
    auto text = Files::ReadAll(path);
    if (!text) return fail("cannot read " + path);
    if (text->find("<svg") == std::string::npos) return fail(path + " is not an SVG picture (no <svg> element)");
    // The size is normally read from the tag's text, without rasterising anything.
    if (!SvgSize(*text, info->width, info->height)) {
      SDL_Surface* s = RasteriseSvg(*text, 0, 0);
      if (!s) return fail(path + " is not a picture SDL_image can read: " + IMG_GetError());
      info->width = s->w;
      info->height = s->h;
      SDL_FreeSurface(s);
    }
  } else {
    // The whole picture is decoded just to learn its size and then dropped; TextureCache loads the
    // pixels again when they are drawn.
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return fail(path + " is not a picture SDL_image can read: " + IMG_GetError());
    info->width = s->w;
    info->height = s->h;
    SDL_FreeSurface(s);
  }
  Describe(*info);
  const SpriteInfo* raw = info.get();
  t.known.emplace(std::string(name), std::move(info));
  return raw;
}

// Destroys the records, so pointers obtained earlier from Sprites::Info must not be used
// afterwards. Names recorded as missing are looked up again.
void Sprites::ClearCache() {
  Table().known.clear();
  Table().missing.clear();
}

// --- TextureCache ---

TextureCache::TextureCache(std::size_t budgetBytes) : budget_(budgetBytes) {}
TextureCache::~TextureCache() = default;

TextureCache& TextureCache::Shared() {
  static TextureCache cache;
  return cache;
}

void TextureCache::RasterSize(int ownW, int ownH, float wantW, float wantH, int& outW, int& outH) {
  ownW = std::max(1, ownW);
  ownH = std::max(1, ownH);
  float scale = 1;
  // The larger ratio wins so that both sides are covered while the proportions stay. fabs lets a
  // mirrored drawing with a negative size pick the same raster.
  if (wantW != 0 || wantH != 0) scale = std::max(std::fabs(wantW) / ownW, std::fabs(wantH) / ownH);
  scale = std::clamp(scale, 1.0f / 16, 16.0f);
  // Steps of sqrt(2): 0.5, 0.707, 1, 1.414, 2, ...
  float steps = std::ceil(std::log2(scale) * 2.0f - 1e-4f);
  // Own size 100 x 100 wanted at 150 x 120: scale 1.5, log2 times 2 is about 1.17, rounded up to 2
  // steps, so s = 2 and the result is 200 x 200. The small 1e-4 allowance keeps a scale that sits
  // on a step from being pushed to the next by float error.
  float s = std::pow(2.0f, steps / 2.0f);
  float maxSide = static_cast<float>(std::max(ownW, ownH));
  // The cap may fall between steps: 1000 x 500 wanted 5000 wide gives s of about 5.66, which is
  // cut to 4.096, making 4096 x 2048.
  if (maxSide * s > 4096) s = 4096 / maxSide;
  outW = std::max(1, static_cast<int>(std::lround(ownW * s)));
  outH = std::max(1, static_cast<int>(std::lround(ownH * s)));
}

PicturePtr TextureCache::Find(const std::string& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  // Moves the entry to the front as the most recently used. splice relinks the list node, so the
  // iterator stored in entries_ stays valid.
  lru_.splice(lru_.begin(), lru_, it->second);
  return it->second->picture;
}

// The key must not be cached yet; callers try Find first. A second insert would leave the old node
// in the list with no entry of its own in the map.
void TextureCache::Insert(const std::string& key, PicturePtr p) {
  bytes_ += p->bytes();
  lru_.push_front({key, std::move(p)});
  entries_[key] = lru_.begin();
  Trim();
}

void TextureCache::Trim() {
  // The newest picture always stays, even when it alone is over the budget.
  while (bytes_ > budget_ && lru_.size() > 1) {
    // `e` refers to the list node, so its size and key are used before pop_back destroys it.
    // Pictures still held elsewhere live on through their shared pointers but no longer count in
    // bytes_.
    Entry& e = lru_.back();
    bytes_ -= e.picture->bytes();
    entries_.erase(e.key);
    lru_.pop_back();
  }
}

void TextureCache::SetBudget(std::size_t bytes) {
  budget_ = bytes;
  Trim();
}

void TextureCache::Clear() {
  lru_.clear();
  entries_.clear();
  // Forgetting the failures too lets files that could not be read be tried again.
  failed_.clear();
  bytes_ = 0;
}

PicturePtr TextureCache::SpriteExact(std::string_view name, int width, int height) {
  const SpriteInfo* info = Sprites::Info(name);
  if (!info) return nullptr;
  // A bitmap ignores the requested size, so it has a single cache entry however large it is drawn.
  if (!info->vector) {
    width = info->width;
    height = info->height;
  }
  if (width <= 0 || height <= 0) {
    width = info->width;
    height = info->height;
  }
  // The size is part of the key, as in "s:box@128x128", so each raster of an SVG is cached,
  // evicted and marked as failed separately. The prefix keeps sprites apart from the "f:" keys of
  // File.
  std::string key = "s:" + info->name + "@" + std::to_string(width) + "x" + std::to_string(height);
  if (auto p = Find(key)) return p;
  if (failed_.count(key)) return nullptr;
  SDL_Surface* s = nullptr;
  if (info->vector) {
    auto text = Files::ReadAll(info->path);
    if (text) s = RasteriseSvg(*text, width, height);
  } else {
    s = ToRgba(IMG_Load(info->path.c_str()));
  }
  if (!s) {
    Log::Error("Sprite '" + info->name + "': could not draw " + info->path + ": " + IMG_GetError());
    failed_[key] = true;
    return nullptr;
  }
  auto p = std::make_shared<Picture>(s);
  Insert(key, p);
  return p;
}

PicturePtr TextureCache::Sprite(std::string_view name, float wantW, float wantH) {
  const SpriteInfo* info = Sprites::Info(name);
  if (!info) return nullptr;
  int w = info->width, h = info->height;
  if (info->vector) RasterSize(info->width, info->height, wantW, wantH, w, h);
  return SpriteExact(name, w, h);
}

PicturePtr TextureCache::File(const std::string& path) {
  std::string key = "f:" + path;
  if (auto p = Find(key)) return p;
  if (failed_.count(key)) return nullptr;
  SDL_Surface* s = ToRgba(IMG_Load(path.c_str()));
  if (!s) {
    Log::Error("Picture " + path + " cannot be read: " + IMG_GetError());
    failed_[key] = true;
    return nullptr;
  }
  auto p = std::make_shared<Picture>(s);
  Insert(key, p);
  return p;
}

// The wanted size matters only for sprites: files load at their own size, and a render texture
// hands out its current pixels without entering the cache. Null means there is nothing to draw
// from.
PicturePtr TextureCache::Resolve(const ImageRef& image, float wantW, float wantH) {
  switch (image.kind) {
    case ImageRef::Kind::Sprite:
      return image.name.empty() ? nullptr : Sprite(image.name, wantW, wantH);
    case ImageRef::Kind::File:
      return image.name.empty() ? nullptr : File(image.name);
    case ImageRef::Kind::Texture:
      return image.texture ? image.texture->pixels() : nullptr;
    case ImageRef::Kind::None:
      break;
  }
  return nullptr;
}

}  // namespace engine
