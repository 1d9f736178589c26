// The translated texts on screen: filled when enabled, empty for a missing key, and filled
// again when the language changes; the house-ads texts by language code; the font by language.
#include <gtest/gtest.h>

#include <string>

#include "LocalisationTest.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/localisation/AdjustFontToLanguage.hpp"
#include "game/localisation/GetHomeAdsTranslatedText.hpp"
#include "game/localisation/GetRawTranslatedText.hpp"
#include "game/localisation/GetTranslatedText.hpp"

namespace {

using game::LanguageController;
constexpr int kPolish = static_cast<int>(game::SystemLanguage::Polish);
constexpr int kChinese = static_cast<int>(game::SystemLanguage::Chinese);
constexpr int kJapanese = static_cast<int>(game::SystemLanguage::Japanese);

// A test builds its texts through MakeText and then calls ForceLanguage on the shared controller.
// The texts are expected to change inside that call, so the expectations follow it directly, with
// no world step between.
class TranslatedTexts : public marrowby_test::LocalisationTest {
 protected:
  void SetUp() override {
    LocalisationTest::SetUp();
    // '#' and '^' are marks inside the table. GetTranslatedText turns '#' into a line break and
    // '^' into a space, so "Loot:^" shows as "Loot: ", while GetRawTranslatedText leaves
    // "Hello#there" as written. Only English and Polish get a table, which the Japanese case below
    // depends on.
    WriteTable("English", "[Greeting]\ntext = Hello#there\n[Price]\ntext = Loot:^\n");
    WriteTable("Polish", "[Greeting]\ntext = Cześć#wam\n[Price]\ntext = Łup:^\n");
    std::filesystem::create_directories(content_ + "/DataFiles");
    WriteFile(content_ + "/DataFiles/home_ads_strings.ini", "[Label]\nen = AD\npl = REKLAMA\n");
    engine::Settings::Set(game::GameLanguage::kLanguageSetting, "English");
  }

  // A UI text carrying component T with the key `key`, enabled once its settings are set (as a
  // template's object is).
  template <class T>
  engine::Text* MakeText(const std::string& key, bool withNewLines = true) {
    engine::GameObject* object = world_.CreateObject("Label");
    object->SetActive(false);
    auto* text = object->AddComponent<engine::Text>();
    // A value that no table holds: if the component never wrote to the text, this would stay and
    // fail the test, even where the expected text is empty.
    text->text = "placeholder";
    T* translated = object->AddComponent<T>();
    translated->sectionName = key;
    // The assignment is compiled for GetTranslatedText alone, so T may be a type without this
    // field. For the other kinds the argument has no effect.
    if constexpr (std::is_same_v<T, game::GetTranslatedText>) translated->withNewLines = withNewLines;
    object->SetActive(true);
    return text;
  }
};

TEST_F(TranslatedTexts, EachKindFillsItsTextAndFollowsALanguageChange) {
  engine::Text* lines = MakeText<game::GetTranslatedText>("Greeting");
  engine::Text* spaces = MakeText<game::GetTranslatedText>("Price", /*withNewLines=*/false);
  engine::Text* raw = MakeText<game::GetRawTranslatedText>("Greeting");
  engine::Text* ad = MakeText<game::GetHomeAdsTranslatedText>("Label");
  EXPECT_EQ(lines->text, "Hello\nthere");
  EXPECT_EQ(spaces->text, "Loot: ");
  EXPECT_EQ(raw->text, "Hello#there");
  EXPECT_EQ(ad->text, "AD");

  LanguageController::instance()->ForceLanguage(kPolish);
  EXPECT_EQ(lines->text, "Cześć\nwam");
  EXPECT_EQ(spaces->text, "Łup: ");
  EXPECT_EQ(raw->text, "Cześć#wam");
  EXPECT_EQ(ad->text, "REKLAMA");

  LanguageController::instance()->ForceLanguage(kJapanese);  // no Japanese in either table
  EXPECT_EQ(lines->text, "Hello\nthere") << "a missing table shows English";
  // The "en" entry exists, yet this kind does not fall back to it as the table texts do.
  EXPECT_EQ(ad->text, "") << "a house-ads text without the language's entry is empty";
}

TEST_F(TranslatedTexts, AMissingKeyShowsAnEmptyTextAndIsLogged) {
  engine::Text* text = MakeText<game::GetTranslatedText>("UI_NoSuchKey");
  EXPECT_EQ(text->text, "");
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, {"MISSING LANG: sectionName=UI_NoSuchKey -> "}));
}

TEST_F(TranslatedTexts, ADisabledTextCatchesUpWhenEnabledAgain) {
  engine::Text* text = MakeText<game::GetTranslatedText>("Greeting");
  // While inactive the text misses the change and keeps its English words. Activating it reads the
  // current language again, which is how it reaches Polish without another ForceLanguage.
  text->gameObject().SetActive(false);
  LanguageController::instance()->ForceLanguage(kPolish);
  EXPECT_EQ(text->text, "Hello\nthere");
  text->gameObject().SetActive(true);
  EXPECT_EQ(text->text, "Cześć\nwam");
  engine::Destroy(&text->gameObject());
  // Destruction happens at the end of a frame, so a step has to pass before the listener is gone.
  // Nothing is expected after the last call: the test passes by getting through it.
  world_.Step(0.016f);
  LanguageController::instance()->ForceLanguage(kPolish);  // a destroyed text no longer listens
}

TEST_F(TranslatedTexts, TheFontFollowsTheLanguage) {
  engine::GameObject* object = world_.CreateObject("Label");
  object->SetActive(false);
  auto* text = object->AddComponent<engine::Text>();
  // Differs from all four fonts given to the component, so the first expectation shows that
  // activation alone already replaced it.
  text->font = engine::FontRef("Latin");
  auto* adjust = object->AddComponent<game::AdjustFontToLanguage>();
  adjust->englishFont = engine::FontRef("LatinBold");
  adjust->chineseFont = engine::FontRef("CJK");
  adjust->japaneseFont = engine::FontRef("Japanese");
  adjust->russianFont = engine::FontRef("Cyrillic");
  object->SetActive(true);
  EXPECT_EQ(text->font.name(), "LatinBold");
  LanguageController::instance()->ForceLanguage(kChinese);
  EXPECT_EQ(text->font.name(), "CJK");
  LanguageController::instance()->ForceLanguage(kJapanese);
  EXPECT_EQ(text->font.name(), "Japanese");
  // Polish has no font field of its own and takes englishFont. Coming straight after Japanese, it
  // also shows that an earlier switch leaves nothing behind.
  LanguageController::instance()->ForceLanguage(kPolish);
  EXPECT_EQ(text->font.name(), "LatinBold");
  // FontFor answers for a given language without switching to it. An empty reference means there
  // is no font to set.
  EXPECT_EQ(adjust->FontFor(static_cast<int>(game::SystemLanguage::Russian)).name(), "Cyrillic");
  EXPECT_TRUE(adjust->FontFor(static_cast<int>(game::SystemLanguage::Korean)).empty()) << "others: unchanged";
}

}  // namespace
