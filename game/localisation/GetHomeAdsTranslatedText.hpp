#pragma once
// A UI text of the house-ads views, read from the house-ads text table, which holds every
// language side by side: one section per key, one entry per two-letter language code.
//
//   [HouseAds_Label]
//   en = AD
//   pl = REKLAMA
//
// A language without an entry shows an empty text (the table is not a string table of the
// game, so nothing is logged for it).
#include "game/localisation/TranslatedText.hpp"

namespace game {

class GetHomeAdsTranslatedText : public TranslatedText {
 public:
  static constexpr const char* iniPath = "DataFiles/home_ads_strings";

  // The entry name of a language in the table ("en", "zh", "pl"); languages the game has no
  // texts for read as "en".
  static std::string LanguageCode(int language);

 protected:
  std::optional<std::string> Lookup() override;
};

}  // namespace game
