/*
 * Maps a resource name to a file on disk and, for templates and scenes, to a parsed object kept
 * for later calls. A request passes through LoadInto or LoadText to PathOf, which vets the name
 * and then tries the folders from SearchRoots, or the font table for a font. Parsing a template
 * can come back in through LoadTemplate for the templates it nests, so the names being parsed are
 * tracked to stop a loop. The state sits in the one object behind TheCache; ClearCache drops what
 * was loaded or found but keeps added folders and preloaders.
 */
#include "engine/core/Resources.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/ContentReader.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Template.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Paths.hpp"

namespace engine {

const char* ResourceKindName(ResourceKind kind) {
  switch (kind) {
    case ResourceKind::Template:
      return "template";
    case ResourceKind::Scene:
      return "scene";
    case ResourceKind::Sprite:
      return "sprite";
    case ResourceKind::Sound:
      return "sound";
    case ResourceKind::Font:
      return "font";
    case ResourceKind::Text:
      return "text";
  }
  return "resource";
}

namespace Resources {

namespace {
// Font names and the files each may come from, the first one present winning.
using FontTable = std::map<std::string, std::vector<std::string>, std::less<>>;

// Files found for resource names, valid while the folders searched stay the same: the content
// folder, the added folders and $MARROWBY_GENERATED. Only finds are kept, so a file written
// later is found by the next look-up.
struct FoundFiles {
  std::string contentDir;
  std::string generated;
  // A count is enough to notice a change, because AddSearchRoot appends and nothing takes a folder
  // away.
  std::size_t extraRoots = 0;
  // Six slots, one for each ResourceKind; a new kind needs a larger array here and in
  // Cache::preloaders, as both are indexed by the enumeration's value.
  std::map<std::string, std::string, std::less<>> paths[6];  // by ResourceKind
};

struct Cache {
  std::map<std::string, std::unique_ptr<Template>, std::less<>> templates;
  std::map<std::string, std::unique_ptr<Template>, std::less<>> scenes;
  std::vector<std::string> loading;  // templates being parsed, to catch one that contains itself
  std::unique_ptr<FontTable> fonts;
  std::vector<std::string> extraRoots;
  FoundFiles found;
  std::function<void(std::string_view)> preloaders[6];  // by ResourceKind
};
Cache& TheCache() {
  static Cache c;
  return c;
}

struct Place {
  const char* folder;
  std::vector<const char*> extensions;
};
Place PlaceOf(ResourceKind kind) {
  switch (kind) {
    case ResourceKind::Template:
      return {"templates/", {".json"}};
    case ResourceKind::Scene:
      return {"scenes/", {".json"}};
    case ResourceKind::Sprite:
      return {"sprites/", {".svg", ".png"}};
    case ResourceKind::Sound:
      return {"sounds/", {".wav", ".ogg"}};
    case ResourceKind::Text:
      // The empty extension comes last, so a name may spell out its own: 'strings.ini' is tried as
      // 'strings.ini.ini', 'strings.ini.txt', 'strings.ini.json' and then as it stands.
      return {"", {".ini", ".txt", ".json", ""}};
    case ResourceKind::Font:
      return {"", {}};
  }
  return {"", {}};
}

// content/fonts.json: {"Latin": ["/usr/share/fonts/...ttf", ...], "CJK": "...ttc"}, read once.
// A broken file is logged and knows no font; a broken entry is logged and left out.
const FontTable& Fonts() {
  Cache& c = TheCache();
  if (!c.fonts) {
    // The empty table is in place before the file is read, so a missing or broken fonts.json is
    // not tried again until ClearCache resets the pointer.
    c.fonts = std::make_unique<FontTable>();
    const std::string path = Paths::ContentDir() + "/fonts.json";
    if (auto text = Files::ReadAll(path)) {
      try {
        const Json j = ParseContent(*text, path);
        const ContentReader in(j, path, ContentNotation::QuotedNames);
        for (const ContentReader& font : in.Members("an object of font names to font files")) {
          try {
            std::vector<std::string> files;
            if (font.IsString())
              files.push_back(font.Name());
            else
              for (const ContentReader& file : font.Items("a font file or a list of font files"))
                files.push_back(file.Name());
            (*c.fonts)[font.key()] = std::move(files);
          } catch (const ContentError& e) {
            // The list reaches the table after each of its names has been read, so a fault midway
            // leaves no partial entry.
            Log::Error(std::string(e.what()) + "; the font is left out");
          }
        }
      } catch (const ContentError& e) {
        Log::Error(std::string(e.what()) + "; no font is known");
      }
    }
  }
  return *c.fonts;
}

// The files found so far for names of `kind`, forgotten when the folders searched change.
std::map<std::string, std::string, std::less<>>& FoundFor(ResourceKind kind) {
  Cache& c = TheCache();
  FoundFiles& f = c.found;
  const char* env = std::getenv("MARROWBY_GENERATED");
  std::string_view generated = env ? env : "";
  if (f.contentDir != Paths::ContentDir() || f.generated != generated || f.extraRoots != c.extraRoots.size()) {
    for (auto& paths : f.paths) paths.clear();
    f.contentDir = Paths::ContentDir();
    f.generated = generated;
    f.extraRoots = c.extraRoots.size();
  }
  return f.paths[static_cast<std::size_t>(kind)];
}

// Shared by templates and scenes, each with its own cache. A failure is logged and returns null
// without being stored, so the next call tries the file again and logs again.
const Template* LoadInto(std::map<std::string, std::unique_ptr<Template>, std::less<>>& cache, ResourceKind kind,
                         std::string_view name) {
  auto it = cache.find(name);
  if (it != cache.end()) return it->second.get();
  std::string path = PathOf(kind, name);
  if (path.empty()) {
    Log::Error(std::string("No ") + ResourceKindName(kind) + " named '" + std::string(name) + "' (looked for " +
               Describe(kind, name) + ")");
    return nullptr;
  }
  Cache& c = TheCache();
  // With A nesting B and B nesting A, the list is [A, B] when A is asked for a second time; that
  // call returns null, which makes the parse of B fail and then that of A.
  for (auto& n : c.loading)
    if (n == name) {
      Log::Error("Template '" + std::string(name) + "' contains itself");
      return nullptr;
    }
  auto text = Files::ReadAll(path);
  if (!text) {
    Log::Error("Could not read " + path);
    return nullptr;
  }
  c.loading.emplace_back(name);
  std::unique_ptr<Template> t;
  try {
    t = Template::Parse(*text, std::string(name), path, kind == ResourceKind::Scene);
  } catch (const ContentError& e) {
    Log::Error(e.what());
  } catch (const std::exception& e) {
    // Any other failure while reading the file is a fault of that file too, never the game's end.
    Log::Error(path + ": cannot be read (" + e.what() + ")");
  }
  // Reached after a failed parse as well, as both handlers fall through to here; a name left
  // behind would make the next load of it report a loop.
  c.loading.pop_back();
  if (!t) return nullptr;
  const Template* raw = t.get();
  cache.emplace(std::string(name), std::move(t));
  return raw;
}
}  // namespace

// Walks the name step by step: 'ui/Button' yields 'ui' and 'Button' and passes, while 'ui//Button'
// yields an empty step and 'ui/../x' yields '..', and both are refused. Whole steps are compared,
// so '..x' passes.
bool IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t slash = name.find('/', start);
    std::string_view step =
        name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (step.empty() || step == "." || step == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::string PathOf(ResourceKind kind, std::string_view name) {
  if (!IsSafeName(name)) return "";
  if (kind == ResourceKind::Font) {
    const FontTable& fonts = Fonts();
    auto it = fonts.find(name);
    if (it == fonts.end()) return "";
    for (const std::string& file : it->second)
      if (Files::Exists(file)) return file;
    return "";
  }
  auto& found = FoundFor(kind);
  if (auto it = found.find(name); it != found.end()) return it->second;
  Place p = PlaceOf(kind);
  // Folders are the outer loop, so an earlier folder wins over a preferred extension: a .png in
  // the content folder is taken before an .svg in an added one.
  for (const std::string& root : SearchRoots()) {
    std::string base = root + "/" + p.folder + std::string(name);
    for (const char* ext : p.extensions) {
      std::string path = base + ext;
      std::error_code ec;
      if (std::filesystem::is_regular_file(path, ec)) return found.emplace(std::string(name), path).first->second;
    }
  }
  return "";
}

void AddSearchRoot(const std::string& dir) {
  auto& roots = TheCache().extraRoots;
  for (auto& r : roots)
    if (r == dir) return;
  roots.push_back(dir);
}

// The order is the priority in PathOf, with the folder fixed at build time last. An empty variable
// is skipped, as it would make paths start at '/'.
std::vector<std::string> SearchRoots() {
  std::vector<std::string> roots{Paths::ContentDir()};
  for (auto& r : TheCache().extraRoots) roots.push_back(r);
  if (const char* env = std::getenv("MARROWBY_GENERATED"); env && *env) roots.emplace_back(env);
#ifdef MARROWBY_GENERATED_DIR
  roots.emplace_back(MARROWBY_GENERATED_DIR);
#endif
  return roots;
}

bool Exists(ResourceKind kind, std::string_view name) { return !PathOf(kind, name).empty(); }

// Names the content folder alone, not the further ones searched. For a sprite 'Robber' the result
// ends in 'sprites/Robber with .svg or .png'; the empty extension of text is left out of the list.
std::string Describe(ResourceKind kind, std::string_view name) {
  if (!IsSafeName(name)) return "nothing: the name is not a plain relative name";
  if (kind == ResourceKind::Font) return "'" + std::string(name) + "' in " + Paths::ContentDir() + "/fonts.json";
  Place p = PlaceOf(kind);
  std::string s = Paths::ContentDir() + "/" + p.folder + std::string(name);
  std::string exts;
  for (const char* e : p.extensions) {
    if (!*e) continue;
    if (!exts.empty()) exts += " or ";
    exts += e;
  }
  return s + (exts.empty() ? "" : " with " + exts);
}

const Template* LoadTemplate(std::string_view name) {
  return LoadInto(TheCache().templates, ResourceKind::Template, name);
}

const Template* LoadScene(std::string_view name) { return LoadInto(TheCache().scenes, ResourceKind::Scene, name); }

std::optional<std::string> LoadText(std::string_view name) {
  std::string path = PathOf(ResourceKind::Text, name);
  if (path.empty()) {
    Log::Error("No text resource named '" + std::string(name) + "' (looked for " + Describe(ResourceKind::Text, name) +
               ")");
    return std::nullopt;
  }
  auto text = Files::ReadAll(path);
  if (!text) Log::Error("Could not read " + path);
  return text;
}

void SetPreloader(ResourceKind kind, std::function<void(std::string_view name)> load) {
  TheCache().preloaders[static_cast<std::size_t>(kind)] = std::move(load);
}

// Works through a list instead of recursing. A name is marked done before it is loaded, so
// templates that name each other come to an end. Other resources are not checked for repeats, so a
// loader may be handed the same name twice.
void Preload(std::string_view templateName) {
  std::vector<std::string> done;
  std::vector<std::string> waiting{std::string(templateName)};
  while (!waiting.empty()) {
    std::string name = std::move(waiting.back());
    waiting.pop_back();
    if (std::find(done.begin(), done.end(), name) != done.end()) continue;
    done.push_back(name);
    const Template* t = LoadTemplate(name);
    if (!t) continue;
    // The loader runs while the template's list is being walked, so it must not call ClearCache.
    t->ForEachUse([&waiting](ResourceKind kind, const std::string& used) {
      if (kind == ResourceKind::Template) {
        waiting.push_back(used);
      } else if (auto& load = TheCache().preloaders[static_cast<std::size_t>(kind)]) {
        load(used);
      }
    });
  }
}

// Pointers from LoadTemplate and LoadScene dangle after this. Scenes go together with the
// templates because their nodes hold raw pointers to nested ones.
void ClearCache() {
  Cache& c = TheCache();
  c.templates.clear();
  c.scenes.clear();
  c.fonts.reset();
  for (auto& paths : c.found.paths) paths.clear();
}

}  // namespace Resources
}  // namespace engine
