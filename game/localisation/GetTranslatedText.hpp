#pragma once
// A UI text filled from the player's string table, with the line-break ("#") or the space
// ("^") convention.
#include "game/localisation/TranslatedText.hpp"

namespace game {

class GetTranslatedText : public TranslatedText {
 public:
  // True: "#" becomes a line break; false: "^" becomes a space.
  bool withNewLines = true;

 protected:
  std::optional<std::string> Lookup() override;
};

}  // namespace game
