/*
 * Holds the open string table and answers lookups from it. Each choice of language goes through
 * UseLanguage, which records the number and the name, drops the old table and loads the one whose
 * resource name is built from the language's name. The public getters build on GetString and
 * differ only in the conversion from TextConventions applied to its result. ForceLanguage also
 * raises LanguageChanged, once the new table is in place.
 */
#include "game/localisation/LanguageController.hpp"

#include <exception>
#include <optional>

#include "engine/core/Resources.hpp"
#include "engine/platform/Log.hpp"
#include "game/localisation/TextConventions.hpp"

namespace game {

namespace {

// Has to equal the name SystemLanguageName gives for English, since it is compared with that name
// and also used to build the fallback's resource name.
constexpr const char* kEnglish = "English";

// The table of a language, read and checked; nullopt (logged) when it is missing or not UTF-8.
std::optional<StringTable> ReadTable(const std::string& name, bool englishFollows) {
  const std::string then = englishFollows ? "; the texts are shown in English." : "; the texts are empty.";
  // Tested apart from loading so that the message can say where the table was looked for.
  if (!engine::Resources::Exists(engine::ResourceKind::Text, name)) {
    engine::Log::Error("The string table " + name + " is missing (looked for " +
                       engine::Resources::Describe(engine::ResourceKind::Text, name) + ")" + then);
    return std::nullopt;
  }
  const std::string path = engine::Resources::PathOf(engine::ResourceKind::Text, name);
  std::optional<std::string> text = engine::Resources::LoadText(name);
  if (!text) return std::nullopt;  // logged by the resources service
  engine::Result<StringTable::Read> read = StringTable::Parse(*text, path);
  if (!read) {
    engine::Log::Error("The string table " + read.error() + then);
    return std::nullopt;
  }
  // Faulty lines are only reported; the rest of the table is still used.
  for (const std::string& warning : read->warnings) engine::Log::Warning(warning);
  return std::move(read->table);
}

}  // namespace

std::string LanguageController::TableName(const std::string& languageName) {
  return std::string(LANGUAGE_DIRECTIORY) + LANGUAGE_FILE_PREFIX + languageName;
}

// Only the start-up steps: texts that are being filled are what made the service, so there is
// nothing to tell them (and they would ask for the service while it is being made).
void LanguageController::Awake() { UseLanguage(GameLanguage::GetSystemLanguageForDevice()); }

void LanguageController::OnDestroy() {
  CloseCurrentLanguageFile();
  Singleton<LanguageController>::OnDestroy();
}

void LanguageController::Initialize() { UseLanguage(GameLanguage::GetSystemLanguageForDevice()); }

void LanguageController::ForceLanguage(int lang) {
  if (!GameLanguage::IsAvailable(lang)) {
    engine::Log::Warning("GRA NIE WSPIERA TEGO JEZYKA");
    return;
  }
  // The table is loaded before the announcement because listeners look their texts up again inside
  // the event.
  UseLanguage(lang);
  Announce();
}

void LanguageController::Announce() { LanguageChanged.Invoke(gameLanguage); }

void LanguageController::UseLanguage(int language) {
  gameLanguage = language;
  // LoadLanguageFile reads this name, not the number, so it must be set before the load.
  gameLanguageString = SystemLanguageName(language);
  engine::Log::Info("Język w którym wyświetlamy teksty: " + gameLanguageString);
  CloseCurrentLanguageFile();
  LoadLanguageFile();
}

void LanguageController::LoadLanguageFile() {
  // Keys reported against the previous table may be logged again for the new one.
  reportedMissing_.clear();
  const bool english = gameLanguageString == kEnglish;
  std::optional<StringTable> table = ReadTable(TableName(gameLanguageString), !english);
  // Only the table falls back. With the Japanese table missing, the texts are English but
  // gameLanguage stays Japanese, so fonts and house ads still follow Japanese.
  if (!table && !english) table = ReadTable(TableName(kEnglish), false);
  // If both reads fail, an empty table is installed, and lookups return empty strings instead of
  // meeting a null pointer.
  languageFile = std::make_unique<StringTable>(table ? std::move(*table) : StringTable());
}

void LanguageController::CloseCurrentLanguageFile() { languageFile.reset(); }

std::string LanguageController::GetString(const std::string& sectionName) {
  try {
    std::string value = languageFile ? languageFile->Get(sectionName, LANGUAGE_KEY) : std::string();
    // A lone space counts as missing too, yet it is still returned as it is. The insert comes last
    // in the condition so that only missing keys enter the set, and its result is true only the
    // first time.
    if ((value.empty() || value == " ") && reportedMissing_.insert(sectionName).second)
      engine::Log::Warning("MISSING LANG: sectionName=" + sectionName + " -> " + value);
    return value;
  } catch (const std::exception&) {
    engine::Log::Error("Error occurred while geting localized string");
    return {};
  }
}

namespace {
// A lookup followed by replacements, logging `failure` if anything goes wrong.
template <class Lookup, class Change>
std::string Converted(Lookup lookup, Change change, const char* failure) {
  // GetString handles its own exceptions and returns an empty string, so this block mainly covers
  // the conversion. The lookup is passed as a callable so that it also runs inside the try.
  try {
    return change(lookup());
  } catch (const std::exception&) {
    engine::Log::Error(failure);
    return {};
  }
}
}  // namespace

std::string LanguageController::GetStringWithNewLines(const std::string& sectionName) {
  return Converted([&] { return GetString(sectionName); }, TextConventions::WithNewLines,
                   "Error occurred while geting localized string with new line characters");
}

std::string LanguageController::GetStringWithSpaces(const std::string& sectionName) {
  return Converted([&] { return GetString(sectionName); }, TextConventions::WithSpaces,
                   "Error occurred while geting localized string with space characters");
}

std::string LanguageController::GetStringWithNewLinesAndSpaces(const std::string& sectionName) {
  return Converted([&] { return GetString(sectionName); }, TextConventions::WithNewLinesAndSpaces,
                   "Error occurred while geting localized string with new line and space characters");
}

std::string LanguageController::GetRichString(const std::string& sectionName) {
  return TextConventions::RichText(GetString(sectionName));
}

}  // namespace game
