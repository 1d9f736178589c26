/*
 * Works out the language in two stages that share currentDeviceLanguageSystem.
 * DeviceSystemLanguage takes the first source that yields a language, and the folded result is
 * stored in the field. GetPersonalizedSystemLanguageOrDefault then reads the field, limits it to
 * what the game supports and writes the answer back. Names typed by a player and locale strings go
 * through the same parser, ParseLanguageChoice.
 */
#include "game/localisation/GameLanguage.hpp"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/platform/Log.hpp"
#include "engine/platform/Settings.hpp"
#include "engine/platform/Text.hpp"

namespace game {

namespace {

bool SameLetters(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal with three iterators reads as many characters
  // of b as a has. Only A to Z are lowered, whatever the process locale.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

int FoldChinese(int language) {
  if (language == static_cast<int>(SystemLanguage::ChineseSimplified) ||
      language == static_cast<int>(SystemLanguage::ChineseTraditional))
    return static_cast<int>(SystemLanguage::Chinese);
  return language;
}

}  // namespace

void GameLanguage::DefineSettings() {
  engine::Settings::Define(kLanguageSetting, "",
                           "the language of the game's texts: one of " + AvailableLanguageNames() +
                               ", or a locale such as ja or pt_BR; empty: the desktop's locale");
  engine::Settings::Define(kTestLanguageSetting, "false",
                           "development: show every text in the test language (Russian), whatever the device");
}

bool GameLanguage::IsAvailable(int language) {
  return std::find(availableLanguages.begin(), availableLanguages.end(), language) != availableLanguages.end();
}

void GameLanguage::SetCommandLineChoice(std::string choice) { commandLineChoice_ = std::move(choice); }

int GameLanguage::DeviceSystemLanguage() {
  // A choice that does not parse falls through to the setting without a message here.
  if (!commandLineChoice_.empty())
    if (engine::Result<int> language = ParseLanguageChoice(commandLineChoice_)) return *language;
  const std::string chosen = engine::Settings::Get(kLanguageSetting);
  if (!chosen.empty()) {
    engine::Result<int> language = ParseLanguageChoice(chosen);
    if (language) return *language;
    static std::set<std::string> reported;
    // The set lives as long as the program, so this method can run for many texts and still warn
    // once for each different bad value.
    if (reported.insert(chosen).second)
      engine::Log::Warning("Setting \"" + std::string(kLanguageSetting) + "\": " + language.error() +
                           "; the desktop's language is used.");
  }
  return DesktopSystemLanguage();
}

int GameLanguage::GetSystemLanguageForDevice() {
  // The field must be set before the next call, which takes its input from there. For example, a
  // ChineseTraditional desktop is stored as Chinese, which is in the list and is kept; a language
  // outside the list ends as English.
  currentDeviceLanguageSystem = FoldChinese(DeviceSystemLanguage());
  return GetPersonalizedSystemLanguageOrDefault();
}

int GameLanguage::GetPersonalizedSystemLanguageOrDefault() {
  int result = static_cast<int>(SystemLanguage::English);
  if (_isTestLanguage || engine::Settings::GetBool(kTestLanguageSetting))
    result = _systemLanguageToTests;
  else if (IsAvailable(currentDeviceLanguageSystem))
    result = currentDeviceLanguageSystem;
  // This overwrites the device language. Calling this method alone later starts from the previous
  // answer, so after a run in the test language the field holds Russian until
  // GetSystemLanguageForDevice fills it again.
  currentDeviceLanguageSystem = result;
  return result;
}

engine::Result<int> ParseLanguageChoice(std::string_view text) {
  for (int language : GameLanguage::availableLanguages)
    if (SameLetters(text, SystemLanguageName(language))) return language;
  // Names are tried before locales, and folding lets zh_TW match the Chinese entry of the list.
  const int fromLocale = FoldChinese(SystemLanguageFromLocale(text));
  // Empty text is refused even if the locale lookup gives a language for it.
  if (!text.empty() && GameLanguage::IsAvailable(fromLocale)) return fromLocale;
  return engine::Fail(engine::Text::Quoted(text) + " is not a language of the game (" + AvailableLanguageNames() +
                      ", or a locale of one such as ja)");
}

std::string AvailableLanguageNames() {
  std::string names;
  for (int language : GameLanguage::availableLanguages)
    names += (names.empty() ? "" : ", ") + SystemLanguageName(language);
  return names;
}

}  // namespace game
