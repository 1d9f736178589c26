#pragma once
// The hint flow of the game room. The hint button offers the level's recorded solution; the
// first time, the player watches a rewarded advert for it, and the hint stays unlocked while
// the level data is loaded, so a later run of the level shows it for free. The hand then
// slides along the solution once.
//
// Next to the button a small hand taps at it now and then to draw the eye: 10 s after the
// hint is first offered for an advert, then every 3 s. It rests while the rope is fastened
// (the player is busy sending robbers), starts counting again from 10 s when the rope is
// picked up, and goes away for good once the button has been pressed. It never points at a
// greyed button (no advert ready) or at an unlocked hint, which costs nothing.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "game/hints/HintButtonState.hpp"

namespace engine {
class SkeletonAnimation;
}

namespace game {

class HintButton;
class HintPathFollower;
class PathDrawer;
class PathHint;
class ScriptableLevelData;

class PathHintController : public engine::Component {
 public:
  // World units per second of the hint's hand.
  static constexpr float HINT_SPEED = 15.0f;
  // Seconds between two looks at whether a rewarded advert is ready.
  static constexpr float STATUS_POLL = 0.5f;
  // Seconds before the first tap of the attention hand, and between two taps.
  static constexpr float FIRST_ATTENTION = 10.0f;
  static constexpr float NEXT_ATTENTION = 3.0f;
  // The rope of a recorded hint is simplified this much (world units).
  static constexpr float HINT_TOLERANCE = 0.2f;

  // --- settings (the game room scene) ---
  // The shared record of the level being played; the game's current level when not set.
  ScriptableLevelData* CurrentLevelData = nullptr;
  engine::Ref<HintPathFollower> hintHand;
  engine::Ref<engine::SkeletonAnimation> hintAnimator;
  engine::Ref<HintButton> hintButton;

  // --- state ---
  game::PathHint* PathHint = nullptr;  // the current level's hint
  std::vector<engine::Vec2> HintPathPoints;
  bool canShowAds = false;  // the attention hand counts down and taps
  float timeToHintAnimation = 0;

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The button's press: the hint at once when it is unlocked, otherwise after a rewarded advert.
  void OnClickShowHint();
  // Starts the hand along the hint's points.
  void setHintPath();
  // Authoring: records the rope drawn now, simplified, as the level's hint and shows it.
  void CreateHintPath();

  // The rope was fastened / picked up again.
  void DontShowHint();
  void ShowHint();
  // The player earned the advert's reward.
  void OnAdWatchedShowHint();

  HintButtonState getHintStatus() const;

 private:
  engine::Routine StatusPoll();
  void RefreshButton();
  // Starts or stops the attention hand as the button's look and the rope allow.
  void UpdateAttention();
  void HideAttention();
  void PlayAttention();
  void FindRope();
  bool RewardedAdReady() const;

  engine::Ref<PathDrawer> rope_;
  bool ropeLookedFor_ = false;
  bool ropeAnchored_ = false;
  bool hintTaken_ = false;  // the button was pressed
  HintButtonState status_ = HintButtonState::DISABLED;
};

}  // namespace game
