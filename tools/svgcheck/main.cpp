// svgcheck: loads the game's SVG sprites through SDL_image exactly as the game
// does (SDL_image rasterises SVG with nanosvg, which silently drops anything it
// does not understand), lints the source for such features, writes one PNG per
// sprite and can lay all of them out on a labelled contact sheet.
//
//   svgcheck [options] file.svg...
//     --out DIR        write DIR/<name>.png for every sprite
//     --sheet FILE     write a contact sheet of all sprites to FILE (PNG)
//     --cell PX        contact sheet cell size in pixels (default 192)
//     --cols N         contact sheet columns (default: about square)
//     --bg light|mid|dark   checker colours behind the sprites (default mid)
//     --tint RRGGBB    multiply every sprite's colour by a world tint
//
// Without --out or --sheet it only lints and loads. The exit status is 0 when
// every file loaded and passed the lint, 1 when any did not, 2 on bad usage.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A default-constructed pixel is fully transparent black, and the raster code leans on that:
// scaleToFit leaves such pixels in place wherever the source is transparent.
struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// A plain RGBA image we own; SDL surfaces are only used at the edges.
struct Image {
  // Pixels are stored row by row, so px must hold exactly w * h entries whenever w or h is set. In
  // a 10 pixel wide image, pixel (3, 2) is entry 23.
  int w = 0, h = 0;
  std::vector<Rgba> px;
  // The caller must keep x and y inside the image. fillRect and blendOver clip their coordinates
  // before they get here.
  Rgba& at(int x, int y) { return px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)]; }
  const Rgba& at(int x, int y) const {
    return px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
  }
};

// Holds the parsed command line. An empty optional means the option was not given, which switches
// that step off in main.
struct Options {
  std::optional<fs::path> outDir;
  std::optional<fs::path> sheet;
  int cell = 192;
  // Zero means that no count was given and main picks a nearly square layout. parseArgs accepts
  // only 1 to 256, so a user cannot ask for zero.
  int cols = 0;
  std::string bg = "mid";
  std::optional<Rgba> tint;
  std::vector<fs::path> files;
};

void usage() {
  std::fputs(
      "usage: svgcheck [--out DIR] [--sheet FILE] [--cell PX] [--cols N]\n"
      "                [--bg light|mid|dark] [--tint RRGGBB] file.svg...\n",
      stderr);
}

// Accepts exactly six hex digits of either case, with or without a leading '#', and gives nullopt
// for anything else. Each digit shifts the value up by four bits.
std::optional<Rgba> parseHex(std::string_view s) {
  if (!s.empty() && s.front() == '#') s.remove_prefix(1);
  if (s.size() != 6) return std::nullopt;
  unsigned v = 0;
  for (char c : s) {
    v <<= 4;
    if (c >= '0' && c <= '9')
      v |= static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f')
      v |= static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      v |= static_cast<unsigned>(c - 'A' + 10);
    else
      return std::nullopt;
  }
  // The narrowing casts keep the low eight bits of each shift. For ffae7a they give 255, 174 and
  // 122, and alpha is set to opaque.
  return Rgba{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v), 255};
}

// Writes out only when the whole string is a number within lo to hi, both included, so a failed
// parse leaves the caller's default alone.
bool parseInt(const std::string& s, int lo, int hi, int& out) {
  try {
    size_t used = 0;
    const int v = std::stoi(s, &used);
    // stoi stops at the first character that is not part of the number, so "12px" uses 2 of 4
    // characters and is refused here rather than read as 12.
    if (used != s.size() || v < lo || v > hi) return false;
    out = v;
    return true;
  } catch (...) {
    // stoi throws for text without a number, the empty string included, and for values that do not
    // fit an int. Both count as a failed parse.
    return false;
  }
}

