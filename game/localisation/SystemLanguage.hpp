#pragma once
// The device's language as a number of the system-language list (English 10, Chinese 6,
// Russian 30, ...), and how a desktop tells it: the locale in the environment, the way
// desktop programs read it.
#include <functional>
#include <string>
#include <string_view>

namespace game {

enum class SystemLanguage : int {
  Afrikaans = 0,
  Arabic = 1,
  Basque = 2,
  Belarusian = 3,
  Bulgarian = 4,
  Catalan = 5,
  Chinese = 6,
  Czech = 7,
  Danish = 8,
  Dutch = 9,
  English = 10,
  Estonian = 11,
  Faroese = 12,
  Finnish = 13,
  French = 14,
  German = 15,
  Greek = 16,
  Hebrew = 17,
  Hungarian = 18,
  Icelandic = 19,
  Indonesian = 20,
  Italian = 21,
  Japanese = 22,
  Korean = 23,
  Latvian = 24,
  Lithuanian = 25,
  Norwegian = 26,
  Polish = 27,
  Portuguese = 28,
  Romanian = 29,
  Russian = 30,
  SerboCroatian = 31,
  Slovak = 32,
  Slovenian = 33,
  Spanish = 34,
  Swedish = 35,
  Thai = 36,
  Turkish = 37,
  Ukrainian = 38,
  Vietnamese = 39,
  ChineseSimplified = 40,
  ChineseTraditional = 41,
  Unknown = 42,
};

// The member name ("English", "ChineseTraditional"); "Unknown" for a number outside the list.
std::string SystemLanguageName(int language);

// The two-letter ISO 639 code in lower case ("en", "zh", "pl"); "" for Unknown.
std::string SystemLanguageCode(int language);

// The language of a POSIX locale name: "pt_BR.UTF-8" is Portuguese, "zh_TW" Chinese
// (traditional characters), "zh_CN" Chinese (simplified), "ja" Japanese. "C", "POSIX" and ""
// are English; a language outside the list is Unknown.
int SystemLanguageFromLocale(std::string_view locale);

// Reads an environment variable (std::getenv by default); null when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The desktop's language: the first entry of LANGUAGE's colon list, else LC_ALL, else
// LC_MESSAGES, else LANG (the first one set and not empty), read as a locale.
int DesktopSystemLanguage(const EnvironmentLookup& env = {});

}  // namespace game
