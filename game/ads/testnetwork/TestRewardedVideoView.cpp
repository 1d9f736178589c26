/*
 * Draws the state of a made-up video from the seconds its caller passes in, keeping no clock of
 * its own. Both buttons end in the base's Close, whose handler takes no argument, so the handler's
 * owner has to know for itself whether the reward was earned.
 */
#include "game/ads/testnetwork/TestRewardedVideoView.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

void TestRewardedVideoView::Awake() {
  TestAdvertView::Awake();
  if (auto* b = skipButton.get()) b->onClick.Add(this, [this] { Close(); });
  if (auto* e = earned.get()) e->SetActive(false);
}

void TestRewardedVideoView::OnDestroy() {
  if (auto* b = skipButton.get()) b->onClick.Remove(this);
  TestAdvertView::OnDestroy();
}

void TestRewardedVideoView::ShowProgress(float watchedSeconds, float lengthSeconds) {
  // A length of 0 counts as fully played, which also avoids a division by zero.
  const float part = lengthSeconds > 0 ? std::clamp(watchedSeconds / lengthSeconds, 0.0f, 1.0f) : 1.0f;
  if (auto* fill = progressFill.get()) {
    engine::RectTransform& rect = fill->rectTransform();
    // With the default widths, 2 of 5 seconds gives a part of 0.4 and a width of 48 + 208 * 0.4 =
    // 131.2.
    rect.SetSizeDelta({emptyFillWidth + (fullFillWidth - emptyFillWidth) * part, rect.sizeDelta().y});
  }
  // Rounds up, so 0 shows only when the time is over: 0.1 seconds left still reads 1.
  if (auto* text = secondsLeft.get())
    text->text = std::to_string(static_cast<int>(std::ceil(std::max(0.0f, lengthSeconds - watchedSeconds))));
}

void TestRewardedVideoView::ShowSkipButton(bool shown) { SetShown(skipButton.get(), shown); }
bool TestRewardedVideoView::skipButtonShown() const { return Shown(skipButton.get()); }

void TestRewardedVideoView::ShowRewardEarned() {
  if (auto* p = playing.get()) p->SetActive(false);
  if (auto* e = earned.get()) e->SetActive(true);
}

bool TestRewardedVideoView::rewardEarnedShown() const { return earned && earned->activeInHierarchy(); }

}  // namespace game
