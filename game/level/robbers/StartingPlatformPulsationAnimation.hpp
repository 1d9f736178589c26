#pragma once
// The start platform's pulse: when the player has not started a rope for
// waitingForPlayerInputTime seconds, the platform's skeletal animation plays its looping
// "animation" to show where to begin. Starting a rope stops it; throwing a rope away starts the
// wait again.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class SkeletonAnimation;
}

namespace game {

class PathDrawer;

class StartingPlatformPulsationAnimation : public engine::Component {
 public:
  static constexpr float waitingForPlayerInputTime = 8.0f;
  // The pulse animation of the platform's skeleton.
  static constexpr const char* PULSE_ANIMATION = "animation";

  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;  // on the same object
  engine::RoutineHandle waitingForPlayerInputSequence;
  engine::Ref<PathDrawer> pathDrawer;  // the scene's rope, found before the first frame

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Clears track 0 (0.2 s mix) and hides the skeleton.
  void StopAnimation();
  // (Re)starts the wait for the player.
  void StartWaiting();

 protected:
  engine::Routine WaitingForPlayerInput();

 private:
  void OnPathStarted();
  void OnPathThrowed();
  void Subscribe();
  void Unsubscribe();
  bool subscribed_ = false;
};

}  // namespace game
