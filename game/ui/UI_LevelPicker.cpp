#include "game/ui/UI_LevelPicker.hpp"

#include "engine/platform/Log.hpp"

namespace game {

// Not built yet: the picker shows nothing.
void UI_LevelPicker::InitializeLevelPicker(WorldsList&, int) {
  engine::Log::Warning("The level picker is not built yet");
}
void UI_LevelPicker::ScrollToBottom() {}

}  // namespace game
