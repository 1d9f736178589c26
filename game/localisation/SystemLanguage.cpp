/*
 * Turns the locale strings of a desktop's environment into a number of the system-language list,
 * and those numbers back into names and codes. DesktopSystemLanguage picks one environment value
 * and hands it to SystemLanguageFromLocale, which cuts it into language and territory and looks
 * the language up in kCodes. SystemLanguageCode walks the same table the other way, so the order
 * of its rows matters there. Nothing here keeps state between calls.
 */
#include "game/localisation/SystemLanguage.hpp"

#include <array>
#include <cstdlib>
#include <utility>

namespace game {

namespace {

// Indexed by the number of the language, so the order has to follow the SystemLanguage enum
// exactly: kNames[10] is "English" and kNames[42] "Unknown". A language added to the enum needs
// its name at the same position.
constexpr std::array<const char*, 43> kNames = {
    "Afrikaans",  "Arabic",   "Basque",  "Belarusian",    "Bulgarian",  "Catalan",           "Chinese",
    "Czech",      "Danish",   "Dutch",   "English",       "Estonian",   "Faroese",           "Finnish",
    "French",     "German",   "Greek",   "Hebrew",        "Hungarian",  "Icelandic",         "Indonesian",
    "Italian",    "Japanese", "Korean",  "Latvian",       "Lithuanian", "Norwegian",         "Polish",
    "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak",     "Slovenian",         "Spanish",
    "Swedish",    "Thai",     "Turkish", "Ukrainian",     "Vietnamese", "ChineseSimplified", "ChineseTraditional",
    "Unknown"};

// ISO 639 language codes (and the old ones some systems still use) of the list.
constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},        {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian},    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},       {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},       {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},        {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},     {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},       {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
};

// Changes A to Z only and leaves other bytes alone, so the result does not depend on the C locale
// of the process.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

int AsInt(SystemLanguage language) { return static_cast<int>(language); }

}  // namespace

std::string SystemLanguageName(int language) {
  // The range is tested before the cast to size_t, because a negative number would become a huge
  // index.
  if (language < 0 || language >= static_cast<int>(kNames.size())) return "Unknown";
  return kNames[static_cast<size_t>(language)];
}

std::string SystemLanguageCode(int language) {
  // kCodes has no row of its own for the two Chinese variants, so both are folded into Chinese and
  // give "zh".
  if (language == AsInt(SystemLanguage::ChineseSimplified) || language == AsInt(SystemLanguage::ChineseTraditional))
    language = AsInt(SystemLanguage::Chinese);
  // The first row of a language wins, which decides between several codes: Hebrew gives "he" and
  // not "iw", Norwegian "no", SerboCroatian "sh". Keep the preferred code first when adding rows.
  for (const auto& [code, member] : kCodes)
    if (AsInt(member) == language) return std::string(code);
  // Reached for Unknown and for numbers outside the list, as neither has a row.
  return {};
}

int SystemLanguageFromLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]; BCP 47 tags ("zh-Hant-TW") are read alike.
  locale = locale.substr(0, locale.find_first_of(".@"));
  // Lower case from here on, so "ZH_tw" and "zh-TW" take the same path and the comparisons below
  // need lower-case literals only.
  const std::string lower = Lower(locale);
  // The codeset is already gone, so "C.UTF-8" arrives here as "c" and counts as English too.
  if (lower.empty() || lower == "c" || lower == "posix") return AsInt(SystemLanguage::English);
  // "pt_BR.UTF-8" has become "pt_br": the cut is at 2, the code is "pt" and the rest "br". Without
  // a separator the cut is npos and the whole string is the code.
  const size_t cut = lower.find_first_of("_-");
  const std::string code = lower.substr(0, cut);
  const std::string rest = cut == std::string::npos ? "" : lower.substr(cut + 1);
  if (code == "zh") {
    // Script first (zh-Hant-HK), then the territory.
    if (rest.rfind("hant", 0) == 0) return AsInt(SystemLanguage::ChineseTraditional);
    // Only the start is compared, so a territory may follow the script: "zh-Hans-HK" has the rest
    // "hans-hk" and is simplified, although "hk" alone would mean traditional.
    if (rest.rfind("hans", 0) == 0) return AsInt(SystemLanguage::ChineseSimplified);
    if (rest == "tw" || rest == "hk" || rest == "mo") return AsInt(SystemLanguage::ChineseTraditional);
    if (rest == "cn" || rest == "sg") return AsInt(SystemLanguage::ChineseSimplified);
    // A bare "zh", or a rest not named above, stays the general Chinese.
    return AsInt(SystemLanguage::Chinese);
  }
  // The territory plays no part for the other languages: "en_GB" and "en_US" both give English.
  for (const auto& [name, language] : kCodes)
    if (name == code) return AsInt(language);
  return AsInt(SystemLanguage::Unknown);
}

int DesktopSystemLanguage(const EnvironmentLookup& env) {
  auto get = [&env](const char* name) -> std::string_view {
    // An empty `env` (the default argument) means the real environment. The view returned points
    // into the variable's own storage and copies nothing.
    const char* value = env ? env(name) : std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
  };
  // LANGUAGE is a list of preferences ("pt_BR:pt:en"); its first entry counts.
  std::string_view language = get("LANGUAGE");
  // Without a colon, find gives npos and the whole value is kept. A value such as ":en" leaves an
  // empty first entry, so the search moves on to LC_ALL.
  language = language.substr(0, language.find(':'));
  // The first value that is not empty settles it, even when its language is outside the list: the
  // answer is then Unknown and the later variables are not consulted.
  for (std::string_view chosen : {language, get("LC_ALL"), get("LC_MESSAGES"), get("LANG")})
    if (!chosen.empty()) return SystemLanguageFromLocale(chosen);
  return AsInt(SystemLanguage::English);
}

}  // namespace game
