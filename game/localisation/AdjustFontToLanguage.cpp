/*
 * Keeps the font of a text in step with the language through one path: enabling and the
 * LanguageChanged event both end in Adjust, which asks FontFor for a font and writes it to the
 * Text on the same object. The handler is registered under this component, and that key is what
 * disabling and destruction use to remove it.
 */
#include "game/localisation/AdjustFontToLanguage.hpp"

#include "engine/ui/Graphic.hpp"
#include "game/localisation/LanguageController.hpp"

namespace game {

void AdjustFontToLanguage::OnEnable() {
  // Removing first keeps a single handler when the component is enabled again without a removal in
  // between.
  LanguageController::LanguageChanged.Remove(this);
  LanguageController::LanguageChanged.Add(this, [this](int language) { Adjust(language); });
  // The language on screen: the service's when there is one (it may have been switched), else
  // the device's.
  LanguageController* controller = LanguageController::IsQuitting() ? nullptr : LanguageController::instance();
  Adjust(controller ? controller->GetSystemLanguageAsInt() : GameLanguage::GetSystemLanguageForDevice());
}

void AdjustFontToLanguage::OnDisable() { LanguageController::LanguageChanged.Remove(this); }

void AdjustFontToLanguage::OnDestroy() { LanguageController::LanguageChanged.Remove(this); }

const engine::FontRef& AdjustFontToLanguage::FontFor(int language) const {
  // The result is a reference, so the empty font has to outlive the call.
  static const engine::FontRef kUnchanged;
  switch (static_cast<SystemLanguage>(language)) {
    case SystemLanguage::English:
    case SystemLanguage::French:
    case SystemLanguage::German:
    case SystemLanguage::Polish:
    case SystemLanguage::Portuguese:
    case SystemLanguage::Spanish:
      return englishFont;
    case SystemLanguage::Japanese:
      return japaneseFont;
    case SystemLanguage::Russian:
      return russianFont;
    // GameLanguage folds the simplified and traditional variants into this value beforehand.
    case SystemLanguage::Chinese:
      return chineseFont;
    default:
      return kUnchanged;
  }
}

void AdjustFontToLanguage::Adjust(int language) {
  const engine::FontRef& font = FontFor(language);
  // An unset font is skipped, so the text keeps the one it has.
  if (auto* text = GetComponent<engine::Text>(); text && font) text->font = font;
}

}  // namespace game
