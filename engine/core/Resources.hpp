#pragma once
// The resources service: everything the game loads by name from the content folder.
//
//   kind       folder              files
//   template   templates/NAME      .json   (a tree of objects)
//   scene      scenes/NAME         .json   (a list of root objects)
//   sprite     sprites/NAME        .svg or .png
//   sound      sounds/NAME         .wav or .ogg
//   font       fonts.json          a name → font file table (fonts come from system packages)
//   text       NAME                .ini, .txt or .json (string tables, data files)
// Names use '/' between folders and never leave the content folder.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Template;

enum class ResourceKind { Template, Scene, Sprite, Sound, Font, Text };
const char* ResourceKindName(ResourceKind kind);

// A setting that names a resource. Empty when unset.
template <ResourceKind K>
class ResourceRef {
 public:
  ResourceRef() = default;
  explicit ResourceRef(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  bool empty() const { return name_.empty(); }
  explicit operator bool() const { return !name_.empty(); }
  bool operator==(const ResourceRef&) const = default;

 private:
  std::string name_;
};

using TemplateRef = ResourceRef<ResourceKind::Template>;
using SpriteRef = ResourceRef<ResourceKind::Sprite>;
using SoundRef = ResourceRef<ResourceKind::Sound>;
using FontRef = ResourceRef<ResourceKind::Font>;

namespace Resources {
// A template by name, parsed and checked once and then cached. Null (with the
// reason in the log) when it is missing or broken.
const Template* LoadTemplate(std::string_view name);
inline const Template* Load(std::string_view name) { return LoadTemplate(name); }
const Template* LoadScene(std::string_view name);
inline const Template* Get(const TemplateRef& ref) { return ref ? LoadTemplate(ref.name()) : nullptr; }
// The text of a text resource; nullopt (logged) when missing.
std::optional<std::string> LoadText(std::string_view name);

bool Exists(ResourceKind kind, std::string_view name);
// The file a resource comes from, or "" when there is none. A file once found is remembered
// until the folders searched change or ClearCache.
std::string PathOf(ResourceKind kind, std::string_view name);
// Where it was looked for, for messages.
std::string Describe(ResourceKind kind, std::string_view name);
// A safe resource name: relative, '/'-separated, no "..", no empty steps.
bool IsSafeName(std::string_view name);

// Further folders searched after the content folder, in order (the build writes the
// sounds it makes into one). $MARROWBY_GENERATED, when set, is searched too.
void AddSearchRoot(const std::string& dir);
std::vector<std::string> SearchRoots();

// Loads a template and what its settings name, ahead of the first copy: the templates named,
// and theirs, and the resources of each kind that has a loader (sounds, once the audio
// components are registered). Faults are logged as when they are first used.
void Preload(std::string_view templateName);
// How resources of `kind` are loaded ahead (null: they are not).
void SetPreloader(ResourceKind kind, std::function<void(std::string_view name)> load);

// Forgets cached templates and found files (tests that write fixtures, a content folder change).
void ClearCache();
}  // namespace Resources

}  // namespace engine
