#pragma once
// The level picker: a full-screen panel over the main menu for one catalogue, one section per
// world, scrolled to the world of the last unlocked level; an open tile starts its level.
//
//   engine::GameObject* copy = world.Instantiate(*pickerTemplate);
//   copy->GetComponent<UI_LevelPicker>()->InitializeLevelPicker(worldsList, stars);
#include "engine/core/Component.hpp"

namespace game {

class WorldsList;

class UI_LevelPicker : public engine::Component {
 public:
  // Builds the picker for a catalogue; `allStars` (the stars of both catalogues) is not used.
  void InitializeLevelPicker(WorldsList& worldsList, int allStars);
  // Scrolls the list to its end.
  void ScrollToBottom();
};

}  // namespace game
