#pragma once
// Decides at the end of a level run whether a mode-unlocked popup is due, and makes it.
#include <vector>

#include "engine/core/Registry.hpp"
#include "engine/core/Resources.hpp"
#include "game/progress/ModeUnlockRules.hpp"
#include "game/progress/WorldType.hpp"

// Modes are named in templates by their member names.
ENGINE_ENUM_NAMES(game::WorldType, {{"Standard", game::WorldType::Standard}, {"Hard", game::WorldType::Hard}});

namespace game {

class ModeUnlockManager : public engine::Component {
 public:
  // One mode that can be unlocked: its catalogue and the popup to show.
  struct UnlockedPanelsData {
    WorldType worldsList = WorldType::Hard;
    engine::TemplateRef unlockedPanelTemplate;
  };
  std::vector<WorldType> lists{WorldType::Standard, WorldType::Hard};
  std::vector<UnlockedPanelsData> panelsData;

  void CheckUnlockWorlds();
  // A new copy of the chosen popup, once; null when none is due.
  engine::GameObject* CreatePanelIfNeeded();

 private:
  ModeUnlockRules Rules() const;
  ModeUnlockRules rules_;
};

}  // namespace game

// A panels entry in a template: {"worldsList": "Hard", "unlockedPanelTemplate": "ModeUnlockedPanel"}.
template <>
struct engine::FieldTraits<game::ModeUnlockManager::UnlockedPanelsData> {
  static std::string TypeName() { return "{\"worldsList\": mode, \"unlockedPanelTemplate\": template}"; }
  static void Read(game::ModeUnlockManager::UnlockedPanelsData& out, const Json& j, ReadContext& ctx);
  static void Copy(game::ModeUnlockManager::UnlockedPanelsData& dst,
                   const game::ModeUnlockManager::UnlockedPanelsData& src, CopyContext&) {
    dst = src;
  }
};