// Returns nullopt after printing the specific complaint. main then adds the usage text and exits
// with status 2. Options and files may be mixed in any order, and a repeated option keeps its last
// value.
std::optional<Options> parseArgs(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the word after the current option. It advances the loop's own i, captured by
    // reference, so the value is not read again as an option or a file name.
    auto value = [&](const char* what) -> std::optional<std::string> {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "svgcheck: %s needs a value\n", what);
        return std::nullopt;
      }
      return std::string(argv[++i]);
    };
    if (a == "--out") {
      auto v = value("--out");
      if (!v) return std::nullopt;
      o.outDir = *v;
    } else if (a == "--sheet") {
      auto v = value("--sheet");
      if (!v) return std::nullopt;
      o.sheet = *v;
    } else if (a == "--cell") {
      auto v = value("--cell");
      // With the smallest cell of 32, main still has 20 pixels for the sprite after taking 6
      // pixels of padding from each side.
      if (!v || !parseInt(*v, 32, 2048, o.cell)) {
        std::fputs("svgcheck: --cell wants a whole number of pixels from 32 to 2048\n", stderr);
        return std::nullopt;
      }
    } else if (a == "--cols") {
      auto v = value("--cols");
      if (!v || !parseInt(*v, 1, 256, o.cols)) {
        std::fputs("svgcheck: --cols wants a whole number from 1 to 256\n", stderr);
        return std::nullopt;
      }
    } else if (a == "--bg") {
      auto v = value("--bg");
      if (!v || (*v != "light" && *v != "mid" && *v != "dark")) {
        std::fputs("svgcheck: --bg is one of light, mid, dark\n", stderr);
        return std::nullopt;
      }
      o.bg = *v;
    } else if (a == "--tint") {
      auto v = value("--tint");
      if (!v) return std::nullopt;
      o.tint = parseHex(*v);
      if (!o.tint) {
        std::fprintf(stderr, "svgcheck: --tint wants a colour like ffae7a, not '%s'\n", v->c_str());
        return std::nullopt;
      }
    } else if (a == "-h" || a == "--help") {
      usage();
      // Help ends the program here with status 0, because returning nullopt would make main report
      // bad usage.
      std::exit(0);
    } else if (a.rfind("--", 0) == 0) {
      std::fprintf(stderr, "svgcheck: unknown option '%s'\n", a.c_str());
      return std::nullopt;
    } else {
      o.files.emplace_back(a);
    }
  }
  if (o.files.empty()) {
    std::fputs("svgcheck: no SVG files given\n", stderr);
    return std::nullopt;
  }
  return o;
}

// ---------------------------------------------------------------------------
// Lint: things nanosvg ignores or the art rules forbid.

struct Lint {
  // Any entry here makes the file count as failed and turns the exit status to 1.
  std::vector<std::string> errors;
  // Warnings are printed but do not change the exit status.
  std::vector<std::string> warnings;
  // Size from the root element, or 0 when it could not be read. main compares it with the
  // rasterised size only when the width is above 0.
  double declaredW = 0, declaredH = 0;
};

