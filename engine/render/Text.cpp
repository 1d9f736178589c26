/*
 * Turns UTF-8 text into lines of single-font runs, and those into white pictures kept in a cache.
 * Render looks for its key first; on a miss it has Layout break the text into lines, then draws
 * each run with SDL_ttf into a fill surface and, when asked, an outline surface. Measure goes
 * through the same Layout without drawing, so both work from the same lines. Opened fonts stay in
 * one table until the cache is destroyed, and the runs hold plain pointers to them, so a layout
 * must not outlive its cache.
 */
#include "engine/render/Text.hpp"

#include "engine/platform/Sdl.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Resources.hpp"
#include "engine/platform/Log.hpp"

namespace engine {

namespace {

struct CodePoint {
  char32_t cp;
  std::uint32_t begin, end;  // bytes in the text
};

// Decodes UTF-8; a malformed byte reads as U+FFFD and decoding goes on after it.
std::vector<CodePoint> Decode(std::string_view s) {
  std::vector<CodePoint> out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    char32_t cp = 0xFFFD;
    size_t len = 1;
    if (b < 0x80) {
      cp = b;
    } else if ((b >> 5) == 0x6) {
      len = 2;
    } else if ((b >> 4) == 0xE) {
      len = 3;
    } else if ((b >> 3) == 0x1E) {
      len = 4;
    }
    if (len > 1) {
      bool ok = i + len <= s.size();
      // The mask strips the length marker from the first byte: 0x1F, 0x0F or 0x07 for 2, 3 or 4
      // bytes. Each following byte adds six bits. For C3 A9 the value starts as 3, and 3 << 6 |
      // 0x29 gives U+00E9.
      char32_t v = b & (0x7F >> len);
      for (size_t k = 1; ok && k < len; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c >> 6) != 0x2)
          ok = false;
        else
          v = (v << 6) | (c & 0x3F);
      }
      // On failure only the first byte is consumed, so a valid character right after a broken
      // sequence is still read.
      if (ok)
        cp = v;
      else
        len = 1;
    }
    out.push_back({cp, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(i + len)});
    i += len;
  }
  return out;
}

// The inverse of Decode, for appending one character to a run's text, since SDL_ttf is given UTF-8
// here.
void Encode(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Scripts written without spaces: a line may break between any two of their characters.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x2FFFF);
}
// Closing punctuation never starts a line.
bool NoBreakBefore(char32_t c) {
  switch (c) {
    case U'、':
    case U'。':
    case U'，':
    case U'．':
    case U'！':
    case U'？':
    case U'：':
    case U'；':
    case U'）':
    case U'」':
    case U'』':
    case U'】':
    case U'ー':
    case U'…':
    case U'!':
    case U'?':
    case U'.':
    case U',':
    case U':':
    case U';':
    case U')':
      return true;
    default:
      return false;
  }
}
// U+3000 is the ideographic space. It stays as it is in the text, so the trimming in Layout has to
// look for its three bytes.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

int TextWidth(TTF_Font* font, const std::string& s) {
  if (s.empty() || !font) return 0;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

}  // namespace

TextCache::TextCache(std::size_t maxEntries) : max_(std::max<std::size_t>(1, maxEntries)) {}

TextCache::~TextCache() {
  lru_.clear();
  entries_.clear();
  // The table also holds the outline fonts made by Render, and null for fonts that failed to open.
  if (!fonts_.empty() && TTF_WasInit()) {  // no font opened: SDL_ttf may never have been opened
    for (auto& [k, f] : fonts_)
      if (f) TTF_CloseFont(f);
  }
  fonts_.clear();
}

TextCache& TextCache::Shared() {
  static TextCache cache;
  return cache;
}

bool TextCache::Ready() {
  // Start-up is tried once and the outcome kept, so a failure is logged once and later calls
  // return false at once.
  if (!initialised_) {
    initialised_ = true;
    if (std::string why; !Sdl::Available(Sdl::Library::Fonts, &why)) {
      Log::Error("Text cannot be drawn: " + why);
      ready_ = false;
      return false;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
      Log::Error(std::string("Text cannot be drawn: SDL_ttf did not start: ") + TTF_GetError());
      ready_ = false;
      return false;
    }
    ready_ = true;
  }
  return ready_;
}

