#pragma once
// A sound on a scene object. Its settings come from templates; playback goes
// through the world's AudioSystem (a world without one stays silent and its
// sources never report playing).
//
//   {"type": "AudioSource", "clip": "rope/stretch_loop", "output": "Rope",
//    "loop": true, "volume": 0.8}
//
// Settings changed by code (volume, pitch, mute, the filter...) reach the sound by
// the end of the frame; Play() and the other calls act at once.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioCore.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Resources.hpp"

namespace engine {

class AudioSource : public Component {
 public:
  // --- settings ---
  SoundRef clip;        // sounds/NAME.wav
  std::string output;   // mixer group ("Music", "Rope", ...); empty: Master
  float volume = 1.0f;  // 0 ... 1
  float pitch = 1.0f;   // -3 ... 3; 2 plays twice as fast, negative backwards
  bool loop = false;
  bool playOnAwake = false;       // play when the source is enabled (on creation too)
  bool mute = false;              // keeps playing, silently
  bool lowPassEnabled = false;    // low-pass filter on the source's sound
  float lowPassCutoff = 5000.0f;  // Hz

  ~AudioSource() override;

  // Plays the clip from its start (or from the time set while stopped; from its end
  // when the pitch is negative). A paused source resumes instead; a playing one
  // starts over. Does nothing (with a warning) on a disabled source.
  void Play();
  // Plays the clip from its start after `seconds` of sound time (a paused source
  // starts over too).
  void PlayDelayed(float seconds);
  // Plays another clip once over whatever plays, at volume × volumeScale, through
  // the same group, pitch and filter. Stop, Pause and UnPause act on it as well.
  void PlayOneShot(const SoundRef& oneShotClip, float volumeScale = 1.0f);
  // Stops every sound of this source (with a 5 ms fade) and rewinds.
  void Stop();
  void Pause();
  void UnPause();

  // The main clip plays (or waits out its PlayDelayed). False while paused.
  bool isPlaying() const;
  // Seconds into the clip. Setting it while stopped chooses where the next Play starts.
  float time() const;
  void SetTime(float seconds);
  // Seconds of the clip, 0 without one.
  float clipLength() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  std::shared_ptr<audio_detail::AudioCore> Link();
  void Unlink();
  void StartMain(double delaySeconds);
  audio_detail::VoiceSettings Settings();
  // Once a frame: pushes changed settings; notices a changed clip or an ended sound.
  void SyncToVoices(audio_detail::AudioCore& core);

  std::weak_ptr<audio_detail::AudioCore> core_;
  bool linked_ = false;
  bool hasVoices_ = false;
  std::uint64_t voice_ = 0;  // the main clip's voice
  std::string voiceClip_;    // the clip that voice plays
  float pendingTime_ = -1;   // where the next Play starts, when set while stopped
  std::string groupName_;    // `output` as last resolved
  int group_ = 0;
  bool groupResolved_ = false;
  bool warnedFull_ = false;
};

}  // namespace engine