// Searches the raw text instead of parsing XML, so a banned name inside an XML comment is reported
// too. It collects all findings in one pass and leaves printing them to main, which adds its own
// findings from the rasterised image.
Lint lintSvg(const std::string& text) {
  Lint l;
  static const std::array<const char*, 13> banned = {"<text",          "<tspan",  "<filter", "<mask", "<clipPath",
                                                     "<pattern",       "<image",  "<style",  "<use",  "<symbol",
                                                     "<foreignObject", "<marker", "<switch"};
  // Each banned element is reported once however often it occurs. The closing bracket is left out
  // of the search strings so that tags with attributes match, and substr(1) drops the '<' from the
  // message.
  for (const char* tag : banned) {
    const std::string t = tag;
    if (text.find(t) != std::string::npos) l.errors.push_back("uses " + t.substr(1) + " element (nanosvg drops it)");
  }
  // The leading space keeps longer names that merely end in one of these words from matching. The
  // message skips it with attr + 1.
  static const std::array<const char*, 4> bannedAttrs = {" class=", " filter=", " mask=", " clip-path="};
  for (const char* attr : bannedAttrs) {
    if (text.find(attr) != std::string::npos)
      l.errors.push_back(std::string("uses ") + (attr + 1) + " attribute (nanosvg ignores it)");
  }
  if (text.find(" style=") != std::string::npos)
    l.warnings.push_back("uses a style= attribute; prefer presentation attributes");
  // Only same-file gradient links are understood.
  static const std::regex href(R"(href\s*=\s*"([^"]*)\")");
  // The pattern is not tied to the start of the attribute name, so xlink:href is checked as well
  // as href. Every offending link gets its own error, and an empty target counts as one.
  for (auto it = std::sregex_iterator(text.begin(), text.end(), href); it != std::sregex_iterator(); ++it) {
    const std::string target = (*it)[1].str();
    if (target.empty() || target[0] != '#') l.errors.push_back("links to an outside resource '" + target + "'");
  }
  static const std::regex urlRef(R"(url\(\s*#([A-Za-z0-9_\-]+)\s*\))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), urlRef); it != std::sregex_iterator(); ++it) {
    const std::string id = (*it)[1].str();
    // Compares the place of the first matching id with the place of this use. A missing id is an
    // error, while an id that only appears later in the text is a warning. Every use is checked,
    // so one bad id can be reported several times.
    const size_t def = text.find("id=\"" + id + "\"");
    if (def == std::string::npos)
      l.errors.push_back("refers to missing paint #" + id);
    else if (def > static_cast<size_t>(it->position()))
      l.warnings.push_back("paint #" + id + " is used before it is defined");
  }

  const size_t open = text.find("<svg");
  if (open == std::string::npos) {
    l.errors.push_back("has no <svg> element");
    // The remaining checks all read the root tag, so there is nothing more to look at without one.
    return l;
  }
  const size_t close = text.find('>', open);
  // Only the opening tag is kept, from "<svg" up to its first '>', so that width and height on
  // inner shapes cannot be taken for the root's. If there is no '>', the rest of the text is used.
  const std::string root = text.substr(open, close == std::string::npos ? std::string::npos : close - open);
  auto attr = [&](const char* name) -> std::optional<std::string> {
    // The whitespace required before the name keeps "width" from matching inside "stroke-width".
    // Only values in double quotes are found.
    const std::regex re(std::string("\\s") + name + R"(\s*=\s*"([^"]*)\")");
    std::smatch m;
    if (std::regex_search(root, m, re)) return m[1].str();
    return std::nullopt;
  };
  const auto w = attr("width"), h = attr("height"), vb = attr("viewBox");
  if (!vb) l.errors.push_back("root <svg> has no viewBox");
  if (!w || !h) {
    l.errors.push_back("root <svg> needs width and height in px");
  } else {
    try {
      // stod reads the leading number and ignores what follows, so "96px" gives 96. "100%" gives
      // 100 without throwing, which is why percentages need their own test below.
      l.declaredW = std::stod(*w);
      l.declaredH = std::stod(*h);
    } catch (...) {
      l.errors.push_back("width/height are not numbers");
    }
    if (w->find('%') != std::string::npos || h->find('%') != std::string::npos)
      l.errors.push_back("width/height must be pixels, not percentages");
  }
  return l;
}

// ---------------------------------------------------------------------------
// Raster helpers.

std::optional<Image> toImage(SDL_Surface* s) {
  // Converting first means the copy loop handles one layout only, whatever format the loader
  // returned. RGBA32 is defined by byte order, so p[0] is red on both little and big endian
  // machines. The new surface is freed here, while s stays with the caller.
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!c) return std::nullopt;
  Image img;
  img.w = c->w;
  img.h = c->h;
  img.px.resize(static_cast<size_t>(c->w) * static_cast<size_t>(c->h));
  SDL_LockSurface(c);
  for (int y = 0; y < c->h; ++y) {
    // Rows are found through pitch because SDL may pad them beyond w * 4 bytes.
    const auto* row = static_cast<const std::uint8_t*>(c->pixels) + static_cast<ptrdiff_t>(y) * c->pitch;
    for (int x = 0; x < c->w; ++x) {
      const std::uint8_t* p = row + x * 4;
      img.at(x, y) = Rgba{p[0], p[1], p[2], p[3]};
    }
  }
  SDL_UnlockSurface(c);
  SDL_FreeSurface(c);
  return img;
}

// The reverse of toImage. The caller must free the returned surface, and gets nullptr when SDL
// cannot create it.
SDL_Surface* toSurface(const Image& img) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, img.w, img.h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  SDL_LockSurface(s);
  for (int y = 0; y < img.h; ++y) {
    auto* row = static_cast<std::uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    for (int x = 0; x < img.w; ++x) {
      const Rgba& c = img.at(x, y);
      std::uint8_t* p = row + x * 4;
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  }
  SDL_UnlockSurface(s);
  return s;
}

// Multiplies each colour channel by the tint and leaves alpha alone, so the outline of the sprite
// does not change. A tint channel of 255 changes nothing, while a green of 200 under 174 becomes
// 200 * 174 / 255 = 136.
void applyTint(Image& img, Rgba t) {
  for (Rgba& c : img.px) {
    c.r = static_cast<std::uint8_t>(c.r * t.r / 255);
    c.g = static_cast<std::uint8_t>(c.g * t.g / 255);
    c.b = static_cast<std::uint8_t>(c.b * t.b / 255);
  }
}

// Area-averaging downscale (premultiplied), good enough to judge big art in a small cell.
Image scaleToFit(const Image& src, int maxW, int maxH) {
  // The 1.0 in the minimum means art is never enlarged. A 360x180 sprite in a 180x180 box gets k =
  // 0.5 and becomes 180x90, while a 50x50 one keeps its size.
  const double k = std::min({1.0, static_cast<double>(maxW) / src.w, static_cast<double>(maxH) / src.h});
  Image dst;
  // Very long thin art could round to zero on its short side, so each side is kept to at least one
  // pixel.
  dst.w = std::max(1, static_cast<int>(std::lround(src.w * k)));
  dst.h = std::max(1, static_cast<int>(std::lround(src.h * k)));
  dst.px.resize(static_cast<size_t>(dst.w) * static_cast<size_t>(dst.h));
  const double sx = static_cast<double>(src.w) / dst.w, sy = static_cast<double>(src.h) / dst.h;
  for (int y = 0; y < dst.h; ++y) {
    // Each target pixel covers the source rows from y0 up to but not including y1, and the same
    // goes for columns. The max guarantees at least one row even when rounding down would leave
    // none. At 300 to 180 the step is 1.67, so pixel 0 covers source 0 and pixel 1 covers 1 and 2.
    const int y0 = static_cast<int>(y * sy), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sy));
    for (int x = 0; x < dst.w; ++x) {
      const int x0 = static_cast<int>(x * sx), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sx));
      double r = 0, g = 0, b = 0, a = 0;
      int n = 0;
      for (int yy = y0; yy < std::min(y1, src.h); ++yy)
        for (int xx = x0; xx < std::min(x1, src.w); ++xx) {
          const Rgba& c = src.at(xx, yy);
          // Colours are weighted by alpha so that the hidden colour of transparent pixels does not
          // bleed into the edges.
          const double al = c.a / 255.0;
          r += c.r * al;
          g += c.g * al;
          b += c.b * al;
          a += al;
          ++n;
        }
      Rgba& o = dst.at(x, y);
      // Without any coverage there is no colour to recover and r / a would divide by zero, so the
      // pixel stays transparent.
      if (n == 0 || a <= 0.0) continue;
      // Dividing by the summed alpha undoes the weighting, while alpha itself is averaged over all
      // n pixels. One opaque red pixel among three transparent ones gives red 255 with alpha 63,
      // not a darkened red.
      o.r = static_cast<std::uint8_t>(std::clamp(r / a, 0.0, 255.0));
      o.g = static_cast<std::uint8_t>(std::clamp(g / a, 0.0, 255.0));
      o.b = static_cast<std::uint8_t>(std::clamp(b / a, 0.0, 255.0));
      o.a = static_cast<std::uint8_t>(std::clamp(a / n * 255.0, 0.0, 255.0));
    }
  }
  return dst;
}

