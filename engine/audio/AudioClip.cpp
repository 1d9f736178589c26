#include "engine/audio/AudioClip.hpp"

#include "engine/platform/Sdl.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <set>

#include "engine/platform/Files.hpp"
#include "engine/platform/Log.hpp"

namespace engine::Audio {

namespace {
struct ClipCache {
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
  std::set<std::string, std::less<>> failed;  // reported once, then silent
};
ClipCache& Cache() {
  static ClipCache c;
  return c;
}

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

std::uint32_t Le32(const char* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;  // WAV is little-endian, and so is every machine the game runs on
}
std::uint16_t Le16(const char* p) {
  std::uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

// The samples of a plain WAV data chunk appended to `out` as the mixer's floats (an integer
// sample s is s / 32768 exactly), a part at a time through a small buffer, so that the
// conversion runs over plain arrays and the clip's memory is written only once, with no zeros
// first.
void AppendSamples(const char* data, std::size_t count, bool isFloat, std::vector<float>& out) {
  constexpr std::size_t kPart = 2048;
  float part[kPart];
  out.reserve(out.size() + count);
  for (std::size_t done = 0; done < count; done += kPart) {
    const std::size_t n = std::min(kPart, count - done);
    if (isFloat) {
      std::memcpy(part, data + 4 * done, 4 * n);
    } else {
      std::int16_t ints[kPart] = {};
      std::memcpy(ints, data + 2 * done, 2 * n);  // little-endian, as every machine the game runs on
      // Always a whole part, of which the first n count: a loop of fixed length is vectorised.
      for (std::size_t i = 0; i < kPart; ++i) part[i] = static_cast<float>(ints[i]) * (1.0f / 32768.0f);
    }
    out.insert(out.end(), part, part + n);
  }
}

// A WAV file that needs no conversion but to float: 16-bit integer or 32-bit float samples,
// mono or stereo, at the mixer's rate, with a fmt chunk before its data and nothing cut
// short. Every sound of the game is such a file, and reading it here keeps SDL (and all it
// loads) out of runs that play no sound. The samples are the ones SDL makes of it: an integer
// sample s is s / 32768 exactly. Anything else (another rate or layout, a broken or unusual
// file) is left to SDL: nullopt.
std::optional<AudioClip> DecodePlainWav(std::string_view bytes) {
  const char* d = bytes.data();
  const size_t size = bytes.size();
  if (size < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) return std::nullopt;
  if (Le32(d + 4) != size - 8) return std::nullopt;
  int format = 0, channels = 0, bits = 0;
  for (size_t at = 12; at + 8 <= size;) {
    const std::uint32_t length = Le32(d + at + 4);
    const size_t body = at + 8;
    if (length > size - body) return std::nullopt;
    if (std::memcmp(d + at, "fmt ", 4) == 0) {
      if (length < 16) return std::nullopt;
      format = Le16(d + body);
      channels = Le16(d + body + 2);
      const std::uint32_t rate = Le32(d + body + 4);
      const int blockAlign = Le16(d + body + 12);
      bits = Le16(d + body + 14);
      const bool plain = (format == 1 && bits == 16) || (format == 3 && bits == 32);
      if (!plain || (channels != 1 && channels != 2) || rate != kAudioSampleRate || blockAlign != channels * bits / 8)
        return std::nullopt;
    } else if (std::memcmp(d + at, "data", 4) == 0) {
      if (format == 0 || length % static_cast<std::uint32_t>(channels * bits / 8) != 0) return std::nullopt;
      AudioClip clip;
      clip.channels = channels;
      AppendSamples(d + body, length / (bits / 8), format == 3, clip.samples);
      return clip;
    }
    at = body + length + (length & 1);  // chunks are padded to an even length
  }
  return std::nullopt;
}
}  // namespace

Result<std::shared_ptr<const AudioClip>> DecodeFile(const std::string& path, std::string name) {
  if (EndsWith(path, ".ogg")) return Fail(path + ": Ogg Vorbis sounds cannot be played; convert the sound to WAV");
  if (std::optional<AudioClip> plain = DecodePlainWav(Files::MappedFile(path).bytes())) {
    plain->name = std::move(name);
    return std::shared_ptr<const AudioClip>(std::make_shared<AudioClip>(std::move(*plain)));
  }
  return DecodeFileWithSdl(path, std::move(name));
}

Result<std::shared_ptr<const AudioClip>> DecodeFileWithSdl(const std::string& path, std::string name) {
  if (EndsWith(path, ".ogg")) return Fail(path + ": Ogg Vorbis sounds cannot be played; convert the sound to WAV");
  SDL_AudioSpec spec{};
  Uint8* raw = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &raw, &bytes))
    return Fail(path + ": not a WAV file the game can read (" + std::string(SDL_GetError()) + ")");
  int outChannels = spec.channels >= 2 ? 2 : 1;
  SDL_AudioStream* stream = SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_F32SYS,
                                               static_cast<Uint8>(outChannels), kAudioSampleRate);
  if (!stream) {
    SDL_FreeWAV(raw);
    return Fail(path + ": cannot convert this WAV format (" + std::string(SDL_GetError()) + ")");
  }
  // A resampling stream keeps back the last few hundred frames even when flushed:
  // feed silence after the sound and cut the result to the sound's own length.
  const int inFrameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
  const long long inFrames = inFrameBytes > 0 ? bytes / static_cast<Uint32>(inFrameBytes) : 0;
  const auto wantFrames = static_cast<size_t>((inFrames * kAudioSampleRate + spec.freq - 1) / spec.freq);
  std::vector<Uint8> padding(static_cast<size_t>(inFrameBytes) * 4096, 0);
  if (SDL_AUDIO_ISUNSIGNED(spec.format) && SDL_AUDIO_BITSIZE(spec.format) == 8)
    std::fill(padding.begin(), padding.end(), 0x80);
  bool ok = SDL_AudioStreamPut(stream, raw, static_cast<int>(bytes)) == 0 &&
            (spec.freq == kAudioSampleRate ||
             SDL_AudioStreamPut(stream, padding.data(), static_cast<int>(padding.size())) == 0) &&
            SDL_AudioStreamFlush(stream) == 0;
  SDL_FreeWAV(raw);
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->channels = outChannels;
  if (ok) {
    // Read until the stream is dry: a resampling stream hands out its tail in parts. Each part
    // goes straight to the end of the clip, as much as the stream says it has at once.
    std::vector<float>& out = clip->samples;
    out.reserve(wantFrames * static_cast<size_t>(outChannels));
    for (;;) {
      const int ready = SDL_AudioStreamAvailable(stream);
      const size_t part = ready > 0 ? static_cast<size_t>(ready) / sizeof(float) : 4096;  // whole frames
      const size_t at = out.size();
      out.resize(at + part);
      int got = SDL_AudioStreamGet(stream, out.data() + at, static_cast<int>(part * sizeof(float)));
      out.resize(at + static_cast<size_t>(std::max(got, 0)) / sizeof(float));
      if (got < 0) ok = false;
      if (got <= 0) break;
    }
  }
  SDL_FreeAudioStream(stream);
  if (!ok) return Fail(path + ": converting the sound failed (" + std::string(SDL_GetError()) + ")");
  clip->samples.resize(wantFrames * static_cast<size_t>(outChannels), 0.0f);
  return std::shared_ptr<const AudioClip>(std::move(clip));
}

