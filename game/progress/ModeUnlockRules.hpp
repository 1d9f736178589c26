#pragma once
// When the mode-unlocked popup is due: once per mode, at the end of the first level
// run after which the stars of all catalogues reach a still-closed mode's threshold.
// The "shown" flag of each mode lives in the preferences store under
// "<ModeName>_PanelShown" (1 = shown), outside the progress files, so clearing the
// progress does not show the popup again. The mode itself opens on the next visit to
// the main menu (WorldsList::TryUnlockWorlds).
#include "game/progress/WorldType.hpp"

#include <optional>
#include <string>
#include <vector>

namespace game {

class WorldsList;

class ModeUnlockRules {
 public:
  // One mode that can be unlocked: its catalogue and the popup template to show.
  struct UnlockedPanelsData {
    const WorldsList* worldsList = nullptr;
    std::string unlockedPanelTemplate;  // resource name of the ModeUnlockedPanel template
  };

  std::vector<const WorldsList*> lists;        // catalogues whose stars are added up
  std::vector<UnlockedPanelsData> panelsData;  // in order; a later entry wins a tie

  // Chooses the popup that is due, if any, and marks its mode as shown (flushing the
  // preferences store at once).
  void CheckUnlockWorlds();
  // The template chosen by the last check, once; nullopt afterwards or when none.
  std::optional<std::string> CreatePanelIfNeeded();

  // "Hard_PanelShown" and the like.
  static std::string PanelShownKey(WorldType type);

 private:
  std::optional<std::string> panelToOpen;
};

}  // namespace game