// Draws src with its top left corner at (ox, oy) and skips whatever falls outside dst. The formula
// ignores the alpha of dst, so dst must already be opaque, as the checkered sheet is.
void blendOver(Image& dst, const Image& src, int ox, int oy) {
  for (int y = 0; y < src.h; ++y) {
    const int dy = oy + y;
    if (dy < 0 || dy >= dst.h) continue;
    for (int x = 0; x < src.w; ++x) {
      const int dx = ox + x;
      if (dx < 0 || dx >= dst.w) continue;
      const Rgba& s = src.at(x, y);
      Rgba& d = dst.at(dx, dy);
      const int a = s.a;
      // Plain integer mixing: 200 at alpha 128 over 100 gives (200 * 128 + 100 * 127) / 255 = 150.
      // Alpha 0 keeps the old value and 255 replaces it.
      d.r = static_cast<std::uint8_t>((s.r * a + d.r * (255 - a)) / 255);
      d.g = static_cast<std::uint8_t>((s.g * a + d.g * (255 - a)) / 255);
      d.b = static_cast<std::uint8_t>((s.b * a + d.b * (255 - a)) / 255);
      d.a = 255;
    }
  }
}

// Clips the rectangle to the image, so callers may pass one that hangs over an edge. It overwrites
// pixels, alpha included, and does not blend.
void fillRect(Image& img, int x0, int y0, int w, int h, Rgba c) {
  for (int y = std::max(0, y0); y < std::min(img.h, y0 + h); ++y)
    for (int x = std::max(0, x0); x < std::min(img.w, x0 + w); ++x) img.at(x, y) = c;
}

