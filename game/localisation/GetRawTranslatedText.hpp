#pragma once
// A UI text filled from the player's string table exactly as the value is written.
#include "game/localisation/TranslatedText.hpp"

namespace game {

class GetRawTranslatedText : public TranslatedText {
 protected:
  std::optional<std::string> Lookup() override;
};

}  // namespace game
