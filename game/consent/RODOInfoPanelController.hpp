#pragma once
// The consent panel ("RODO_Info"): tells what the adverts use the device's data for and asks.
// Agreeing stores the consent, starts the adverts and hides the panel; disagreeing quits the
// game. The back key does nothing here: the question has to be answered.
//
// It appears a second after it is created (CanvasPanelAnimation on the panel: FadeIn is its
// "Appear", FadeOut its "Disappear"); when it has disappeared it leaves the back key's list
// and is destroyed. Its main text (the child "MainTextField") is the rich string
// "RODO_InfoPanel_MainText".
#include "engine/core/Object.hpp"
#include "engine/ui/Ui.hpp"
#include "game/consent/ConsentPanel.hpp"

namespace game {

class RODOInfoPanelController : public ConsentPanel {
 public:
  static constexpr const char* kMainTextKey = "RODO_InfoPanel_MainText";
  static constexpr float kAppearDelay = 1.0f;

  int currentAgreement = 1;
  // Settings of the template.
  engine::Ref<engine::Button> agreeButton;
  engine::Ref<engine::Button> disagreeButton;

  void Awake() override;
  void OnDestroy() override;

  void OnAgreeButtonPressed();
  void OnDisagreeButtonPressed();
  void ChangeAgreementCounter();
  void OnBackAction() override {}

 private:
  engine::Routine AppearAfterDelay();
  bool answered_ = false;
};

}  // namespace game
