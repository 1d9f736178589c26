/*
 * Ties the names used in scenes and templates to the hint and tutorial components, their fields
 * and the methods buttons call. One call fills two tables: the component registry and the UI
 * actions. The quoted names are the contract with the content: a member can be renamed on its own,
 * but a changed string no longer matches content that uses it.
 */
#include "game/hints/HintsRegistration.hpp"

#include "engine/core/FieldTraits.hpp"
#include "engine/core/Registry.hpp"
#include "engine/render/Animation.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/hints/HintButton.hpp"
#include "game/hints/HintPathFollower.hpp"
#include "game/hints/PathHintController.hpp"
#include "game/hints/tutorial/TutorialController.hpp"
#include "game/hints/tutorial/TutorialPathDrawer.hpp"
#include "game/level/robbers/StartingPointBehaviour.hpp"

namespace game {

void RegisterHintComponents() {
  using engine::Registry::Register;
  // CurrentLevelData is left out, so content cannot set it through this table; unless code sets
  // it, the controller uses Catalogues::CurrentLevel().
  Register<PathHintController>("PathHintController")
      .Field("hintHand", &PathHintController::hintHand)
      .Field("hintAnimator", &PathHintController::hintAnimator)
      .Field("hintButton", &PathHintController::hintButton);
  Register<HintButton>("HintButton")
      .Field("hintController", &HintButton::hintController)
      .Field("BasicSprite", &HintButton::BasicSprite)
      .Field("PressedSprite", &HintButton::PressedSprite)
      .Field("AquiredSprite", &HintButton::AquiredSprite)
      .Field("AquiredPressedSprite", &HintButton::AquiredPressedSprite)
      .Field("DisabledSprite", &HintButton::DisabledSprite)
      .Field("HintButtonText", &HintButton::HintButtonText)
      .Field("targetImage", &HintButton::targetImage)
      .Field("NoAdsPanel", &HintButton::NoAdsPanel);
  // Written out in full because Register in this function already means the component registry's.
  engine::UiActions::Register("HintButton", "HintButtonPressed", &HintButton::HintButtonPressed);
  engine::UiActions::Register("HintButton", "noAdsAnimation", &HintButton::noAdsAnimation);
  engine::UiActions::Register("PathHintController", "CreateHintPath", &PathHintController::CreateHintPath);
  Register<HintPathFollower>("HintPathFollower");

  // state and pathDrawer are not settings: the controller looks for the rope itself and starts in
  // WaitingForDraw.
  Register<TutorialController>("TutorialController")
      .Field("drawAnimation", &TutorialController::drawAnimation)
      .Field("tapAnimation", &TutorialController::tapAnimation)
      .Field("startPoint", &TutorialController::startPoint);
  Register<TutorialPathDrawer>("TutorialPathDrawer")
      .Inherit<PathDrawer>("PathDrawer")
      .Field("tutorialController", &TutorialPathDrawer::tutorialController);
}

}  // namespace game
