#pragma once
// The sound service of a world: owns the mixer and the output, and once a frame
// (at render time) hands the settings of every playing AudioSource to its voices.
//
//   auto& audio = engine::AddAudio(world, headless);
//   audio.SetFloat("MusicVolume", -80);             // the music switch off
//   audio.TransitionToSnapshot("Game");             // over the snapshot's own time
//
// Everything here is for the main thread; the sound device mixes on its own
// thread under the audio lock.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/World.hpp"

namespace engine {

namespace audio_detail {
class AudioCore;
}

class AudioSystem final : public Subsystem {
 public:
  // A null backend means a NullAudioBackend that only Mix() pulls. When the
  // backend cannot start (no sound device) the system logs why and goes on silent,
  // paced by the frames of `world` (or of the current world when it is null).
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr, AudioMixer mixer = AudioMixer::Default(),
                       World* world = nullptr);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // --- the mixer: exposed parameters in decibels (0 full, -80 silent) ---
  // False (and logged) for an unknown name or NaN; values are clamped to -80 ... +20.
  bool SetFloat(std::string_view parameter, float decibels);
  std::optional<float> GetFloat(std::string_view parameter) const;
  // Moves to a snapshot over `seconds` (negative: the snapshot's own transition time).
  // False (and logged) for an unknown snapshot.
  bool TransitionToSnapshot(std::string_view snapshot, float seconds = -1);
  bool HasGroup(std::string_view group) const;
  // The linear gain a group applies now, its parents included (0 when unknown).
  float GroupGain(std::string_view group) const;
  std::vector<std::string> GroupNames() const;

  // --- output ---
  // Mixes `frames` stereo frames now and returns them interleaved (L, R, L, R, ...).
  // Only with a pulled (silent) backend; with a sound device it returns nothing.
  std::vector<float> Mix(int frames);
  // Seconds of sound mixed since start.
  double MixedSeconds() const;
  // Voices that are playing, paused or fading out.
  int LiveVoices() const;
  bool HasDevice() const { return !backend_->Pulled(); }
  std::string OutputDescription() const { return backend_->Describe(); }

  // Pushes source settings to their voices, drops finished voices, and in a
  // frame-paced silent run plays as much sound as the frame's real time, unmixed (nobody
  // hears it): voices end and loops advance exactly as if it were mixed.
  void Render() override;

  // Used by AudioSource.
  const std::shared_ptr<audio_detail::AudioCore>& core() const { return core_; }

 private:
  std::shared_ptr<audio_detail::AudioCore> core_;
  std::unique_ptr<AudioBackend> backend_;
  World* world_;
  double pullDebt_ = 0;
};

// Registers the audio components (AudioSource) with the component registry.
void RegisterAudioComponents();
// Adds the world's sound service with the mixer of content/audio/mixer.json (the
// built-in one-group layout, AudioMixer::Default, logged, when that file is missing
// or broken). Headless: no
// device, mixing paced by the frames. Calling it again returns the same system.
AudioSystem& AddAudio(World& world, bool headless);

}  // namespace engine
