/*
 * Plays a looping pulse once a wait has run out, steered by two events of the level's rope. Start
 * hides the skeleton, subscribes and begins the first wait; a started path cancels both wait and
 * pulse, and a thrown one begins a new wait.
 */
#include "game/level/robbers/StartingPlatformPulsationAnimation.hpp"

#include "engine/core/World.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/Animation.hpp"
#include "game/level/rope/PathDrawer.hpp"

namespace game {

void StartingPlatformPulsationAnimation::Awake() {
  if (!skeletonAnimation) skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
}

void StartingPlatformPulsationAnimation::Start() {
  StopAnimation();
  pathDrawer = engine::FindObjectOfType<PathDrawer>();
  if (!pathDrawer) engine::Log::Warning("StartingPlatformPulsationAnimation: the level has no rope (PathDrawer)");
  Subscribe();
  StartWaiting();
}

void StartingPlatformPulsationAnimation::OnEnable() {
  // Handlers are added before the first frame; later enables add them back.
  if (pathDrawer) Subscribe();
}

void StartingPlatformPulsationAnimation::OnDisable() { Unsubscribe(); }

void StartingPlatformPulsationAnimation::OnDestroy() { Unsubscribe(); }

void StartingPlatformPulsationAnimation::Subscribe() {
  PathDrawer* rope = pathDrawer.get();
  // Adding the handlers twice would run each of them twice per event, so the flag lets repeated
  // calls pass without effect.
  if (!rope || subscribed_) return;
  rope->OnPathStarted.Add(this, [this] { OnPathStarted(); });
  rope->OnPathThrowed.Add(this, [this] { OnPathThrowed(); });
  subscribed_ = true;
}

void StartingPlatformPulsationAnimation::Unsubscribe() {
  if (!subscribed_) return;
  // The flag is cleared even when the rope is already gone, as there is then nothing to remove
  // from.
  subscribed_ = false;
  if (PathDrawer* rope = pathDrawer.get()) {
    rope->OnPathStarted.Remove(this);
    rope->OnPathThrowed.Remove(this);
  }
}

void StartingPlatformPulsationAnimation::StopAnimation() {
  engine::SkeletonAnimation* skeleton = skeletonAnimation.get();
  if (!skeleton) return;
  skeleton->SetEmptyAnimation(0, 0.2f);
  skeleton->SetVisible(false);
}

void StartingPlatformPulsationAnimation::StartWaiting() {
  // Only one wait may run: a restart 5 s into the old one puts the pulse at 13 s, not 8 s.
  if (waitingForPlayerInputSequence.Running()) StopCoroutine(waitingForPlayerInputSequence);
  waitingForPlayerInputSequence = StartCoroutine(WaitingForPlayerInput());
}

engine::Routine StartingPlatformPulsationAnimation::WaitingForPlayerInput() {
  co_await engine::WaitForSeconds(waitingForPlayerInputTime);
  engine::SkeletonAnimation* skeleton = skeletonAnimation.get();
  if (!skeleton) co_return;
  skeleton->SetAnimation(0, PULSE_ANIMATION, true);
  co_await engine::NextFrame();
  // The reference is read again because the skeleton may have been destroyed during the frame's
  // pause. Showing it last means the pulse is already set on track 0 when it appears.
  if (engine::SkeletonAnimation* s = skeletonAnimation.get()) s->SetVisible(true);
}

void StartingPlatformPulsationAnimation::OnPathStarted() {
  StopAnimation();
  if (waitingForPlayerInputSequence.Running()) StopCoroutine(waitingForPlayerInputSequence);
}

void StartingPlatformPulsationAnimation::OnPathThrowed() { StartWaiting(); }

}  // namespace game
