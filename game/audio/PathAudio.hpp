#pragma once
// The rope's sounds: a start, a stretching loop while the rope is drawn (its pitch follows the
// rope's last segment, from defaultPitch for a short one down to minPitch, backwards, for one
// maxRopeLenght long), a touch when the rope bends round a new corner, and a throw or a hook
// when the finger lets go. It listens to the PathDrawer on its own object.
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

class PathDrawer;

class PathAudio : public engine::Component {
 public:
  // The smallest change of the rope's length that counts as movement.
  static constexpr float SOUND_TRIGGER_TRESHOLD = 0.005f;

  engine::Ref<engine::AudioSource> RopeStart;
  engine::Ref<engine::AudioSource> RopeLoop;
  engine::Ref<engine::AudioSource> RopeThrow;
  engine::Ref<engine::AudioSource> RopeHooked;
  engine::Ref<engine::AudioSource> RopeTouch;
  float defaultPitch = 1.0f;
  float minPitch = -2.0f;
  float maxRopeLenght = 100.0f;
  int pauseSoundOnFrames = 3;  // still updates allowed before the loop pauses

  void Start() override;
  void OnDestroy() override;

  void PathStarted();
  void PathChanged();
  void PathThrow();
  void PathHooked();

  int pauseSoundFrames() const { return pauseSoundFrames_; }

 private:
  engine::Ref<PathDrawer> pathDrawer_;  // the drawer on the same object, taken before the first frame
  float pathLenght_ = 0;
  int pauseSoundFrames_ = 0;
  int pathTouches_ = 0;
};

}  // namespace game
