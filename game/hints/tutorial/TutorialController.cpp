/*
 * Moves the tutorial through its states by reading the rope and the start platform after each
 * frame's updates, and shows or hides a hand on each change. Hiding takes effect at once, while
 * showing goes through a coroutine that waits for the end of the frame. Each hand has its own
 * pending handle, so a new request or a hide cancels the one still waiting.
 */
#include "game/hints/tutorial/TutorialController.hpp"

#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Animation.hpp"
#include "game/level/robbers/StartingPointBehaviour.hpp"
#include "game/level/rope/PathDrawer.hpp"

namespace game {

namespace {
constexpr const char* kDrawAnimation = "tut_1";
constexpr const char* kTapAnimation = "tut_2";
}  // namespace

void TutorialController::Awake() { pathDrawer = engine::FindObjectOfType<PathDrawer>(); }

void TutorialController::LateUpdate() {
  // The rope may arrive after Awake, so the search repeats while there is none.
  if (!pathDrawer) pathDrawer = engine::FindObjectOfType<PathDrawer>();
  const PathDrawer* rope = pathDrawer.get();
  if (!rope) return;
  // May be null: PathAnchored can then only go back to DrawingPath, when the rope is no longer
  // fastened.
  const StartingPointBehaviour* start = startPoint.get();
  switch (state) {
    case TutorialState::WaitingForDraw:
      if (rope->pathState == PathState::Drawing) {
        Hide(drawAnimation, pendingDraw_);
        state = TutorialState::DrawingPath;
      }
      return;
    case TutorialState::DrawingPath:
      if (rope->PathAnchored()) {
        Activate(tapAnimation, pendingTap_, kTapAnimation);
        state = TutorialState::PathAnchored;
      } else if (engine::Input::GetPointerUp()) {
        Activate(drawAnimation, pendingDraw_, kDrawAnimation);
        state = TutorialState::WaitingForDraw;
      }
      return;
    case TutorialState::PathAnchored:
      if (!rope->PathAnchored()) {
        Hide(tapAnimation, pendingTap_);
        state = TutorialState::DrawingPath;
      } else if (start && start->hasRobbersOnLine()) {
        Hide(tapAnimation, pendingTap_);
        state = TutorialState::RobbersOnLine;
      }
      return;
    case TutorialState::RobbersOnLine:
      if (start && !start->hasRobbersOnLine() && start->RobbersCount >= 1) {
        Activate(tapAnimation, pendingTap_, kTapAnimation);
        state = TutorialState::PathAnchored;
      }
      return;
  }
}

void TutorialController::Activate(engine::Ref<engine::SkeletonAnimation>& animation, engine::RoutineHandle& pending,
                                  std::string_view name) {
  if (!animation) return;
  StopCoroutine(pending);
  // The name is copied into a string, since the text behind the view might not live until the
  // coroutine resumes.
  pending = StartCoroutine(ActivateAnimation(animation.get(), std::string(name)));
}

void TutorialController::Hide(engine::Ref<engine::SkeletonAnimation>& animation, engine::RoutineHandle& pending) {
  // A hand asked for earlier in this frame must not come back after it was hidden.
  StopCoroutine(pending);
  if (engine::SkeletonAnimation* a = animation.get()) a->gameObject().SetActive(false);
}

engine::Routine TutorialController::ActivateAnimation(engine::SkeletonAnimation* animator, std::string animName) {
  // The Ref is made before the wait because the object may be destroyed during it, which the bare
  // pointer could not tell.
  engine::Ref<engine::SkeletonAnimation> target(animator);
  co_await engine::WaitForEndOfFrame();
  engine::SkeletonAnimation* a = target.get();
  if (!a) co_return;
  a->gameObject().SetActive(true);
  a->ClearTracks();
  a->SetAnimation(0, animName, true);
}

}  // namespace game
