#pragma once
// The tutorial level's rope: a rope whose hook stays hidden while the tutorial waits for the
// player to start drawing, so the drawing hand is the only thing pointing at the start.
#include "engine/core/Object.hpp"
#include "game/level/rope/PathDrawer.hpp"

namespace game {

class TutorialController;

class TutorialPathDrawer : public PathDrawer {
 public:
  // --- settings (the tutorial level's content) ---
  engine::Ref<TutorialController> tutorialController;

  void Update() override;
};

}  // namespace game