// A 3x5 pixel font for sprite names on the sheet (letters, digits, _ . -).
std::uint16_t glyph(char ch) {
  // Each glyph is 15 bits, read three at a time from the top row down, with the highest bit at the
  // top left. The tables must stay in a to z and 0 to 9 order because they are indexed by distance
  // from the first character.
  static const std::array<std::uint16_t, 26> letters = {
      0b010101111101101, 0b110101110101110, 0b011100100100011, 0b110101101101110, 0b111100110100111, 0b111100110100100,
      0b011100101101011, 0b101101111101101, 0b111010010010111, 0b001001001101010, 0b101101110101101, 0b100100100100111,
      0b101111111101101, 0b110101101101101, 0b010101101101010, 0b110101110100100, 0b010101101110011, 0b110101110101101,
      0b011100010001110, 0b111010010010010, 0b101101101101111, 0b101101101101010, 0b101101111111101, 0b101101010101101,
      0b101101010010010, 0b111001010100111};
  static const std::array<std::uint16_t, 10> digits = {
      0b111101101101111, 0b010110010010111, 0b110001010100111, 0b110001010001110, 0b101101111001001,
      0b111100110001110, 0b011100111101111, 0b111001010010010, 0b111101111101111, 0b111101111001110};
  if (ch >= 'a' && ch <= 'z') return letters[static_cast<size_t>(ch - 'a')];
  if (ch >= 'A' && ch <= 'Z') return letters[static_cast<size_t>(ch - 'A')];
  if (ch >= '0' && ch <= '9') return digits[static_cast<size_t>(ch - '0')];
  if (ch == '_') return 0b000000000000111;
  if (ch == '.') return 0b000000000000010;
  if (ch == '-') return 0b000000111000000;
  // A character without a glyph draws nothing, but drawLabel still moves on by one place, so it
  // shows as a gap.
  return 0;
}

void drawLabel(Image& img, int x, int y, int maxW, const std::string& s, Rgba c, int scale) {
  // Three columns of glyph plus one of spacing. At scale 2 each character takes 8 pixels, so a 184
  // pixel label holds 23 characters and longer names are cut off there.
  const int adv = 4 * scale;
  const int fit = std::max(1, maxW / adv);
  const std::string t = static_cast<int>(s.size()) > fit ? s.substr(0, static_cast<size_t>(fit)) : s;
  for (size_t i = 0; i < t.size(); ++i) {
    const std::uint16_t g = glyph(t[i]);
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col)
        if (g & (1u << (14 - (row * 3 + col))))
          fillRect(img, x + static_cast<int>(i) * adv + col * scale, y + row * scale, scale, scale, c);
  }
}

