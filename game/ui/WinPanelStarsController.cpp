/*
 * SetUpStars stores the result and paints the badges, and AppearElements starts a coroutine that
 * pops them in one by one. Call SetUpStars first: the coroutine reads the stored star count and
 * crown flag to decide which badges sound. Each badge runs its own chain of tweens on its own game
 * object, which is also how DisappearElement can stop them.
 */
#include "game/ui/WinPanelStarsController.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Tween.hpp"
#include "engine/ui/Graphic.hpp"

namespace game {

void WinPanelStarsElement::Awake() {
  SetFrontFactor(1);
  SetScale(0);
}

void WinPanelStarsElement::SetScale(float scale) { transform().SetLocalScale({scale, scale, 1}); }

// Factor 1 is the full offset, 0 the resting place and -1 the mirrored side: an offset of (10, -6)
// becomes (-10, 6) at -1. With a zero offset the front does not swing at all.
void WinPanelStarsElement::SetFrontFactor(float factor) {
  if (auto* front = frontElement.get()) front->SetAnchoredPosition(initialFrontOffset * factor);
}

void WinPanelStarsElement::SetUpElement(engine::Color frontElementColor, engine::Color backElementColor) {
  if (auto* front = frontElement.get())
    if (auto* image = front->gameObject().GetComponent<engine::Image>()) image->color = frontElementColor;
  if (auto* back = backElement.get())
    if (auto* image = back->gameObject().GetComponent<engine::Image>()) image->color = backElementColor;
}

engine::Color WinPanelStarsElement::frontColor() const {
  const auto* front = frontElement.get();
  const auto* image = front ? front->gameObject().GetComponent<engine::Image>() : nullptr;
  return image ? image->color : engine::Color::Clear();
}

// The steps are chained by OnComplete: 0.15 seconds of growth, then 0.1 out to the far side and
// 0.1 back to rest, 0.35 in all. Locked badges move the same way but stay silent.
void WinPanelStarsElement::AppearElement(bool playSound) {
  engine::Tween::Value(gameObject(), 0.0f, 1.0f, kScaleTime, [this](float s) { SetScale(s); }).OnComplete([this] {
    engine::Tween::Value(gameObject(), 1.0f, -1.0f, kSwingTime, [this](float f) { SetFrontFactor(f); })
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([this] {
          engine::Tween::Value(gameObject(), -1.0f, 0.0f, kSwingTime, [this](float f) {
            SetFrontFactor(f);
          }).SetEase(engine::Ease::InQuad);
        });
  });
  if (!playSound) return;
  // Set before the audio source is looked up, so it is true even on a badge that has none.
  soundPlayed_ = true;
  if (auto* source = gameObject().GetComponent<engine::AudioSource>()) source->Play();
}

void WinPanelStarsElement::DisappearElement() {
  // Stopped first, since a running tween would overwrite the hidden scale and offset set below.
  engine::Tween::Stop(gameObject());
  SetFrontFactor(1);
  SetScale(0);
}

void WinPanelStarsController::SetUpStars(int stars, bool crownIsCollected) {
  aquiredStars = stars;
  crownCollected = crownIsCollected;
  if (stars < 1 || stars > 3) return;
  struct Look {
    engine::Color earned, earnedBack, locked, lockedBack;
  };
  static const Look looks[] = {
      {oneStarColor, oneStarShadowColor, oneStarLockedColor, oneStarShadowColor},
      {twoStarsColor, twoStarsShadowColor, twoStarsLockedColor, twoStarsLockedShadowColor},
      {threeStarsColor, threeStarsShadowColor, twoStarsLockedColor, twoStarsLockedShadowColor},
  };
  const Look& look = looks[stars - 1];
  WinPanelStarsElement* badges[] = {firstStar.get(), secondStar.get(), thirdStar.get(), crown.get()};
  for (int i = 0; i < 4; ++i) {
    // Index 3 is the crown, which follows its own flag. With two stars, badges 0 and 1 are earned
    // and 2 is locked.
    const bool earned = i < 3 ? i < stars : crownCollected;
    if (badges[i])
      badges[i]->SetUpElement(earned ? look.earned : look.locked, earned ? look.earnedBack : look.lockedBack);
  }
}

void WinPanelStarsController::AppearElements() { StartCoroutine(AppearElementsSequence()); }

// Badges start at about 1.1, 1.25 and 1.4 seconds and the crown at 1.55, so their 0.35 second
// animations overlap. A missing star still uses up its wait, which keeps the rhythm.
engine::Routine WinPanelStarsController::AppearElementsSequence() {
  co_await engine::WaitForSeconds(kFirstDelay);
  WinPanelStarsElement* stars[] = {firstStar.get(), secondStar.get(), thirdStar.get()};
  for (int i = 0; i < 3; ++i) {
    if (stars[i]) stars[i]->AppearElement(aquiredStars >= i + 1);
    co_await engine::WaitForSeconds(kBetweenBadges);
  }
  if (auto* c = crown.get()) c->AppearElement(crownCollected);
}

}  // namespace game
