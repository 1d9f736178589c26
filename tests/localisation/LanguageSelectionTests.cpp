// Which language the device gets: the locale forms a desktop gives, the folding of Chinese, the
// fallback to English, and the order of the command line, the setting and the locale.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "game/localisation/GameLanguage.hpp"
#include "game/localisation/SystemLanguage.hpp"
#include "tests/platform/PlatformTest.hpp"

namespace {

using game::GameLanguage;
using game::SystemLanguage;

// Feeds the language choice through its inputs, which are the locale variables, the settings, the
// command-line choice and the test switch, and compares the answers as ints, hence the conversion
// by L. The fixture pins the locale variables and resets the static choices around each test, so
// neither the machine's environment nor an earlier test decides a result. The fixture's tests
// start from the locale alone and then lay stronger or broken sources over it. The last test calls
// the parser directly and needs no fixture.
constexpr int L(SystemLanguage language) { return static_cast<int>(language); }

// Unless a test changes something, the language is German, from LANG. German differs from the
// English fallback, so a locale that was read can be told from one that was ignored.
class DeviceLanguageOrder : public marrowby_test::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // PlatformTest::SetUp brings fresh settings, so the language settings are defined after it and
    // before a test sets one.
    GameLanguage::DefineSettings();
    GameLanguage::SetCommandLineChoice("");
    GameLanguage::_isTestLanguage = false;
  }
  void TearDown() override {
    // The choice and the switch are static and outlive the fixture; a "japanese" left behind would
    // decide the language in the next test.
    GameLanguage::SetCommandLineChoice("");
    GameLanguage::_isTestLanguage = false;
    PlatformTest::TearDown();
  }
  // As members, the variables are in place before SetUp runs and until after TearDown.
  marrowby_test::ScopedEnv language_{"LANGUAGE", std::nullopt};
  marrowby_test::ScopedEnv all_{"LC_ALL", std::nullopt};
  marrowby_test::ScopedEnv messages_{"LC_MESSAGES", std::nullopt};
  marrowby_test::ScopedEnv lang_{"LANG", "de_DE.UTF-8"};
};