// Finds or opens a font at a pixel size. An unknown name is logged once and replaced by "Latin";
// if "Latin" itself is missing the result is null, and the name test below is what ends the
// recursion.
TTF_Font* TextCache::Font(const std::string& name, int px) {
  if (!Ready()) return nullptr;
  std::string path = Resources::PathOf(ResourceKind::Font, name);
  if (path.empty()) {
    if (!missing_.count(name)) {
      missing_[name] = true;
      Log::Error("No font named '" + name + "' (looked for " + Resources::Describe(ResourceKind::Font, name) +
                 "); using \"Latin\"");
    }
    if (name != "Latin") return Font("Latin", px);
    return nullptr;
  }
  std::string key = path + "@" + std::to_string(px);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(path.c_str(), px);
  if (!f) Log::Error("Font " + path + " cannot be opened: " + TTF_GetError());
  // A failed open is stored as null too, so it is neither retried nor logged again for this path
  // and size.
  fonts_[key] = f;
  return f;
}

// If "CJK" is missing, Font falls back to "Latin", so this may be the same font as the primary
// one.
TTF_Font* TextCache::FallbackFont(int px) { return Font("CJK", px); }

int TextCache::LineHeight(const TextStyle& style) {
  int px = std::max(1, static_cast<int>(std::lround(style.size)));
  TTF_Font* f = Font(style.font, px);
  int skip = f ? TTF_FontLineSkip(f) : px;
  return std::max(1, static_cast<int>(std::lround(skip * style.lineSpacing)));
}

// Works in two passes: characters are grouped into tokens that should stay together, then tokens
// are placed on lines. Without a usable font the result is empty; with one, even an empty text
// gives one empty line.
std::vector<TextCache::Line> TextCache::Layout(std::string_view utf8, const TextStyle& style, float boxWidth) {
  std::vector<Line> lines;
  int px = std::max(1, static_cast<int>(std::lround(style.size)));
  TTF_Font* primary = Font(style.font, px);
  if (!primary) return lines;
  TTF_Font* fallback = FallbackFont(px);
  const bool wrap = style.wrap && boxWidth > 0;
  const int maxWidth = static_cast<int>(std::floor(boxWidth));

  auto fontFor = [&](char32_t c) {
    // ASCII skips the glyph lookup and stays in the primary font. A character that neither font
    // has also goes to the primary font.
    if (c < 0x80 || !fallback || fallback == primary) return primary;
    if (TTF_GlyphIsProvided32(primary, static_cast<Uint32>(c))) return primary;
    if (TTF_GlyphIsProvided32(fallback, static_cast<Uint32>(c))) return fallback;
    return primary;
  };

  // A token: characters that stay together, then the spaces after them.
  struct Piece {
    char32_t cp;
    TTF_Font* font;
  };
  struct Token {
    std::vector<Piece> body, spaces;
    bool newline = false;  // a forced break comes after it
  };
  std::vector<Token> tokens;
  Token cur;
  auto flush = [&]() {
    if (!cur.body.empty() || !cur.spaces.empty() || cur.newline) tokens.push_back(std::move(cur));
    cur = Token{};
  };
  auto cps = Decode(utf8);
  for (size_t i = 0; i < cps.size(); ++i) {
    char32_t c = cps[i].cp;
    // Dropped, so that "\r\n" counts as one line break.
    if (c == U'\r') continue;
    if (c == U'\n') {
      cur.newline = true;
      flush();
      continue;
    }
    if (c == U'\t') c = U' ';
    if (IsSpace(c)) {
      cur.spaces.push_back({c, fontFor(c)});
      continue;
    }
    // Spaces belong to the token before them, so the first other character after them starts a new
    // token. Leading spaces become a token with an empty body.
    if (!cur.spaces.empty()) flush();
    // A break needs a character of a spaceless script on either side. "日本。" gives the tokens "日"
    // and "本。", because the full stop may not start a line.
    bool breakHere =
        !cur.body.empty() && (BreaksAnywhere(c) || BreaksAnywhere(cur.body.back().cp)) && !NoBreakBefore(c);
    if (breakHere) flush();
    cur.body.push_back({c, fontFor(c)});
  }
  flush();

  // Runs of one font from a list of pieces.
  auto appendRuns = [&](Line& line, const std::vector<Piece>& pieces) {
    for (const Piece& p : pieces) {
      if (line.runs.empty() || line.runs.back().font != p.font) line.runs.push_back({"", p.font, 0});
      Encode(p.cp, line.runs.back().text);
    }
  };
  // Measures whole runs rather than adding up single characters, because the width of a string can
  // differ from the sum of its glyphs, for example through kerning.
  auto measure = [&](const std::vector<Piece>& pieces) {
    Line tmp;
    appendRuns(tmp, pieces);
    int w = 0;
    for (auto& r : tmp.runs) w += TextWidth(r.font, r.text);
    return w;
  };
  auto finish = [&](Line& line) {
    // Trailing spaces do not count towards the line's width.
    while (!line.runs.empty()) {
      auto& t = line.runs.back().text;
      while (!t.empty() && t.back() == ' ') t.pop_back();
      // These bytes are U+3000 in UTF-8. After removing one, the loop starts over, since ordinary
      // spaces or another U+3000 may come before it.
      if (t.size() >= 3 && t.compare(t.size() - 3, 3, "\xE3\x80\x80") == 0) {
        t.resize(t.size() - 3);
        continue;
      }
      // A run made only of spaces disappears, and the trimming goes on in the run before it.
      if (t.empty())
        line.runs.pop_back();
      else
        break;
    }
    line.width = 0;
    for (auto& r : line.runs) {
      r.width = TextWidth(r.font, r.text);
      line.width += r.width;
    }
    lines.push_back(std::move(line));
    line = Line{};
  };

  Line line;
  int lineWidth = 0;  // including trailing spaces so far
  bool lineHasBody = false;
  for (Token& t : tokens) {
    int bodyW = measure(t.body);
    // Only the new body has to fit; its trailing spaces may hang over the edge. With a limit of
    // 100 and 60 used, a body of 40 stays on the line and one of 45 moves to the next.
    if (wrap && lineHasBody && lineWidth + bodyW > maxWidth) {
      finish(line);
      lineWidth = 0;
      lineHasBody = false;
    }
    if (wrap && !lineHasBody && bodyW > maxWidth && t.body.size() > 1) {
      // A word wider than the box is cut where it has to be.
      std::vector<Piece> part;
      for (const Piece& p : t.body) {
        part.push_back(p);
        // A part keeps at least one character even when that alone is too wide, so each cut makes
        // progress.
        if (part.size() > 1 && measure(part) > maxWidth) {
          // The last character made the part too wide: it is taken back, the line is closed, and
          // that character starts the next part.
          part.pop_back();
          appendRuns(line, part);
          finish(line);
          part.assign(1, p);
        }
      }
      // The rest goes on as an ordinary token, so the following words can still join its line.
      t.body = part;
      bodyW = measure(t.body);
    }
    appendRuns(line, t.body);
    appendRuns(line, t.spaces);
    lineWidth += bodyW + measure(t.spaces);
    lineHasBody = lineHasBody || !t.body.empty();
    if (t.newline) {
      finish(line);
      lineWidth = 0;
      lineHasBody = false;
    }
  }
  // Closes the last open line. The other two conditions give an empty text one line, and "a\n" two
  // lines, the second one empty.
  if (!line.runs.empty() || lines.empty() || (!tokens.empty() && tokens.back().newline)) finish(line);
  return lines;
}

