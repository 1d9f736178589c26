/*
 * Keeps a UI text in step with its string key and the current language. Enabling subscribes to
 * LanguageChanged and fills the text at once; disabling or destroying unsubscribes.
 */
#include "game/localisation/TranslatedText.hpp"

#include "engine/ui/Graphic.hpp"
#include "game/localisation/LanguageController.hpp"

namespace game {

void SetShownText(engine::Text& text, std::string value) {
  if (text.text != value) text.text = std::move(value);
}

LanguageController* TranslatedText::Controller() {
  // The quitting test comes first, so instance() is not called during shutdown.
  return LanguageController::IsQuitting() ? nullptr : LanguageController::instance();
}

void TranslatedText::OnEnable() {
  // Removing first keeps a repeated enable from subscribing twice.
  LanguageController::LanguageChanged.Remove(this);
  LanguageController::LanguageChanged.Add(this, [this](int) { SetPanelText(); });
  SetPanelText();
}

void TranslatedText::OnDisable() { LanguageController::LanguageChanged.Remove(this); }

void TranslatedText::OnDestroy() { LanguageController::LanguageChanged.Remove(this); }

void TranslatedText::SetPanelText() {
  if (sectionName.empty()) {
    SetText("");
    return;
  }
  // No string from Lookup leaves the shown text as it was.
  if (std::optional<std::string> text = Lookup()) SetText(*text);
}

void TranslatedText::SetText(const std::string& text) {
  if (auto* shown = GetComponent<engine::Text>()) SetShownText(*shown, text);
}

}  // namespace game
