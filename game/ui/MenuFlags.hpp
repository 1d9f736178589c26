#pragma once
// What the main menu does when it opens after the game room: open the level picker, and
// scroll it to its bottom (after the catalogue's last level). The game room sets them on its
// way out; the menu reads and clears them.
namespace game {

struct MenuFlags {
  static inline bool hasToOpenPicker = false;
  static inline bool scrollToBottomOpenedPicker = false;
};

}  // namespace game
