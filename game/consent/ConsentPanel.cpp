/*
 * Carries a consent panel from setup to destruction: the end of the fade-out calls OnEndAnimation,
 * which destroys the object, and the derived panel's OnDestroy then calls ReleasePanel to drop the
 * handler.
 */
#include "game/consent/ConsentPanel.hpp"

#include "game/ui/CanvasPanelAnimation.hpp"

namespace game {

void ConsentPanel::SetUpPanel() {
  anim = GetComponent<CanvasPanelAnimation>();
  if (auto* a = anim.get()) a->OnPanelHide.Register(Observable::Bind(this, &ConsentPanel::OnEndAnimation));
  if (BackManager* back = BackManager::instance()) back->RegisterObject(this);
}

void ConsentPanel::ReleasePanel() {
  if (auto* a = anim.get()) a->OnPanelHide.Unregister(Observable::Bind(this, &ConsentPanel::OnEndAnimation));
}

void ConsentPanel::Show() {
  if (auto* a = anim.get()) a->FadeIn();
}

void ConsentPanel::Hide() {
  if (hiding_) return;
  // Set before the fade starts, so a repeated press cannot start a second one.
  hiding_ = true;
  if (auto* a = anim.get())
    a->FadeOut();
  else
    OnEndAnimation();
}

void ConsentPanel::OnEndAnimation() {
  if (BackManager* back = BackManager::instance()) back->UnregisterObject(this);
  world().Destroy(&gameObject());
}

}  // namespace game
