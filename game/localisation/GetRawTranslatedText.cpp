/*
 * Passes the stored value on unconverted, or nullopt when there is no language service to ask.
 */
#include "game/localisation/GetRawTranslatedText.hpp"

#include "game/localisation/LanguageController.hpp"

namespace game {

std::optional<std::string> GetRawTranslatedText::Lookup() {
  LanguageController* controller = TranslatedText::Controller();
  if (!controller) return std::nullopt;
  return controller->GetString(sectionName);
}

}  // namespace game
