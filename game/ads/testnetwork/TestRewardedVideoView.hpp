#pragma once
// The test network's rewarded video: a bar fills as the (made-up) video plays on real time,
// with the seconds left beside it. Early on a skip button closes it without the reward; at
// the end the reward is announced and the close button shows.
#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/ads/testnetwork/TestAdvertView.hpp"

namespace game {

class TestRewardedVideoView final : public TestAdvertView {
 public:
  // Settings of the advert's template.
  engine::Ref<engine::Button> skipButton;  // closes early, without the reward
  engine::Ref<engine::Image> progressFill;
  engine::Ref<engine::Text> secondsLeft;
  engine::Ref<engine::GameObject> playing;  // shown while the video plays
  engine::Ref<engine::GameObject> earned;   // shown once the reward is earned
  // The fill bar's width when empty (its rounded ends) and when full, in canvas units.
  float emptyFillWidth = 48;
  float fullFillWidth = 256;

  void Awake() override;
  void OnDestroy() override;

  void ShowProgress(float watchedSeconds, float lengthSeconds);
  void ShowSkipButton(bool shown);
  bool skipButtonShown() const;
  void ShowRewardEarned();
  bool rewardEarnedShown() const;
};

}  // namespace game
