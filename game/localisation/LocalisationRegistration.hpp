#pragma once

namespace game {

// Makes the translated-text components known to templates and scenes.
void RegisterLocalisationComponents();

}  // namespace game
