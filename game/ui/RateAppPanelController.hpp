#pragma once
// The rate-app popup: every tenth finished level run, until the player has rated the game
// once, it slides up from below the screen and asks for a rating. "Rate" opens the store page
// and remembers the rating; "later" only puts it off to the next tenth run. The game room
// waits for the popup to be gone before it goes on.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"

namespace game {

struct PlayerData;

class RateAppPanelController : public engine::Component {
 public:
  static constexpr float kAppearTime = 0.8f;
  static constexpr float kDisappearTime = 0.6f;
  // How far below its place the body starts.
  static constexpr float kHiddenDepth = 2600;

  engine::Ref<engine::Transform> scalableContent;
  engine::Ref<engine::Text> mainText;  // "RateApp_Main", a rich text (its "<br>" breaks the line)
  engine::Ref<engine::Button> rateButton;
  engine::Ref<engine::Button> cancelButton;

  // Asked by the game room at a level end.
  static bool CanBeShown();
  static bool CanBeShown(const PlayerData& player);

  void Start() override;
  void OnDestroy() override;
  void OnRateUsButtonPressed();
  void OnCancelButtonPressed();
  void AppearPanel();
  void DisappearPanel();
  void PanelScaleTween(float scale);
  void OnDisappearPanelEnd();

 private:
  bool closing_ = false;
};

}  // namespace game
