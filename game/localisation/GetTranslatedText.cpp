/*
 * Picks one of two conversions by withNewLines, never both, and returns nullopt when there is no
 * language service.
 */
#include "game/localisation/GetTranslatedText.hpp"

#include "game/localisation/LanguageController.hpp"

namespace game {

std::optional<std::string> GetTranslatedText::Lookup() {
  LanguageController* controller = TranslatedText::Controller();
  if (!controller) return std::nullopt;
  return withNewLines ? controller->GetStringWithNewLines(sectionName) : controller->GetStringWithSpaces(sectionName);
}

}  // namespace game
