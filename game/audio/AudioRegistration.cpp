#include "game/audio/AudioRegistration.hpp"

#include "engine/core/FieldTraits.hpp"
#include "game/audio/AudioController.hpp"
#include "game/audio/PathAudio.hpp"

namespace game {

void RegisterGameAudioComponents() {
  using engine::Registry::Register;
  Register<AudioController>("AudioController")
      .Field("backgroundMusic", &AudioController::backgroundMusic)
      .Field("buttonSound", &AudioController::buttonSound)
      .Field("musicClips", &AudioController::musicClips)
      .Field("currentMusicClipIndex", &AudioController::currentMusicClipIndex);
  Register<PathAudio>("PathAudio")
      .Field("RopeStart", &PathAudio::RopeStart)
      .Field("RopeLoop", &PathAudio::RopeLoop)
      .Field("RopeThrow", &PathAudio::RopeThrow)
      .Field("RopeHooked", &PathAudio::RopeHooked)
      .Field("RopeTouch", &PathAudio::RopeTouch)
      .Field("defaultPitch", &PathAudio::defaultPitch)
      .Field("minPitch", &PathAudio::minPitch)
      .Field("maxRopeLenght", &PathAudio::maxRopeLenght)
      .Field("pauseSoundOnFrames", &PathAudio::pauseSoundOnFrames);
}

}  // namespace game
