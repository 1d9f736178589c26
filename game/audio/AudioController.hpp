#pragma once
// The game's one sound desk for the whole run: the player's two switches (sound effects and
// music, remembered across runs in the preferences under the mixer parameters' names), the
// menu button's click, the music played as an endless playlist, the music lowered while a
// level is played, the level's own sounds (machines and rope) silenced while an end panel is
// shown, and everything muted while an advert plays.
//
//   AudioController* audio = AudioController::instance();   // null before the first scene has one
//   if (audio) audio->PlayButtonSound();
//
// Exactly one lives: a copy made when a scene holding one is loaded again destroys itself.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class AudioSource;
}

namespace game {

class AudioController : public engine::Component {
 public:
  // The mixer parameters the switches and the level's channels set, in decibels.
  static constexpr const char* kEffectsVolume = "EffectsVolume";
  static constexpr const char* kMusicVolume = "MusicVolume";
  static constexpr const char* kInGameObstaclesVolume = "InGameObstaclesVolume";
  static constexpr const char* kRopeVolume = "RopeVolume";
  static constexpr float kOn = 0.0f;
  static constexpr float kOff = -80.0f;

  // Settings of the scene object.
  engine::Ref<engine::AudioSource> backgroundMusic;
  engine::Ref<engine::AudioSource> buttonSound;
  std::vector<engine::SoundRef> musicClips;
  int currentMusicClipIndex = 0;

  static AudioController* instance() { return instance_.get(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  bool IsMusicMuted() const { return musicVolume == kOff; }
  bool IsMasterMuted() const { return effectsVolume == kOff; }
  void ToggleMasterAudio();
  void ToggleMusicAudio();
  // Sets the mixer parameter and stores the value in the preferences at once.
  void SetVolume(const char* channelName, float value);
  void SetInGameSoundsActive(bool active);
  // The whole mix on or off (an advert); not stored.
  void SetSoundsAudibility(bool audibility);
  void PlayBackgroungMusic();
  void TransitionToGameSnapshoot();
  void TransitionToMenuSnapshoot();
  void PlayButtonSound();

  float effectsVolume = kOn;
  float musicVolume = kOn;

 private:
  engine::Routine MusicSequence();

  static inline engine::Ref<AudioController> instance_;
  bool musicStarted_ = false;
};

}  // namespace game
