#pragma once
// The localisation service: one per run, kept across scene loads. It chooses the language
// at its creation (GameLanguage), opens that language's string table
// "Languages/Strings_<Name>" from the content folder, and answers screens asking for a
// string by key.
//
// Conventions inside the values: "#" is a line break and "^" a space (GetStringWithNewLines,
// GetStringWithSpaces; a caret keeps a leading or trailing space that trimming would drop),
// "<br>" a line break in rich texts (GetRichString).
//
// Nothing here is fatal: a missing or unreadable table falls back to English, a missing key
// reads as empty and is logged once.
#include <memory>
#include <set>
#include <string>

#include "engine/core/Event.hpp"
#include "game/localisation/GameLanguage.hpp"
#include "game/localisation/StringTable.hpp"
#include "game/services/Singleton.hpp"

namespace game {

class LanguageController : public Singleton<LanguageController> {
 public:
  static constexpr const char* LANGUAGE_FILE_PREFIX = "Strings_";
  static constexpr const char* LANGUAGE_KEY = "text";
  static constexpr const char* LANGUAGE_DIRECTIORY = "Languages/";

  // Raised with the new language when it has changed at run time (ForceLanguage, Initialize;
  // not at the service's creation): the translated texts on screen look themselves up again.
  static inline engine::Event<int> LanguageChanged;

  int gameLanguage = static_cast<int>(SystemLanguage::English);
  std::string gameLanguageString = "English";
  // The open table; null once closed.
  std::unique_ptr<StringTable> languageFile;

  void Awake() override;
  void OnDestroy() override;

  std::string GetString(const std::string& sectionName);
  std::string GetStringWithNewLines(const std::string& sectionName);
  std::string GetStringWithSpaces(const std::string& sectionName);
  std::string GetStringWithNewLinesAndSpaces(const std::string& sectionName);
  std::string GetRichString(const std::string& sectionName);

  // Switches to one of the game's languages for the rest of the run (not stored: the next
  // start chooses from the device again). Any other value is refused and logged.
  void ForceLanguage(int lang);
  // Chooses the language from the device again and reloads the table.
  void Initialize();
  void CloseCurrentLanguageFile();

  int GetSystemLanguage() const { return gameLanguage; }
  int GetSystemLanguageAsInt() const { return gameLanguage; }
  const std::string& GetSystemLanguageAsString() const { return gameLanguageString; }

  // The resource name of a language's table ("Languages/Strings_English").
  static std::string TableName(const std::string& languageName);

 private:
  void UseLanguage(int language);
  void Announce();
  void LoadLanguageFile();
  std::set<std::string> reportedMissing_;
};

}  // namespace game
