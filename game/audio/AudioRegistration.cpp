#include "game/audio/AudioRegistration.hpp"

#include "engine/core/FieldTraits.hpp"
#include "game/audio/PathAudio.hpp"

namespace game {

void RegisterGameAudioComponents() {
  using engine::Registry::Register;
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
