/*
 * Wires up the popup's two buttons and the back key, and splits closing into two halves.
 * ClosePanel switches on the exit child, whose OnEnable starts a tween that calls DestroyPanel
 * when it ends. GoToMenu skips that exit and goes straight to the scene change.
 */
#include "game/ui/ModeUnlockedPanel.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/Tween.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/ui/ScenesManager.hpp"

namespace game {

void ModeUnlockedPanel::Awake() {
  if (BackManager* back = BackManager::instance()) back->RegisterObject(this);
  if (auto* b = goToMenuButton.get()) b->onClick.Add(this, [this] { GoToMenu(); });
  if (auto* b = closeButton.get()) b->onClick.Add(this, [this] { ClosePanel(); });
}

void ModeUnlockedPanel::OnDestroy() {
  if (BackManager* back = BackManager::instance()) back->UnregisterObject(this);
  if (auto* b = goToMenuButton.get()) b->onClick.Remove(this);
  if (auto* b = closeButton.get()) b->onClick.Remove(this);
}

void ModeUnlockedPanel::ClosePanel() {
  engine::GameObject* out = outAnimation.get();
  // An active exit child means the closing is already under way, so a second press or the back key
  // neither restarts it nor plays the sound again.
  if (out && out->activeSelf()) return;
  if (out)
    out->SetActive(true);
  else
    DestroyPanel();
  if (auto* source = ButtonPressSource.get()) source->Play();
}

void ModeUnlockedPanel::GoToMenu() {
  if (auto* source = ButtonPressSource.get()) source->Play();
  ScenesManager::LoadSceneAsync("MainMenu");
}

void ModeUnlockedPanel::DestroyPanel() { world().Destroy(&gameObject()); }

void ModeUnlockedPanelOutAnimation::OnEnable() {
  auto* panel = gameObject().GetComponentInParent<ModeUnlockedPanel>(true);
  auto* group = panel ? panel->gameObject().GetComponent<engine::CanvasGroup>() : nullptr;
  engine::Transform* shrink = body.get();
  engine::Tween::Value(gameObject(), 1.0f, 0.0f, kTime,
                       [group, shrink](float v) {
                         if (group) group->alpha = v;
                         // v falls from 1 to 0, so the body shrinks from full size to 0.6 of it;
                         // at v = 0.5 the scale is 0.8.
                         if (shrink) shrink->SetLocalScale({0.6f + 0.4f * v, 0.6f + 0.4f * v, 1});
                       })
      .SetEase(engine::Ease::InQuad)
      .OnComplete([panel] {
        if (panel) panel->DestroyPanel();
      });
}

}  // namespace game
