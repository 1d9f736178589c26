#pragma once
// What the translated-text components share: a string key, and a UI text on the same object
// that shows the key's string. The text looks itself up when it is enabled and again whenever
// the language changes; screen code that changes the key calls SetPanelText().
// An empty key shows an empty text (a screen that sets its key later, as the win panel
// does, logs nothing before it has one).
#include <optional>
#include <string>

#include "engine/core/Component.hpp"

namespace engine {
class Text;
}

namespace game {

class LanguageController;

// Writes the string a UI text shows. Every translated text goes through here.
void SetShownText(engine::Text& text, std::string value);

class TranslatedText : public engine::Component {
 public:
  std::string sectionName;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Fills the text now.
  void SetPanelText();
  // Writes `text` into the UI text on the same object.
  virtual void SetText(const std::string& text);

 protected:
  // The string of `sectionName` in the player's language; nothing while the game is quitting.
  virtual std::optional<std::string> Lookup() = 0;
  // The localisation service, made on first use; null while the game is quitting.
  static LanguageController* Controller();
};

}  // namespace game
