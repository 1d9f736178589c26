#pragma once
// The game-wide level events. The finish platform announces through them how a level run
// ended; screens announce that they have appeared. They outlive scene loads, so every
// listener adds its handler with itself as owner and removes it when disabled or
// destroyed:
//
//   GameEvents::LevelLost.Add(this, [this](int robbers) { OnLevelLost(robbers); });
//   GameEvents::LevelLost.Remove(this);
//
// Raising one with nobody listening does nothing.
#include <string>

#include "engine/core/Event.hpp"

namespace game {

class GameEvents {
 public:
  GameEvents() = delete;

  // (robbers that reached the finish, stars won 1..3, crownCollected)
  static inline engine::Event<int, int, bool> LevelCompleted;
  // (robbers that reached the finish), when the run ends without a star
  static inline engine::Event<int> LevelLost;
  // (why, in plain words), when the game room's level cannot be played: its content is
  // missing or broken, or lies beyond the level's bounds. The run cannot end.
  static inline engine::Event<const std::string&> LevelNotPlayable;
  // The rate-app popup has appeared.
  static inline engine::Event<> RateAppPanelCreated;
  // The world-begin panel was created.
  static inline engine::Event<> OnWorldBegin;
};

}  // namespace game