TextMetrics TextCache::Measure(std::string_view utf8, const TextStyle& style, float boxWidth) {
  TextMetrics m;
  // An empty text measures zero with no lines, although Layout would return one empty line for it.
  if (utf8.empty()) return m;
  auto lines = Layout(utf8, style, boxWidth);
  if (lines.empty()) return m;
  int w = 0;
  for (auto& l : lines) w = std::max(w, l.width);
  m.size = {static_cast<float>(w), static_cast<float>(LineHeight(style) * static_cast<int>(lines.size()))};
  m.lines = static_cast<int>(lines.size());
  return m;
}

std::shared_ptr<const TextImage> TextCache::Render(std::string_view utf8, const TextStyle& style, float boxWidth) {
  int px = std::max(1, static_cast<int>(std::lround(style.size)));
  int outline = std::max(0, static_cast<int>(std::lround(style.outlineWidth)));
  int wrapW = (style.wrap && boxWidth > 0) ? static_cast<int>(std::floor(boxWidth)) : 0;
  int boxW = boxWidth > 0 ? static_cast<int>(std::floor(boxWidth)) : 0;
  // The box width is part of the key even without wrapping, because alignment depends on it. Line
  // spacing is kept in thousandths: 1.25 becomes 1250. A style setting that changes the pixels has
  // to be added here, or stale pictures would be returned.
  std::string key = style.font + "|" + std::to_string(px) + "|" + std::to_string(wrapW) + "|" + std::to_string(boxW) +
                    "|" + std::to_string(static_cast<int>(style.align)) + "|" +
                    std::to_string(static_cast<int>(std::lround(style.lineSpacing * 1000))) + "|" +
                    std::to_string(outline) + "|" + std::string(utf8);
  if (auto it = entries_.find(key); it != entries_.end()) {
    // Moves the entry to the front as the most recently used. Splicing keeps list iterators valid,
    // so the map needs no update.
    lru_.splice(lru_.begin(), lru_, it->second);
    return it->second->image;
  }

  auto image = std::make_shared<TextImage>();
  auto lines = Layout(utf8, style, boxWidth);
  int lineH = LineHeight(style);
  int widest = 0;
  for (auto& l : lines) widest = std::max(widest, l.width);
  image->width = std::max(boxW, widest);
  image->height = lineH * static_cast<int>(lines.size());
  image->lines = static_cast<int>(lines.size());
  image->outlinePx = outline;
  TTF_Font* primary = Font(style.font, px);

  // A text with nothing visible gets no pictures, but its size and line count are still cached.
  if (primary && widest > 0 && image->height > 0) {
    auto makeSurface = [](int w, int h) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
      // Transparent white, not transparent black: blending white glyphs over it leaves the colour
      // white everywhere and changes only the alpha, so soft edges do not darken when the text is
      // tinted.
      if (s) SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 0));
      return s;
    };
    SDL_Surface* fill = makeSurface(image->width, image->height);
    SDL_Surface* edge = outline > 0 ? makeSurface(image->width + 2 * outline, image->height + 2 * outline) : nullptr;
    const int ascent = TTF_FontAscent(primary);
    const SDL_Color white{255, 255, 255, 255};
    // Outline fonts are separate font objects: the outline setting belongs to the font.
    std::unordered_map<TTF_Font*, TTF_Font*> outlined;
    auto outlineFont = [&](TTF_Font* f) -> TTF_Font* {
      auto it = outlined.find(f);
      if (it != outlined.end()) return it->second;
      TTF_Font* o = nullptr;
      std::string baseKey;
      // Looks up the font's key by its pointer, passing over outline fonts. From a key ending in
      // "@24", an outline of 2 gets the same key plus "@o2"; cutting at the last '@' gives back
      // the path to open.
      for (auto& [k, v] : fonts_)
        if (v == f && k.find("@o") == std::string::npos) {
          baseKey = k;
          break;
        }
      if (!baseKey.empty()) {
        std::string okey = baseKey + "@o" + std::to_string(outline);
        if (auto found = fonts_.find(okey); found != fonts_.end()) {
          o = found->second;
        } else {
          std::string path = baseKey.substr(0, baseKey.rfind('@'));
          o = TTF_OpenFont(path.c_str(), px);
          if (o) TTF_SetFontOutline(o, outline);
          // Kept in the shared table, so later calls reuse it and the destructor closes it. A null
          // entry prevents another attempt.
          fonts_[okey] = o;
        }
      }
      outlined[f] = o;
      return o;
    };
    for (size_t li = 0; li < lines.size(); ++li) {
      const Line& l = lines[li];
      int x = 0;
      // In a block 200 wide, a line of 150 starts at 25 when centred and at 50 when aligned right.
      if (style.align == HAlign::Center)
        x = (image->width - l.width) / 2;
      else if (style.align == HAlign::Right)
        x = image->width - l.width;
      int y = static_cast<int>(li) * lineH;
      for (const Run& r : l.runs) {
        if (r.text.empty()) continue;
        // The top edge of the run, chosen so that fonts with different ascents share one baseline.
        // With a primary ascent of 20 and a run's ascent of 16 the run starts 4 pixels lower.
        int baseline = y + ascent - TTF_FontAscent(r.font);
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(r.font, r.text.c_str(), white)) {
          SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
          SDL_Rect dst{x, baseline, s->w, s->h};
          if (fill) SDL_BlitSurface(s, nullptr, fill, &dst);
          SDL_FreeSurface(s);
        }
        if (edge) {
          if (TTF_Font* of = outlineFont(r.font)) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(of, r.text.c_str(), white)) {
              SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
              SDL_Rect dst{x, baseline, s->w, s->h};  // already `outline` larger on each side
              SDL_BlitSurface(s, nullptr, edge, &dst);
              SDL_FreeSurface(s);
            }
          }
        }
        // Advances by the width Layout measured, which keeps the runs in step with the line width
        // used for alignment.
        x += r.width;
      }
    }
    if (fill) image->fill = std::make_shared<Picture>(fill);
    if (edge) image->outline = std::make_shared<Picture>(edge);
  }

  // The entry carries its own key so that eviction can find the map entry. The limit is at least
  // 1, so the new entry survives the loop, and an evicted image lives on while a caller still
  // holds it.
  lru_.push_front({key, image});
  entries_[key] = lru_.begin();
  while (lru_.size() > max_) {
    entries_.erase(lru_.back().key);
    lru_.pop_back();
  }
  return image;
}

// Drops the cached pictures only; fonts stay open, and the names already reported as missing stay
// recorded.
void TextCache::Clear() {
  lru_.clear();
  entries_.clear();
}

TextMetrics MeasureText(std::string_view utf8, const TextStyle& style, float boxWidth) {
  return TextCache::Shared().Measure(utf8, style, boxWidth);
}

}  // namespace engine
