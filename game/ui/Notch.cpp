/*
 * Moves or hides UI elements on a notched screen, with one shared Adjust that gets the target y
 * from the subclass through NotchedY.
 */
#include "game/ui/Notch.hpp"

#include "engine/core/FieldTraits.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

bool NotchFinder::IsNotch() { return engine::UiScreen::SafeArea().height < engine::UiScreen::Size().y; }

void NotchAdjuster::Awake() { Adjust(); }

bool NotchAdjuster::Adjust() {
  auto* rect = GetComponent<engine::RectTransform>();
  // False also covers an element without a RectTransform, not just a screen without a notch.
  if (!rect || !NotchFinder::IsNotch()) return false;
  rect->SetAnchoredPosition({rect->anchoredPosition().x, NotchedY()});
  return true;
}

void Notch_Levels_Label::Awake() {
  if (NotchFinder::IsNotch()) gameObject().SetActive(false);
}

// NotchAdjuster itself is not registered: its NotchedY is pure virtual, so no object of it can be
// made.
void RegisterNotchComponents() {
  using engine::Registry::Register;
  Register<Notch_Menu_Logo>("Notch_Menu_Logo");
  Register<Notch_SkinsPanel_BackButton>("Notch_SkinsPanel_BackButton");
  Register<Notch_GameRoom_TopPanel>("Notch_GameRoom_TopPanel");
  Register<Notch_LevelPicker_BackButton>("Notch_LevelPicker_BackButton");
  Register<Notch_Levels_Label>("Notch_Levels_Label");
}

}  // namespace game
