/*
 * Gives the game's sound components their names in the registry and lists, by name, the fields
 * that can be set from outside.
 */
#include "game/audio/AudioRegistration.hpp"

#include "engine/core/FieldTraits.hpp"
#include "game/audio/AudioController.hpp"
#include "game/audio/CollisionAudio.hpp"
#include "game/audio/PathAudio.hpp"
#include "game/audio/RobberDeathAudio.hpp"

namespace game {

void RegisterGameAudioComponents() {
  using engine::Registry::Register;
  // effectsVolume and musicVolume are public but not listed, as Start overwrites them from the
  // preferences. currentMusicClipIndex chooses the clip the playlist begins with; MusicSequence
  // wraps it into range.
  Register<AudioController>("AudioController")
      .Field("backgroundMusic", &AudioController::backgroundMusic)
      .Field("buttonSound", &AudioController::buttonSound)
      .Field("musicClips", &AudioController::musicClips)
      .Field("currentMusicClipIndex", &AudioController::currentMusicClipIndex);
  // The strings repeat the members' spelling, maxRopeLenght included. Data refers to fields by
  // these strings, so correcting one here means changing the data that uses it as well.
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
  // Nothing to set: it finds its AudioSource on its own object in Awake.
  Register<CollisionAudio>("CollisionAudio");
  Register<RobberDeathAudio>("RobberDeathAudio")
      .Field("screamSource", &RobberDeathAudio::screamSource)
      .Field("juicySource", &RobberDeathAudio::juicySource)
      .Field("laserDeathClip", &RobberDeathAudio::laserDeathClip)
      .Field("taserDeathClip", &RobberDeathAudio::taserDeathClip)
      .Field("cactusDeathClip", &RobberDeathAudio::cactusDeathClip)
      .Field("acidDeathClip", &RobberDeathAudio::acidDeathClip)
      .Field("spikeDeathClip", &RobberDeathAudio::spikeDeathClip)
      .Field("freezeDeathClip", &RobberDeathAudio::freezeDeathClip)
      .Field("juicyDeathClips", &RobberDeathAudio::juicyDeathClips)
      .Field("screamClips", &RobberDeathAudio::screamClips);
}

}  // namespace game
