#pragma once
// Which of the game's nine languages the device gets: its system language with every Chinese
// variant folded into Chinese, and anything the game has no texts for turned into English.
//
// On a desktop the device language is, in this order: `marrowby --language NAME`, the
// setting "game.language" in settings.ini, the locale.
#include <array>
#include <string>
#include <string_view>

#include "engine/platform/Result.hpp"
#include "game/localisation/SystemLanguage.hpp"

namespace game {

class GameLanguage {
 public:
  GameLanguage() = delete;

  // Settings of settings.ini.
  static constexpr const char* kLanguageSetting = "game.language";
  static constexpr const char* kTestLanguageSetting = "game.testLanguage";
  static void DefineSettings();

  // The last language computed for the device.
  static inline int currentDeviceLanguageSystem = static_cast<int>(SystemLanguage::English);
  // A development switch: every device gets the test language (also the setting
  // "game.testLanguage").
  static inline bool _isTestLanguage = false;
  static constexpr int _systemLanguageToTests = static_cast<int>(SystemLanguage::Russian);

  // The game's languages, in the order the menus list them.
  static constexpr std::array<int, 9> availableLanguages = {
      static_cast<int>(SystemLanguage::English), static_cast<int>(SystemLanguage::Chinese),
      static_cast<int>(SystemLanguage::German),  static_cast<int>(SystemLanguage::Portuguese),
      static_cast<int>(SystemLanguage::Spanish), static_cast<int>(SystemLanguage::Japanese),
      static_cast<int>(SystemLanguage::Russian), static_cast<int>(SystemLanguage::Polish),
      static_cast<int>(SystemLanguage::French)};

  static bool IsAvailable(int language);

  // The language given on the command line for this run (checked there with
  // ParseLanguageChoice); "" for none.
  static void SetCommandLineChoice(std::string choice);

  // The language for this device (see above).
  static int GetSystemLanguageForDevice();
  // The second half of it: the test language when switched on, else the device language
  // when the game has texts for it, else English.
  static int GetPersonalizedSystemLanguageOrDefault();

  // The device's own language before folding: the command line's choice, else the setting
  // when it names a language (a bad value is logged once and ignored), else the desktop's
  // locale.
  static int DeviceSystemLanguage();

 private:
  static inline std::string commandLineChoice_;
};

// A language the player asks for by name: one of the game's languages by its name in any
// letter case ("japanese"), or a locale of one ("ja", "pt_BR.UTF-8", "zh_TW"). Anything
// else is refused in plain words that list the names.
engine::Result<int> ParseLanguageChoice(std::string_view text);

// "English, Chinese, German, ..." for messages and --help.
std::string AvailableLanguageNames();

}  // namespace game
