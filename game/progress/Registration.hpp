#pragma once
namespace game {
// Makes the saved-state components known to templates.
void RegisterProgressComponents();
}  // namespace game
