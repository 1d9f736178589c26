#pragma once
// Sound clips: decoded once from sounds/NAME.wav (any PCM or float WAV: the plain ones
// directly, the others through SDL), converted to 32-bit float at the mixer's rate, and
// cached by name for the rest of the run. Clips are shared and never change once made.
//
// Main thread only (the mixer thread only reads clips it was handed).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Resources.hpp"
#include "engine/platform/Result.hpp"

namespace engine {

// The mixer's rate and layout; every clip is converted to this rate.
inline constexpr int kAudioSampleRate = 48000;
inline constexpr int kAudioOutputChannels = 2;

struct AudioClip {
  std::string name;
  int channels = 1;            // 1 (mono, heard on both sides) or 2 (left, right)
  std::vector<float> samples;  // interleaved when stereo, at kAudioSampleRate

  int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
  // Seconds.
  float length() const { return static_cast<float>(frames()) / static_cast<float>(kAudioSampleRate); }
};

namespace Audio {

// The clip of a sound resource, decoded on first use. Null (logged once per name)
// when there is no such sound or it cannot be decoded.
std::shared_ptr<const AudioClip> LoadClip(std::string_view name);
inline std::shared_ptr<const AudioClip> LoadClip(const SoundRef& ref) { return ref ? LoadClip(ref.name()) : nullptr; }
// Seconds of a sound (0 when it is unset or missing): "destroy after the clip's length".
float ClipLength(const SoundRef& ref);

// Decodes one WAV file into a clip named `name`, or says why it cannot. A plain file (16-bit
// or float, mono or stereo, at the mixer's rate) is read without SDL; any other goes through
// DecodeFileWithSdl, with the same samples either way.
Result<std::shared_ptr<const AudioClip>> DecodeFile(const std::string& path, std::string name);
// Always through SDL, which converts any rate and layout (tests compare the two ways).
Result<std::shared_ptr<const AudioClip>> DecodeFileWithSdl(const std::string& path, std::string name);
// A clip made in code (samples at kAudioSampleRate; `channels` 1 or 2).
std::shared_ptr<const AudioClip> MakeClip(std::string name, int channels, std::vector<float> samples);
// Puts a clip made in code into the cache under its name, so sources can play it by
// name like a sound file. Replaces a cached clip of that name.
void RegisterClip(std::shared_ptr<const AudioClip> clip);
// Forgets every cached clip and every remembered failure. Clips still playing stay
// alive until their sounds end.
void ClearClipCache();

}  // namespace Audio
}  // namespace engine
