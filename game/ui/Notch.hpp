#pragma once
// Screens with a notch: the safe area (the part free of the notch and rounded corners) is
// shorter than the screen. NotchFinder tells; each adjuster below moves its UI element down
// out of the notch's way (its anchored y; x stays) or hides it, once, when it is created on
// such a screen. On any other screen they leave their element as laid out.
#include "engine/core/Component.hpp"

namespace game {

namespace NotchFinder {
// Whether the safe area is shorter than the screen.
bool IsNotch();
}  // namespace NotchFinder

// Moves its element's anchored y to `NotchedY()` on a notched screen.
class NotchAdjuster : public engine::Component {
 public:
  void Awake() override;
  // Applies the adjustment when the screen has a notch; true when it did.
  bool Adjust();

 protected:
  virtual float NotchedY() const = 0;
};

class Notch_Menu_Logo final : public NotchAdjuster {
  float NotchedY() const override { return -121; }
};
class Notch_SkinsPanel_BackButton final : public NotchAdjuster {
  float NotchedY() const override { return -68; }
};
class Notch_GameRoom_TopPanel final : public NotchAdjuster {
  float NotchedY() const override { return -70; }
};
class Notch_LevelPicker_BackButton final : public NotchAdjuster {
  float NotchedY() const override { return -18; }
};

// Hides its object on a notched screen (the levels' title has no room beside the notch).
class Notch_Levels_Label final : public engine::Component {
 public:
  void Awake() override;
};

void RegisterNotchComponents();

}  // namespace game
