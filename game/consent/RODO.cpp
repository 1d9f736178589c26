/*
 * Decides whether adverts may start or the player must be asked first, and opens the panels for
 * that. The device language and the stored consent are read afresh on each call, so a withdrawn
 * consent counts from the next call on. The answers from the panels reach the adverts through
 * OnRodoAccepted and OnRodoWithhold, which do nothing without an AdsController.
 */
#include "game/consent/RODO.hpp"

#include <algorithm>

#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Log.hpp"
#include "game/ads/AdsController.hpp"
#include "game/consent/PrivacyPolicy.hpp"
#include "game/consent/RODOInfoPanelController.hpp"
#include "game/localisation/GameLanguage.hpp"
#include "game/progress/UserPreferences.hpp"

namespace game {

bool RODO::IsRODOLanguage() {
  int language = GameLanguage::DeviceSystemLanguage();
  // Both written forms count as plain Chinese, so a single entry in the list would cover them; it
  // has none, so the rules apply.
  if (language == static_cast<int>(SystemLanguage::ChineseSimplified) ||
      language == static_cast<int>(SystemLanguage::ChineseTraditional))
    language = static_cast<int>(SystemLanguage::Chinese);
  return std::none_of(disallowedLanguages.begin(), disallowedLanguages.end(),
                      [language](SystemLanguage l) { return static_cast<int>(l) == language; });
}

bool RODO::ConsentCounts() {
  const UserPreferences* prefs = UserPreferences::instance();
  // Without a player record only the language decides: a Japanese device passes, a Chinese one has
  // to be asked.
  return (prefs && prefs->PlayerData.RODOAccepted) || !IsRODOLanguage();
}

void RODO::TryOpenRODOPanel() {
  if (ConsentCounts()) {
    OnRodoAccepted();
    return;
  }
  // One question at a time: a second call while it is up (a menu opened again) adds none.
  for (const auto* panel : engine::World::Current().FindObjectsOfType<RODOInfoPanelController>())
    if (!panel->gameObject().DestroyRequested()) return;
  CreatePanel(kInfoPanel);
}

void RODO::OnRodoAccepted() {
  if (AdsController* ads = AdsController::instance()) ads->InitializeAds();
}

void RODO::OnRodoWithhold() {
  if (AdsController* ads = AdsController::instance()) ads->Reconfigure(false);
}

void RODO::PrivacyButtonPressed() {
  if (IsRODOLanguage())
    CreatePanel(kPrivacyMenu);
  else
    PrivacyPolicy::Open();
}

void RODO::CreatePanel(const char* name) {
  const engine::Template* panel = engine::Resources::LoadTemplate(name);
  if (!panel) {
    engine::Log::Error(std::string("The privacy panel \"") + name + "\" could not be loaded; it is not shown.");
    return;
  }
  engine::World::Current().Instantiate(*panel);
}

}  // namespace game
