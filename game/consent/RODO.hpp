#pragma once
// The privacy consent: where the device's language falls under the consent rules, adverts
// start only once the player has agreed in the consent panel ("RODO_Info"); elsewhere, or
// with consent stored in the player record, they start at once. The player can withdraw
// consent from the privacy menu ("RODO_Privacy_Menu"), is told it is withdrawn
// ("RODO_CancelConsent_Sucessfully") and asked again.
#include <array>

#include "game/localisation/SystemLanguage.hpp"

namespace game {

class RODO {
 public:
  RODO() = delete;

  // Device languages the consent screens do not apply to.
  static constexpr std::array<SystemLanguage, 3> disallowedLanguages = {
      SystemLanguage::Turkish, SystemLanguage::Japanese, SystemLanguage::Russian};

  // The panels' templates.
  static constexpr const char* kInfoPanel = "RODO_Info";
  static constexpr const char* kPrivacyMenu = "RODO_Privacy_Menu";
  static constexpr const char* kCancelConsentPanel = "RODO_CancelConsent_Sucessfully";

  // Whether the device's own language (before the game picks the language of its texts, so
  // a Turkish device counts as Turkish) is one the consent rules apply to.
  static bool IsRODOLanguage();
  // Whether adverts may start without asking: consent stored, or a language that needs none.
  static bool ConsentCounts();

  // At the start of the menus: with consent counting, starts the adverts; otherwise shows the
  // consent panel (and the adverts start when the player agrees).
  static void TryOpenRODOPanel();
  static void OnRodoAccepted();
  static void OnRodoWithhold();

  // The privacy button of the options: the privacy menu where the consent rules apply,
  // otherwise the privacy policy page.
  static void PrivacyButtonPressed();

 private:
  static void CreatePanel(const char* name);
  friend class RODOPrivacyMenu;
  friend class RODOCancelConsentSucessfully;
};

}  // namespace game