// A sprite kept until all files are done, because the sheet's layout depends on how many loaded.
struct Loaded {
  std::string name;
  Image img;
};

struct EdgeReport {
  bool top = false, bottom = false, left = false, right = false;
  bool empty = true;
};

// Finds out which borders the visible art reaches, which hints that it may be cut off. A corner
// pixel sets two sides at once.
EdgeReport edges(const Image& img) {
  EdgeReport e;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      // Alpha below 8 of 255 counts as invisible, so faint antialiasing does not mark a border as
      // touched. An image with nothing above that is also reported as empty.
      if (img.at(x, y).a < 8) continue;
      e.empty = false;
      if (y == 0) e.top = true;
      if (y == img.h - 1) e.bottom = true;
      if (x == 0) e.left = true;
      if (x == img.w - 1) e.right = true;
    }
  return e;
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = parseArgs(argc, argv);
  if (!parsed) {
    usage();
    return 2;
  }
  const Options& opt = *parsed;

  // No SDL subsystem is requested, since surfaces need neither a window nor a video driver.
  if (SDL_Init(0) != 0) {
    std::fprintf(stderr, "svgcheck: SDL could not start: %s\n", SDL_GetError());
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);
  if (opt.outDir) {
    std::error_code ec;
    // An existing folder is not an error, so the tool can be run again into the same place.
    fs::create_directories(*opt.outDir, ec);
    if (ec) {
      std::fprintf(stderr, "svgcheck: cannot create output folder %s: %s\n", opt.outDir->c_str(), ec.message().c_str());
      return 1;
    }
  }

  int failures = 0;
  std::vector<Loaded> loaded;
  for (const fs::path& file : opt.files) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "FAIL %s: cannot be read\n", file.c_str());
      ++failures;
      // A file that cannot be read, loaded or converted is counted and skipped, and the others are
      // still processed. It does not appear on the sheet.
      continue;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    const Lint lint = lintSvg(ss.str());

    SDL_Surface* surf = IMG_Load(file.c_str());
    if (!surf) {
      std::fprintf(stderr, "FAIL %s: SDL_image could not load it: %s\n", file.c_str(), IMG_GetError());
      ++failures;
      continue;
    }
    auto img = toImage(surf);
    // toImage has copied the pixels, so the surface can go before the result is even tested.
    SDL_FreeSurface(surf);
    if (!img) {
      std::fprintf(stderr, "FAIL %s: could not convert the surface: %s\n", file.c_str(), SDL_GetError());
      ++failures;
      continue;
    }

    std::vector<std::string> errors = lint.errors;
    std::vector<std::string> warnings = lint.warnings;
    if (lint.declaredW > 0 && (std::lround(lint.declaredW) != img->w || std::lround(lint.declaredH) != img->h))
      warnings.push_back("rasterised at " + std::to_string(img->w) + "x" + std::to_string(img->h) +
                         ", not the declared size");
    // This runs before the tint, though the result would be the same after it, since only alpha is
    // examined. Touching an edge is printed as information and is not a failure.
    const EdgeReport e = edges(*img);
    if (e.empty) errors.push_back("rasterised to nothing (all transparent)");
    std::string touch;
    if (e.top) touch += " top";
    if (e.bottom) touch += " bottom";
    if (e.left) touch += " left";
    if (e.right) touch += " right";

    // A sprite that fails the lint but did load still gets its PNG and its place on the sheet, so
    // the damage can be seen.
    const bool ok = errors.empty();
    if (!ok) ++failures;
    std::printf("%s %s %dx%d%s%s\n", ok ? "ok  " : "FAIL", file.c_str(), img->w, img->h,
                touch.empty() ? "" : "  touches:", touch.c_str());
    for (const auto& m : errors) std::printf("     error: %s\n", m.c_str());
    for (const auto& m : warnings) std::printf("     warning: %s\n", m.c_str());

    // Tinting the image in place here makes both the PNG and the contact sheet show it.
    if (opt.tint) applyTint(*img, *opt.tint);
    const std::string stem = file.stem().string();
    if (opt.outDir) {
      const fs::path out = *opt.outDir / (stem + ".png");
      SDL_Surface* s = toSurface(*img);
      if (!s || IMG_SavePNG(s, out.c_str()) != 0) {
        std::fprintf(stderr, "FAIL %s: could not write %s: %s\n", file.c_str(), out.c_str(), IMG_GetError());
        ++failures;
      }
      if (s) SDL_FreeSurface(s);
    }
    // The pixels are moved, not copied, so this has to stay the last use of img in the loop.
    loaded.push_back({stem, std::move(*img)});
  }

  if (opt.sheet && !loaded.empty()) {
    const int n = static_cast<int>(loaded.size());
    // Rounding the square root up gives the nearly square default: 5 sprites get 3 columns, and
    // the rounded-up division below gives 2 rows. With 192 pixel cells and 16 pixel labels the
    // sheet is 576x416.
    const int cols = opt.cols > 0 ? opt.cols : std::max(1, static_cast<int>(std::ceil(std::sqrt(n * 1.0))));
    const int rows = (n + cols - 1) / cols;
    const int label = 16, pad = 6, cell = opt.cell;
    Image sheet;
    sheet.w = cols * cell;
    sheet.h = rows * (cell + label);
    sheet.px.assign(static_cast<size_t>(sheet.w) * static_cast<size_t>(sheet.h), Rgba{});
    Rgba c1{150, 150, 162, 255}, c2{178, 178, 190, 255};
    if (opt.bg == "light") c1 = {214, 214, 220, 255}, c2 = {240, 240, 244, 255};
    if (opt.bg == "dark") c1 = {36, 36, 46, 255}, c2 = {52, 52, 64, 255};
    // Paints opaque 8 pixel squares over the whole sheet, alternating whenever x / 8 + y / 8
    // changes between odd and even. It must come before the sprites, because blendOver needs an
    // opaque background.
    for (int y = 0; y < sheet.h; ++y)
      for (int x = 0; x < sheet.w; ++x) sheet.at(x, y) = (((x / 8) + (y / 8)) & 1) ? c1 : c2;
    for (int i = 0; i < n; ++i) {
      // Sprites fill the sheet row by row. With 3 columns and 192 pixel cells, sprite 4 lands in
      // column 1 of row 1, at (192, 208).
      const int cx = (i % cols) * cell, cy = (i / cols) * (cell + label);
      const Image fit = scaleToFit(loaded[static_cast<size_t>(i)].img, cell - 2 * pad, cell - 2 * pad);
      // Centres the scaled sprite in its cell. The padding was already taken off the size given to
      // scaleToFit, so at least 6 pixels stay free on each side.
      blendOver(sheet, fit, cx + (cell - fit.w) / 2, cy + (cell - fit.h) / 2);
      // The label strip is painted before the text that goes on it. The text is 10 pixels high and
      // starts 3 pixels down, so it fits within the 16 pixel strip.
      fillRect(sheet, cx, cy + cell, cell, label, Rgba{29, 27, 47, 255});
      fillRect(sheet, cx + cell - 1, cy, 1, cell + label, Rgba{29, 27, 47, 255});
      drawLabel(sheet, cx + 4, cy + cell + 3, cell - 8, loaded[static_cast<size_t>(i)].name, Rgba{255, 236, 170, 255},
                2);
    }
    SDL_Surface* s = toSurface(sheet);
    if (!s || IMG_SavePNG(s, opt.sheet->c_str()) != 0) {
      std::fprintf(stderr, "svgcheck: could not write the contact sheet %s: %s\n", opt.sheet->c_str(), IMG_GetError());
      ++failures;
    } else {
      std::printf("sheet %s: %d sprites, %dx%d px\n", opt.sheet->c_str(), n, sheet.w, sheet.h);
    }
    if (s) SDL_FreeSurface(s);
  }

  IMG_Quit();
  SDL_Quit();
  if (failures) std::printf("%d of %zu file(s) failed\n", failures, opt.files.size());
  return failures ? 1 : 0;
}