// The locale of the environment, read as desktop programs read it, and what the game makes of it.
TEST_F(DeviceLanguageOrder, EveryLocaleFormMapsToOneOfTheNineLanguages) {
  struct Case {
    // A name that is not in the map is unset for the case, which differs from one mapped to "":
    // that one is set, but empty.
    std::map<std::string, std::string> env;
    // The two answers part where the game has no texts of that exact kind: it_IT is Italian here
    // and English in the game, zh_TW is ChineseTraditional here and Chinese in the game.
    int device;  // what the desktop says
    int game;    // what the game shows
  };
  const Case cases[] = {
      // every supported language, in the forms locales come in
      {{{"LANG", "en_US.UTF-8"}}, L(SystemLanguage::English), L(SystemLanguage::English)},
      {{{"LANG", "zh_CN.UTF-8"}}, L(SystemLanguage::ChineseSimplified), L(SystemLanguage::Chinese)},
      {{{"LANG", "zh_TW"}}, L(SystemLanguage::ChineseTraditional), L(SystemLanguage::Chinese)},
      {{{"LANG", "zh_HK.UTF-8"}}, L(SystemLanguage::ChineseTraditional), L(SystemLanguage::Chinese)},
      {{{"LANG", "zh"}}, L(SystemLanguage::Chinese), L(SystemLanguage::Chinese)},
      {{{"LANG", "de_DE.UTF-8@euro"}}, L(SystemLanguage::German), L(SystemLanguage::German)},
      {{{"LANG", "pt_BR.UTF-8"}}, L(SystemLanguage::Portuguese), L(SystemLanguage::Portuguese)},
      {{{"LANG", "es_MX"}}, L(SystemLanguage::Spanish), L(SystemLanguage::Spanish)},
      {{{"LANG", "ja_JP.eucJP"}}, L(SystemLanguage::Japanese), L(SystemLanguage::Japanese)},
      {{{"LANG", "ru_RU.KOI8-R"}}, L(SystemLanguage::Russian), L(SystemLanguage::Russian)},
      {{{"LANG", "pl_PL.UTF-8"}}, L(SystemLanguage::Polish), L(SystemLanguage::Polish)},
      {{{"LANG", "fr_CA"}}, L(SystemLanguage::French), L(SystemLanguage::French)},
      // languages without texts, and locales that name no language
      {{{"LANG", "it_IT.UTF-8"}}, L(SystemLanguage::Italian), L(SystemLanguage::English)},
      {{{"LANG", "xx_YY"}}, L(SystemLanguage::Unknown), L(SystemLanguage::English)},
      {{{"LANG", "C"}}, L(SystemLanguage::English), L(SystemLanguage::English)},
      {{{"LANG", "C.UTF-8"}}, L(SystemLanguage::English), L(SystemLanguage::English)},
      {{{"LANG", "POSIX"}}, L(SystemLanguage::English), L(SystemLanguage::English)},
      {{{"LANG", ""}}, L(SystemLanguage::English), L(SystemLanguage::English)},
      {{}, L(SystemLanguage::English), L(SystemLanguage::English)},
      // which variable counts: LANGUAGE's first entry, then LC_ALL, LC_MESSAGES, LANG
      {{{"LANGUAGE", "pl:de:en"}, {"LC_ALL", "fr_FR"}, {"LANG", "de_DE"}},
       L(SystemLanguage::Polish),
       L(SystemLanguage::Polish)},
      {{{"LANGUAGE", ""}, {"LC_ALL", "fr_FR"}, {"LC_MESSAGES", "ja_JP"}, {"LANG", "de_DE"}},
       L(SystemLanguage::French),
       L(SystemLanguage::French)},
      {{{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "de_DE"}}, L(SystemLanguage::Japanese), L(SystemLanguage::Japanese)},
  };
  for (const Case& c : cases) {
    // All cases fail on the same two lines, so the message carries the variables, such as
    // "LANG=zh_TW ".
    std::string where;
    for (const auto& [k, v] : c.env) where += k + "=" + v + " ";
    auto value = [&c](const char* name) -> std::optional<std::string> {
      auto it = c.env.find(name);
      return it == c.env.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    // All four variables are replaced on each pass, also those the case leaves out: the case with
    // an empty map must unset the fixture's LANG, or it would give German instead of English. They
    // go out of scope with the pass, so no case reaches the next.
    marrowby_test::ScopedEnv language("LANGUAGE", value("LANGUAGE")), all("LC_ALL", value("LC_ALL")),
        messages("LC_MESSAGES", value("LC_MESSAGES")), lang("LANG", value("LANG"));
    EXPECT_EQ(game::DesktopSystemLanguage(), c.device) << where;
    EXPECT_EQ(GameLanguage::GetSystemLanguageForDevice(), c.game) << where;
  }
}

TEST_F(DeviceLanguageOrder, CommandLineThenSettingThenLocale) {
  // Each step adds a source and leaves the weaker ones in place, so each new answer shows that the
  // added source wins over those before it.
  EXPECT_EQ(GameLanguage::GetSystemLanguageForDevice(), L(SystemLanguage::German)) << "the locale";
  // The setting accepts a locale as well as a name, and zh_TW is folded to Chinese here too.
  engine::Settings::Set(GameLanguage::kLanguageSetting, "zh_TW");
  EXPECT_EQ(GameLanguage::GetSystemLanguageForDevice(), L(SystemLanguage::Chinese)) << "the setting";
  GameLanguage::SetCommandLineChoice("japanese");
  EXPECT_EQ(GameLanguage::GetSystemLanguageForDevice(), L(SystemLanguage::Japanese)) << "the command line";
  EXPECT_EQ(GameLanguage::currentDeviceLanguageSystem, L(SystemLanguage::Japanese));
}

TEST_F(DeviceLanguageOrder, ABadSettingIsReportedOnceAndTheLocaleCounts) {
  engine::Settings::Set(GameLanguage::kLanguageSetting, "Elvish");
  // The answer is the locale's German, not the English fallback: a bad setting counts as no
  // setting. The second call is there for the count below, which allows one warning for both.
  EXPECT_EQ(GameLanguage::GetSystemLanguageForDevice(), L(SystemLanguage::German));
  EXPECT_EQ(GameLanguage::GetSystemLanguageForDevice(), L(SystemLanguage::German));
  EXPECT_TRUE(Logged(engine::LogLevel::Warning,
                     {"Setting \"game.language\": \"Elvish\" is not a language of the game (English, Chinese, German",
                      "the desktop's language is used."}));
  EXPECT_EQ(CountLogged(engine::LogLevel::Warning), 1);
}

TEST_F(DeviceLanguageOrder, TheTestSwitchGivesEveryDeviceRussian) {
  engine::Settings::Set(GameLanguage::kTestLanguageSetting, "true");
  // Stays in force for both halves of the test, so Russian shows that the switch beats even the
  // command line.
  GameLanguage::SetCommandLineChoice("Polish");
  EXPECT_EQ(GameLanguage::GetSystemLanguageForDevice(), L(SystemLanguage::Russian));
  // The setting goes off before the static flag goes on, so the second Russian can come only from
  // the flag.
  engine::Settings::Set(GameLanguage::kTestLanguageSetting, "false");
  GameLanguage::_isTestLanguage = true;
  EXPECT_EQ(GameLanguage::GetSystemLanguageForDevice(), L(SystemLanguage::Russian));
}

TEST(LanguageChoice, NamesInAnyCaseAndLocalesOfTheNine) {
  EXPECT_EQ(game::ParseLanguageChoice("French").value(), L(SystemLanguage::French));
  EXPECT_EQ(game::ParseLanguageChoice("rUsSiAn").value(), L(SystemLanguage::Russian));
  EXPECT_EQ(game::ParseLanguageChoice("ja").value(), L(SystemLanguage::Japanese));
  EXPECT_EQ(game::ParseLanguageChoice("zh_CN.UTF-8").value(), L(SystemLanguage::Chinese));
  // "Italian" and "it" are refused as a choice, although an it_IT locale quietly falls back to
  // English. "ChineseTraditional2" and "English extra" show that the whole text must match, not
  // just its beginning.
  for (const char* bad : {"", "Italian", "it", "Klingon", "ChineseTraditional2", "English extra"})
    EXPECT_FALSE(game::ParseLanguageChoice(bad).ok()) << bad;
}

}  // namespace
