#pragma once
// What the three privacy panels share: each answers the back key from its creation on, shows
// and hides with the CanvasPanelAnimation on its root (its "Appear", and its "Hide" or
// "Disappear"), and when hidden leaves the back key's list and is destroyed (OnEndAnimation).
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/ui/BackManager.hpp"

namespace game {

class CanvasPanelAnimation;

class ConsentPanel : public engine::Component, public IBackAction {
 public:
  void OnEndAnimation();

 protected:
  // At creation: takes the animation, hears the end of its hiding, registers for the back key.
  void SetUpPanel();
  // When destroyed.
  void ReleasePanel();
  void Show();
  // Hides once (later calls do nothing); without an animation it ends at once.
  void Hide();
  bool hiding() const { return hiding_; }

  engine::Ref<CanvasPanelAnimation> anim;

 private:
  bool hiding_ = false;
};

}  // namespace game
