/*
 * Lets the base rope update first, then sets the hook sprite's visibility; with no tutorial
 * controller set, the hook is shown.
 */
#include "game/hints/tutorial/TutorialPathDrawer.hpp"

#include "engine/render/SpriteRenderer.hpp"
#include "game/hints/tutorial/TutorialController.hpp"

namespace game {

void TutorialPathDrawer::Update() {
  PathDrawer::Update();
  const TutorialController* tutorial = tutorialController.get();
  if (engine::SpriteRenderer* hookSprite = hookRenderer.get())
    hookSprite->SetEnabled(!tutorial || tutorial->state != TutorialState::WaitingForDraw);
}

}  // namespace game