std::shared_ptr<const AudioClip> MakeClip(std::string name, int channels, std::vector<float> samples) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->channels = channels >= 2 ? 2 : 1;
  clip->samples = std::move(samples);
  clip->samples.resize(static_cast<size_t>(clip->frames()) * static_cast<size_t>(clip->channels));
  return clip;
}

void RegisterClip(std::shared_ptr<const AudioClip> clip) {
  if (!clip) return;
  ClipCache& c = Cache();
  c.failed.erase(clip->name);
  c.clips[clip->name] = std::move(clip);
}

std::shared_ptr<const AudioClip> LoadClip(std::string_view name) {
  if (name.empty()) return nullptr;
  ClipCache& c = Cache();
  if (auto it = c.clips.find(name); it != c.clips.end()) return it->second;
  if (c.failed.contains(name)) return nullptr;
  std::string path = Resources::PathOf(ResourceKind::Sound, name);
  if (path.empty()) {
    Log::Error("No sound named '" + std::string(name) + "' (looked for " +
               Resources::Describe(ResourceKind::Sound, name) + "); it stays silent");
    c.failed.emplace(name);
    return nullptr;
  }
  auto clip = DecodeFile(path, std::string(name));
  if (!clip) {
    Log::Error("Sound '" + std::string(name) + "' stays silent: " + clip.error());
    c.failed.emplace(name);
    return nullptr;
  }
  c.clips.emplace(std::string(name), *clip);
  return *clip;
}

float ClipLength(const SoundRef& ref) {
  auto clip = LoadClip(ref);
  return clip ? clip->length() : 0.0f;
}

void ClearClipCache() {
  ClipCache& c = Cache();
  c.clips.clear();
  c.failed.clear();
}

}  // namespace engine::Audio
