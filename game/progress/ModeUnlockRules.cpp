/*
 * Adds up the stars of the listed catalogues, tests the sum against the candidate modes and holds
 * one popup name until it is collected. A flag in the preferences store keeps a mode from being
 * picked again in later checks.
 */
#include "game/progress/ModeUnlockRules.hpp"

#include "game/progress/WorldsList.hpp"

#include "engine/platform/Preferences.hpp"

namespace game {

std::string ModeUnlockRules::PanelShownKey(WorldType type) { return WorldTypeName(type) + "_PanelShown"; }

void ModeUnlockRules::CheckUnlockWorlds() {
  int stars = 0;
  for (const WorldsList* list : lists) {
    if (list != nullptr) stars += list->GetAcquiredStarsCount();
  }
  panelToOpen.reset();
  for (const UnlockedPanelsData& entry : panelsData) {
    if (entry.worldsList == nullptr || !entry.worldsList->CanUnlockMode(stars)) continue;
    const std::string key = PanelShownKey(entry.worldsList->worldType);
    if (engine::Preferences::GetInt(key, 0) != 0) continue;
    panelToOpen = entry.unlockedPanelTemplate;
    engine::Preferences::SetInt(key, 1);
    engine::Preferences::Save();
  }
}

std::optional<std::string> ModeUnlockRules::CreatePanelIfNeeded() {
  std::optional<std::string> panel = std::move(panelToOpen);
  // Moving from an optional leaves it holding a moved-from string, so without this reset a second
  // call would return a panel again.
  panelToOpen.reset();
  return panel;
}

}  // namespace game
