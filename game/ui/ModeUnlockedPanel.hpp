#pragma once
// The popup that announces a game mode opened by the stars collected: a button straight to
// the main menu and a close button (also the back key). Closing plays its way out (the
// `outAnimation` child, which ends by destroying the popup); the game room waits for it to be
// gone before it shows the level's result.
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"
#include "game/ui/BackManager.hpp"

namespace game {

class ModeUnlockedPanel : public engine::Component, public IBackAction {
 public:
  engine::Ref<engine::GameObject> outAnimation;  // inactive while the popup is shown
  engine::Ref<engine::AudioSource> ButtonPressSource;
  engine::Ref<engine::Button> goToMenuButton;
  engine::Ref<engine::Button> closeButton;

  void Awake() override;
  void OnDestroy() override;
  void GoToMenu();
  void ClosePanel();
  void DestroyPanel();
  void OnBackAction() override { ClosePanel(); }
};

// The popup's way out: it shrinks and fades the popup, then calls DestroyPanel.
class ModeUnlockedPanelOutAnimation : public engine::Component {
 public:
  static constexpr float kTime = 0.35f;
  engine::Ref<engine::Transform> body;
  void OnEnable() override;
};

}  // namespace game
