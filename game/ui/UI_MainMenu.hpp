#pragma once
// The main menu: the play button that goes straight to the next level to play, one picker
// button per game mode, and the options. When the player comes back from the game room it can
// open the level picker by itself.
#include "engine/core/Component.hpp"
#include "game/ui/BackManager.hpp"

namespace game {

class UI_MainMenu : public engine::Component, public IBackAction {
 public:
  // Shared by every main menu for the whole run (all false at launch).
  // The start-up full-screen house ad has been asked for (never cleared).
  static inline bool AdRequested = false;
  // The next main menu opens the level picker of the level last played at once; set by the
  // game room when the player closes it. Cleared by the first main menu that reads it.
  static inline bool hasToOpenPicker = false;
  // That picker is scrolled to its bottom (no next level was left). Cleared with the above.
  static inline bool scrollToBottomOpenedPicker = false;

  void OnBackAction() override;
};

}  // namespace game
