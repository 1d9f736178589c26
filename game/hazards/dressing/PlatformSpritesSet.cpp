/*
 * Turns a set file into checked picture lists and answers which picture and tint belong to a
 * world. Load looks in a process-wide cache and, on the first request, reads the text and passes
 * it to Parse, which has ReadSet check each entry. Lookups then go through Find, so picture and
 * tint come from the same entry. Load, FirstMiss and ClearCache share the cache under one mutex;
 * pointers handed out by Load point into it and last only until ClearCache.
 */
#include "game/hazards/dressing/PlatformSpritesSet.hpp"

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <tuple>

#include "engine/core/ContentReader.hpp"
#include "engine/platform/Log.hpp"

namespace game {
namespace {

using engine::ContentReader;

PlatformSpritesSet::SpriteSet ReadSet(const ContentReader& in) {
  in.ExpectObject("a sprite set object");
  in.AllowOnly({"spriteType", "spriteSet", "tints"});
  PlatformSpritesSet::SpriteSet set;
  set.spriteType = in.Member("spriteType").Enum<SpriteType>();
  const ContentReader pictures = in.Member("spriteSet");
  std::vector<ContentReader> items = pictures.Items("a list of at least one sprite name");
  if (items.empty()) pictures.Expected("a list of at least one sprite name");
  for (const ContentReader& item : items) {
    const std::string name = item.Name();
    // Names are checked while the place in the file is still known, so a wrong one is reported at
    // its own list entry.
    if (!engine::Resources::Exists(engine::ResourceKind::Sprite, name))
      item.Fail("there is no sprite \"" + name + "\" (" +
                engine::Resources::Describe(engine::ResourceKind::Sprite, name) + ")");
    set.spriteSet.emplace_back(name);
  }
  if (auto tints = in.Optional("tints")) {
    std::vector<ContentReader> colours = tints->Items("a list of colours, one per picture");
    // GetTintForWorld uses an index that Find checks only against the pictures, so the counts must
    // match: two pictures need exactly two colours.
    if (colours.size() != items.size())
      tints->Expected("a list of " + std::to_string(items.size()) + " colours, one per picture");
    for (const ContentReader& colour : colours) set.tints.push_back(colour.Colour());
  }
  return set;
}

struct Cache {
  std::mutex mutex;
  std::map<std::string, std::unique_ptr<PlatformSpritesSet>, std::less<>> sets;  // null: could not be read
  std::set<std::tuple<std::string, int, SpriteType>> misses;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

}  // namespace

// The first set of the kind decides, even if a later one of the same kind has more pictures. With
// two pictures, worldID 1 gives the set and worldID 2 gives null.
const PlatformSpritesSet::SpriteSet* PlatformSpritesSet::Find(int worldID, SpriteType platformType) const {
  for (const SpriteSet& set : SpritesSet) {
    if (set.spriteType != platformType) continue;
    if (worldID < 0 || worldID >= static_cast<int>(set.spriteSet.size())) return nullptr;
    return &set;
  }
  return nullptr;
}

engine::SpriteRef PlatformSpritesSet::GetSpriteForWorld(int worldID, SpriteType platformType) const {
  const SpriteSet* set = Find(worldID, platformType);
  return set ? set->spriteSet[static_cast<std::size_t>(worldID)] : engine::SpriteRef{};
}

std::optional<engine::Color> PlatformSpritesSet::GetTintForWorld(int worldID, SpriteType platformType) const {
  const SpriteSet* set = Find(worldID, platformType);
  if (!set || set->tints.empty()) return std::nullopt;
  return set->tints[static_cast<std::size_t>(worldID)];
}

engine::Result<PlatformSpritesSet> PlatformSpritesSet::Parse(std::string_view text, const std::string& source) {
  try {
    const engine::Json root = engine::ParseContent(text, source);
    const ContentReader in(root, source, engine::ContentNotation::Path);
    in.ExpectObject("a picture set object");
    in.AllowOnly({"SpritesSet"});
    const ContentReader list = in.Member("SpritesSet");
    std::vector<ContentReader> items = list.Items("a list of at least one sprite set");
    if (items.empty()) list.Expected("a list of at least one sprite set");
    PlatformSpritesSet result;
    for (const ContentReader& item : items) result.SpritesSet.push_back(ReadSet(item));
    return result;
  } catch (const engine::ContentError& e) {
    // Content faults leave as a failed Result; exceptions of other types pass through to the
    // caller.
    return engine::Fail(e.what());
  }
}

const PlatformSpritesSet* PlatformSpritesSet::Load(const std::string& name) {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  if (auto it = cache.sets.find(name); it != cache.sets.end()) return it->second.get();
  // The null entry goes in before the read, so the failing returns below leave it behind and the
  // next call ends at the lookup above without reading or logging again.
  std::unique_ptr<PlatformSpritesSet>& slot = cache.sets[name];
  std::optional<std::string> text = engine::Resources::LoadText(name);
  if (!text) return nullptr;  // LoadText logged it
  engine::Result<PlatformSpritesSet> read = Parse(*text, engine::Resources::PathOf(engine::ResourceKind::Text, name));
  if (!read) {
    engine::Log::Error(read.error() + "; the pieces dressed from it keep their template pictures");
    return nullptr;
  }
  slot = std::make_unique<PlatformSpritesSet>(std::move(*read));
  return slot.get();
}

bool PlatformSpritesSet::FirstMiss(const std::string& name, int worldID, SpriteType type) {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  // emplace reports true only when this combination of name, world and kind was not in the set
  // yet.
  return cache.misses.emplace(name, worldID, type).second;
}

void PlatformSpritesSet::ClearCache() {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  cache.sets.clear();
  cache.misses.clear();
}

}  // namespace game
