#pragma once
// The confirmation that consent is withdrawn ("RODO_CancelConsent_Sucessfully"). Before its
// first frame it clears the consent in the player record and saves it; after `waitSeconds`
// it opens the consent panel again and hides (CanvasPanelAnimation: FadeOut is its "Hide"),
// and is destroyed when hidden. The back key does nothing while it shows.
#include "engine/core/Object.hpp"
#include "game/consent/ConsentPanel.hpp"

namespace game {

class UserPreferences;

class RODOCancelConsentSucessfully : public ConsentPanel {
 public:
  float waitSeconds = 1;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnBackAction() override {}

 private:
  engine::Routine WithdrawThenAskAgain();
  engine::Ref<UserPreferences> userPreferences;
};

}  // namespace game
