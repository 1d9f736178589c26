#pragma once
// Gives a UI text the font that draws the player's language: Latin scripts take
// `englishFont`, Russian `russianFont`, Japanese `japaneseFont`, Chinese `chineseFont`; any
// other language leaves the font alone. It chooses when enabled and follows a change of
// language at run time.
#include "engine/core/Component.hpp"
#include "engine/core/Resources.hpp"

namespace game {

class AdjustFontToLanguage : public engine::Component {
 public:
  engine::FontRef englishFont;
  engine::FontRef chineseFont;
  engine::FontRef russianFont;
  engine::FontRef japaneseFont;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The font setting for `language`; empty for a language it does not handle (or a font
  // not set).
  const engine::FontRef& FontFor(int language) const;

 private:
  void Adjust(int language);
};

}  // namespace game
