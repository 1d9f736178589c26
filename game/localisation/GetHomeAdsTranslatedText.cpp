/*
 * Takes only the current language from LanguageController; the text comes from a separate table
 * that is loaded and parsed again on each lookup, with the key as section and the language code as
 * entry name.
 */
#include "game/localisation/GetHomeAdsTranslatedText.hpp"

#include <optional>

#include "engine/core/Resources.hpp"
#include "engine/platform/Log.hpp"
#include "game/localisation/LanguageController.hpp"
#include "game/localisation/StringTable.hpp"

namespace game {

std::string GetHomeAdsTranslatedText::LanguageCode(int language) {
  return GameLanguage::IsAvailable(language) ? SystemLanguageCode(language) : "en";
}

std::optional<std::string> GetHomeAdsTranslatedText::Lookup() {
  LanguageController* controller = TranslatedText::Controller();
  // nullopt says there was no service to ask, while a table that cannot be loaded or parsed gives
  // an empty string.
  if (!controller) return std::nullopt;
  const std::string code = LanguageCode(controller->GetSystemLanguageAsInt());
  std::optional<std::string> text = engine::Resources::LoadText(iniPath);
  if (!text) return std::string();  // logged by the resources service
  engine::Result<StringTable::Read> read =
      StringTable::Parse(*text, engine::Resources::PathOf(engine::ResourceKind::Text, iniPath));
  if (!read) {
    engine::Log::Error("The house-ads text table " + read.error() + "; its texts are empty.");
    return std::string();
  }
  return read->table.Get(sectionName, code);
}

}  // namespace game
