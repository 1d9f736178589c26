/*
 * Runs the hint offer from the button's press to the moving hand. OnClickShowHint either starts
 * the hand at once or waits for the reward event, and both ways end in setHintPath. Beside this,
 * StatusPoll and the rope's events lead to UpdateAttention, which switches canShowAds and sets the
 * countdown that Update runs down. The unlocked flag lives in the level data's PathHint, to which
 * the controller holds only a bare pointer, so the level data must outlive its use here.
 */
#include "game/hints/PathHintController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/Animation.hpp"
#include "engine/render/LineRenderer.hpp"
#include "game/ads/AdsController.hpp"
#include "game/hints/HintButton.hpp"
#include "game/hints/HintPathFollower.hpp"
#include "game/level/rope/PathDrawer.hpp"
#include "game/progress/Catalogues.hpp"
#include "game/progress/ScriptableLevelData.hpp"

namespace game {

namespace {
constexpr const char* kAttentionAnimation = "tut_2";
}

void PathHintController::Start() {
  ScriptableLevelData& current = CurrentLevelData ? *CurrentLevelData : Catalogues::CurrentLevel();
  PathHint = current.levelData ? &current.levelData->pathHint : nullptr;
  FindRope();
  // Called outright because canShowAds starts false, and UpdateAttention hides the hand only when
  // that flag goes from true to false.
  HideAttention();
  RefreshButton();
  StartCoroutine(StatusPoll());
}

void PathHintController::FindRope() {
  // A rope already found is kept, so its handlers are not added twice.
  if (rope_) return;
  rope_ = engine::FindObjectOfType<PathDrawer>();
  PathDrawer* rope = rope_.get();
  if (!rope) return;
  rope->OnPathHooked.Add(this, [this] { DontShowHint(); });
  rope->OnPathUnHooked.Add(this, [this] { ShowHint(); });
  // A rope fastened before the handlers were added raises no event for them, so its present state
  // is read once.
  ropeAnchored_ = rope->PathAnchored();
}

void PathHintController::Update() {
  // The level is brought in before the first frame too; when it came after this controller
  // started, its rope is there by now.
  if (!ropeLookedFor_) {
    ropeLookedFor_ = true;
    FindRope();
  }
  if (!canShowAds) return;
  // The frame that brings the timer to zero or below still returns; the tap comes on the next one.
  // With 0.01 s left and a frame of 0.016 s the timer becomes -0.006, and the next frame taps and
  // sets it to 3.
  if (timeToHintAnimation > 0) {
    timeToHintAnimation -= engine::Time::deltaTime();
    return;
  }
  PlayAttention();
  timeToHintAnimation = NEXT_ATTENTION;
}

// A disabled controller no longer reacts to a reward; a new press adds the handler again.
void PathHintController::OnDisable() { AdsController::OnRewardedAdWatched.Remove(this); }

void PathHintController::OnDestroy() {
  AdsController::OnRewardedAdWatched.Remove(this);
  if (PathDrawer* rope = rope_.get()) {
    rope->OnPathHooked.Remove(this);
    rope->OnPathUnHooked.Remove(this);
  }
}

bool PathHintController::RewardedAdReady() const {
  // While the game quits there is no advertising to ask (and none is made again).
  if (AdsController::IsQuitting()) return false;
  AdsController* ads = AdsController::instance();
  return ads && ads->RewardedAdLoaded();
}

HintButtonState PathHintController::getHintStatus() const {
  // Checked before the adverts, so an unlocked hint stays available with no advert loaded.
  if (PathHint && PathHint->isUnlocked) return HintButtonState::AQUIRED;
  if (!RewardedAdReady()) return HintButtonState::DISABLED;
  return HintButtonState::BASIC;
}

void PathHintController::RefreshButton() {
  status_ = getHintStatus();
  if (HintButton* button = hintButton.get()) button->changeButtonState(status_);
  UpdateAttention();
}

engine::Routine PathHintController::StatusPoll() {
  while (true) {
    RefreshButton();
    co_await engine::WaitForSeconds(STATUS_POLL);
  }
}

void PathHintController::UpdateAttention() {
  HintButton* button = hintButton.get();
  const bool offered = button && button->gameObject().activeInHierarchy() && !hintTaken_;
  const bool wanted = offered && status_ == HintButtonState::BASIC && !ropeAnchored_;
  // Only a change acts. The poll comes here every 0.5 s, and restarting the timer each time would
  // hold it near 10 s, so the hand would not tap.
  if (wanted && !canShowAds) {
    canShowAds = true;
    timeToHintAnimation = FIRST_ATTENTION;
  } else if (!wanted && canShowAds) {
    canShowAds = false;
    HideAttention();
  }
}

void PathHintController::PlayAttention() {
  engine::SkeletonAnimation* animation = hintAnimator.get();
  if (!animation) return;
  animation->gameObject().SetActive(true);
  animation->ClearTracks();
  // The false plays it once; Update asks for the next tap.
  animation->SetAnimation(0, kAttentionAnimation, false);
}

void PathHintController::HideAttention() {
  if (engine::SkeletonAnimation* animation = hintAnimator.get()) animation->gameObject().SetActive(false);
}

void PathHintController::DontShowHint() {
  ropeAnchored_ = true;
  UpdateAttention();
}

void PathHintController::ShowHint() {
  ropeAnchored_ = false;
  UpdateAttention();
}

void PathHintController::OnClickShowHint() {
  hintTaken_ = true;
  UpdateAttention();
  if (PathHint && PathHint->isUnlocked) {
    setHintPath();
    return;
  }
  // Taken off first so that repeated presses leave one handler and one reward is handled once.
  AdsController::OnRewardedAdWatched.Remove(this);
  AdsController::OnRewardedAdWatched.Add(this, [this] { OnAdWatchedShowHint(); });
  if (AdsController* ads = AdsController::IsQuitting() ? nullptr : AdsController::instance()) ads->ShowRewardedAd();
}

void PathHintController::OnAdWatchedShowHint() {
  // One reward answers one press: later rewards must not reach this handler until the button is
  // pressed again.
  AdsController::OnRewardedAdWatched.Remove(this);
  if (PathHint) PathHint->isUnlocked = true;
  status_ = getHintStatus();
  if (HintButton* button = hintButton.get()) {
    button->changeButtonState(status_);
    button->DisableButton();
  }
  setHintPath();
  canShowAds = false;
  HideAttention();
}

void PathHintController::setHintPath() {
  HintPathPoints = PathHint ? PathHint->GetPathVectorGroup() : std::vector<engine::Vec2>{};
  if (HintPathFollower* hand = hintHand.get()) {
    hand->Initialize(HintPathPoints, HINT_SPEED);
  } else {
    engine::Log::Warning("PathHintController on '" + gameObject().name() +
                         "': no hint hand is set; the hint is not shown");
  }
}

void PathHintController::CreateHintPath() {
  ScriptableLevelData& current = CurrentLevelData ? *CurrentLevelData : Catalogues::CurrentLevel();
  if (!current.levelData || !PathHint) {
    engine::Log::Warning("A hint cannot be recorded: no level is being played");
    return;
  }
  engine::Log::Info("Tworze Podpowiedz dla poziomu: " + current.levelData->levelTemplate);
  FindRope();
  PathDrawer* rope = rope_.get();
  engine::LineRenderer* line = rope ? rope->lineRenderer.get() : nullptr;
  if (!line) {
    engine::Log::Warning("A hint cannot be recorded: the level has no rope with a line");
    return;
  }
  // This works on the rope's own line, and the points are read from it afterwards, so the order
  // matters.
  line->Simplify(HINT_TOLERANCE);
  std::vector<engine::Vec2> points;
  points.reserve(line->positions.size());
  for (const engine::Vec3& p : line->positions) points.push_back(p.xy());
  PathHint->setPathVectorGroup(std::move(points));
  engine::Log::Info("Tworzenie Podpowiedzi Zakończone Sukcesem");
  setHintPath();
}

}  // namespace game
