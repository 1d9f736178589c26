#pragma once
// Inside the audio system: the voices that play, the live mixer, and the mixing
// that both backends share. One mutex guards all of it: the sound thread holds it
// while it mixes a block, game code holds it for each change. Nothing is freed or
// logged while mixing; finished voices are dropped on the main thread.
//
// Used by AudioSystem and AudioSource; game code talks to those two.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"

namespace engine {
class AudioSource;
}

namespace engine::audio_detail {

// What a source tells its voices; pushed at play time and once per frame.
struct VoiceSettings {
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  bool lowPass = false;
  float cutoff = 5000.0f;
  int group = 0;
  bool operator==(const VoiceSettings&) const = default;
};

enum class VoiceState { Playing, Pausing, Paused, Stopping, Finished };

struct VoiceInfo {
  bool exists = false;
  VoiceState state = VoiceState::Finished;
  double position = 0;  // frames into the clip
};

class AudioCore {
 public:
  // Sounds playing at once; more are dropped (and the source says so once).
  static constexpr int kMaxVoices = 128;
  // Stop and pause fade over this many frames (5 ms) instead of clicking.
  static constexpr int kFadeFrames = 240;
  // Mixer parameters and gains are taken anew every block of at most this many frames.
  static constexpr int kBlockFrames = 256;

  explicit AudioCore(AudioMixer mixer);

  // Any thread. Writes `frames` interleaved stereo frames (overwriting `out`).
  void Render(float* out, int frames);
  // Plays `frames` frames that nobody hears: every voice, fade and mixer transition moves on
  // exactly as Render would move it (a sound ends in the same frame), but no sample is mixed.
  void Advance(int frames);

  // --- main thread; each call takes the lock ---
  // Starts a voice; 0 when too many play. `startFrame` is a position in the clip.
  std::uint64_t Start(std::uint64_t owner, std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings,
                      double startFrame, std::int64_t delayFrames, float volumeScale, bool oneShot);
  // Pushes settings to every voice of the owner; true when it still has any.
  bool Update(std::uint64_t owner, const VoiceSettings& settings);
  void StopVoice(std::uint64_t voice);
  void StopOwner(std::uint64_t owner);
  void PauseOwner(std::uint64_t owner, bool pause);
  void Seek(std::uint64_t voice, double frame);
  VoiceInfo Query(std::uint64_t voice) const;
  // Drops finished voices (and their hold on clips).
  void CollectFinished();
  int LiveVoices() const;
  double MixedSeconds() const;

  bool SetParameter(std::string_view name, float decibels);
  bool GetParameter(std::string_view name, float& decibels) const;
  bool StartTransition(std::string_view snapshot, float seconds);
  float GroupGain(int group) const;
  // The layout never changes after construction: no lock needed.
  int FindGroup(std::string_view name) const;
  const std::vector<std::string>& GroupNames() const { return groupNames_; }

  // Live sources of this world, for the once-a-frame settings push (main thread only).
  std::vector<AudioSource*> sources;

 private:
  struct Voice {
    std::uint64_t id = 0;
    std::uint64_t owner = 0;
    bool oneShot = false;
    std::shared_ptr<const AudioClip> clip;
    VoiceSettings settings;
    float volumeScale = 1.0f;
    VoiceState state = VoiceState::Playing;
    double position = 0;
    std::int64_t delay = 0;
    float gain = 0;          // applied gain (ramps toward the target each block)
    bool fresh = true;       // no ramp on the first block
    int fade = kFadeFrames;  // pause/stop fade: frames of it left, kFadeFrames at full volume
    // Low-pass: RBJ biquad, direct form I, per channel.
    float coeffCutoff = -1;
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float x1[2] = {0, 0}, x2[2] = {0, 0}, y1[2] = {0, 0}, y2[2] = {0, 0};
    bool filterPrimed = false;
    float lastIn[2] = {0, 0};
  };
  // Blocks of at most kBlockFrames, each with the mixer's gains of its start:
  // eachVoice(voice, frames done before the block, frames in the block).
  template <class F>
  void InBlocks(int frames, F&& eachVoice);
  // A voice's part of a block: from frame `first` on, `count` frames, its gain ramping from g0
  // toward target by gStep a frame; `frames` is the length of its clip.
  struct Block {
    long frames = 0;
    int first = 0, count = 0;
    float target = 0, g0 = 0, gStep = 0;
  };
  // The start of a voice's block: its delay used up and its gain ramp. False when the voice
  // does not play in this block.
  bool BeginBlock(Voice& v, int n, Block& b);
  static double PitchOf(const Voice& v);
  void RenderVoice(Voice& v, float* out, int frames);
  void AdvanceVoice(Voice& v, int frames);
  static void SetFilter(Voice& v, float cutoff);

  mutable std::mutex mutex_;
  AudioMixer mixer_;
  std::vector<std::string> groupNames_;
  std::vector<Voice> voices_;
  std::vector<float> groupGains_;
  bool gainsStale_ = false;  // groupGains_ no longer follow the mixer's parameters
  std::uint64_t nextVoice_ = 1;
  std::uint64_t mixedFrames_ = 0;
};

}  // namespace engine::audio_detail
