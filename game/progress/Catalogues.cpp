/*
 * Holds the game's shared catalogues and current-level record, each made on first use and kept
 * until Reset.
 */
#include "game/progress/Catalogues.hpp"

#include <map>
#include <memory>
#include <utility>

#include "engine/platform/Log.hpp"
#include "game/progress/CatalogueLoader.hpp"

namespace game::Catalogues {

namespace {
struct Shared {
  std::map<WorldType, std::unique_ptr<WorldsList>> lists;
  std::unique_ptr<ScriptableLevelData> current;
  bool progressLoaded = false;  // the progress files were read in this run
};
Shared& State() {
  static Shared s;
  return s;
}
}  // namespace

WorldsList& Get(WorldType type) {
  auto& slot = State().lists[type];
  if (!slot) {
    auto loaded = CatalogueLoader::Load(CatalogueLoader::ShippedPath(type));
    if (loaded) {
      // The list is held by pointer, so its address stays the same until Reset.
      slot = std::make_unique<WorldsList>(std::move(*loaded));
    } else {
      engine::Log::Error("The " + WorldTypeName(type) + " catalogue could not be read (" + loaded.error() +
                         "); that mode has no levels");
      // The empty list fills the slot, so a failed load is not tried again on the next call.
      slot = std::make_unique<WorldsList>();
      slot->worldType = type;
    }
  }
  return *slot;
}

ScriptableLevelData& CurrentLevel() {
  auto& c = State().current;
  if (!c) c = std::make_unique<ScriptableLevelData>();
  return *c;
}

void LoadAllProgress() {
  // The flag is set before the loading starts, so a second call returns at once.
  if (std::exchange(State().progressLoaded, true)) return;
  Get(WorldType::Standard).LoadProgress();
  Get(WorldType::Hard).LoadProgress();
}

// References obtained earlier from Get or CurrentLevel dangle after this.
void Reset() {
  State().current.reset();
  State().lists.clear();
  State().progressLoaded = false;
}

}  // namespace game::Catalogues
