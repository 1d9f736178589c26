#pragma once
// The first scene of the game: reads every catalogue's progress, starts the player record
// (so that play time counts from launch), presets the level to play and goes on to the main
// menu. The window's frame rate (60), the screen kept awake and the one finger tracked are
// the engine's own defaults on every platform this game runs on.
#include "engine/core/Component.hpp"

namespace game {

class LoadingSceneController : public engine::Component {
 public:
  static constexpr const char* kMainMenu = "MainMenu";
  // A development switch: every level of every catalogue open (and saved so).
  bool unlockAllLevels = false;

  void Awake() override;
};

void RegisterLoadingScene();

}  // namespace game
