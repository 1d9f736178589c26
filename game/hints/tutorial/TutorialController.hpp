#pragma once
// The tutorial level's two hands: one shows how to drag the rope from the start platform
// ("tut_1"), the other taps to send the robbers ("tut_2"). The controller watches the rope and
// the start platform and shows the hand for the gesture the player needs next:
//
//   WaitingForDraw  the rope is being drawn                 hide the drawing hand -> DrawingPath
//   DrawingPath     the rope is fastened                    the tapping hand      -> PathAnchored
//                   (else) the finger was lifted            the drawing hand      -> WaitingForDraw
//   PathAnchored    fastened, robbers on it                 hide the tapping hand -> RobbersOnLine
//                   no longer fastened (picked up)          hide the tapping hand -> DrawingPath
//   RobbersOnLine   no robber on the rope, robbers waiting  the tapping hand      -> PathAnchored
//
// It looks after the rope has had its frame (LateUpdate), so a release that fastens the rope
// is seen as fastened. Once the last robber has left, the tapping hand stays away.
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class SkeletonAnimation;
}

namespace game {

class PathDrawer;
class StartingPointBehaviour;

enum class TutorialState : int { WaitingForDraw = 0, DrawingPath = 1, PathAnchored = 2, RobbersOnLine = 3 };

class TutorialController : public engine::Component {
 public:
  // --- settings (the tutorial level's content) ---
  engine::Ref<engine::SkeletonAnimation> drawAnimation;  // the drawing hand
  engine::Ref<engine::SkeletonAnimation> tapAnimation;   // the tapping hand
  engine::Ref<StartingPointBehaviour> startPoint;

  // --- state ---
  TutorialState state = TutorialState::WaitingForDraw;
  engine::Ref<PathDrawer> pathDrawer;  // the scene's rope

  void Awake() override;
  void LateUpdate() override;

  // At the end of the frame: shows the animation's object and plays `animName` on track 0, looping.
  engine::Routine ActivateAnimation(engine::SkeletonAnimation* animator, std::string animName);

 private:
  void Activate(engine::Ref<engine::SkeletonAnimation>& animation, engine::RoutineHandle& pending,
                std::string_view name);
  void Hide(engine::Ref<engine::SkeletonAnimation>& animation, engine::RoutineHandle& pending);
  engine::RoutineHandle pendingDraw_;
  engine::RoutineHandle pendingTap_;
};

}  // namespace game
