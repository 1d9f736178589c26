/*
 * Ties the localisation components to their template names and settable fields. The three text
 * components are registered separately, each with the sectionName key it looks up, and the font
 * component exposes one font for each script group.
 */
#include "game/localisation/LocalisationRegistration.hpp"

#include "engine/core/FieldTraits.hpp"
#include "engine/core/Registry.hpp"
#include "game/localisation/AdjustFontToLanguage.hpp"
#include "game/localisation/GetHomeAdsTranslatedText.hpp"
#include "game/localisation/GetRawTranslatedText.hpp"
#include "game/localisation/GetTranslatedText.hpp"
#include "game/localisation/LanguageController.hpp"

namespace game {

void RegisterLocalisationComponents() {
  using engine::Registry::Register;
  // Has no fields: its language comes from GameLanguage when the service wakes, not from template
  // data.
  Register<LanguageController>("LanguageController");
  // sectionName is inherited from TranslatedText, but each text type lists it itself here. Another
  // subclass that needs a key from data should do the same.
  Register<GetTranslatedText>("GetTranslatedText")
      .Field("sectionName", &GetTranslatedText::sectionName)
      .Field("withNewLines", &GetTranslatedText::withNewLines);
  Register<GetRawTranslatedText>("GetRawTranslatedText").Field("sectionName", &GetRawTranslatedText::sectionName);
  Register<GetHomeAdsTranslatedText>("GetHomeAdsTranslatedText")
      .Field("sectionName", &GetHomeAdsTranslatedText::sectionName);
  Register<AdjustFontToLanguage>("AdjustFontToLanguage")
      .Field("englishFont", &AdjustFontToLanguage::englishFont)
      .Field("chineseFont", &AdjustFontToLanguage::chineseFont)
      .Field("russianFont", &AdjustFontToLanguage::russianFont)
      .Field("japaneseFont", &AdjustFontToLanguage::japaneseFont);
}

}  // namespace game
