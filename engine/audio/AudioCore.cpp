#include "engine/audio/AudioCore.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace engine::audio_detail {

namespace {
constexpr float kMinCutoff = 10.0f;
constexpr float kMaxCutoff = 22000.0f;
constexpr float kMaxPitch = 3.0f;
}  // namespace

AudioCore::AudioCore(AudioMixer mixer) : mixer_(std::move(mixer)) {
  for (auto& g : mixer_.groups()) groupNames_.push_back(g.name);
  mixer_.ComputeGains(groupGains_);
  voices_.reserve(kMaxVoices);
}

int AudioCore::FindGroup(std::string_view name) const {
  for (size_t i = 0; i < groupNames_.size(); ++i)
    if (groupNames_[i] == name) return static_cast<int>(i);
  return -1;
}

void AudioCore::SetFilter(Voice& v, float cutoff) {
  // RBJ cookbook low-pass, Q = 1/sqrt(2) (no resonance bump).
  float fc = std::clamp(cutoff, kMinCutoff, kMaxCutoff);
  double w0 = 2.0 * std::numbers::pi * fc / kAudioSampleRate;
  const double q = 1.0 / std::numbers::sqrt2;
  double cs = std::cos(w0);
  double alpha = std::sin(w0) / (2.0 * q);
  double a0 = 1.0 + alpha;
  v.b0 = static_cast<float>((1.0 - cs) / 2.0 / a0);
  v.b1 = static_cast<float>((1.0 - cs) / a0);
  v.b2 = v.b0;
  v.a1 = static_cast<float>(-2.0 * cs / a0);
  v.a2 = static_cast<float>((1.0 - alpha) / a0);
  v.coeffCutoff = cutoff;
}

namespace {

// The clip's sound at a play position; between two frames, on the line between them (the
// frame after the last is the first again in a loop, silence otherwise).
inline void ReadAt(const AudioClip& clip, long frames, bool loop, double pos, float& l, float& r) {
  const int ch = clip.channels;
  const float* data = clip.samples.data();
  long i0 = static_cast<long>(pos);  // pos stays within [0, frames)
  float f = static_cast<float>(pos - static_cast<double>(i0));
  long i1 = i0 + 1;
  if (i1 >= frames && loop) i1 = 0;
  l = data[i0 * ch];
  r = data[i0 * ch + ch - 1];
  if (f != 0.0f) {
    float l1 = 0, r1 = 0;
    if (i1 < frames) {
      l1 = data[i1 * ch];
      r1 = data[i1 * ch + ch - 1];
    }
    l += (l1 - l) * f;
    r += (r1 - r) * f;
  }
}

// One frame of play: the position moves on by the pitch and wraps round a loop. False when a
// clip that does not loop has run off either end (the position is then left beyond it).
inline bool StepOn(double& pos, double pitch, long frames, bool loop) {
  pos += pitch;
  if (pos >= static_cast<double>(frames)) {
    if (!loop) return false;
    pos = std::fmod(pos, static_cast<double>(frames));
  } else if (pos < 0.0) {
    if (!loop) return false;
    pos = std::fmod(pos, static_cast<double>(frames)) + static_cast<double>(frames);
    if (pos >= static_cast<double>(frames)) pos = 0.0;
  }
  return true;
}

// The least s with x·2^s a whole number, when it is at most `limit`; -1 otherwise.
int WholeScale(double x, int limit) {
  if (x == 0) return 0;
  if (!std::isfinite(x)) return -1;
  int e = 0;
  const double m = std::frexp(std::fabs(x), &e);  // |x| = m·2^e, m in [0.5, 1)
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(m, 53));
  const int s = std::max(0, 53 - e - std::countr_zero(mantissa));
  return s <= limit ? s : -1;
}

// Where `steps` frames of play take a voice, as StepOn frame by frame would.
struct Travel {
  double pos = 0;       // after the last frame played
  int played = 0;       // frames played; fewer than asked when the clip ran off its end
  bool ended = false;   // in the last frame played
  double lastRead = 0;  // the position of the last frame played
};

Travel TravelFor(double pos, double pitch, long frames, bool loop, int steps) {
  Travel t{pos, 0, false, pos};
  if (steps <= 0) return t;
  // When the position and the pitch are whole numbers of the same power of two, with room to
  // spare below 2^53, every sum of the frame-by-frame walk is exact in doubles, and so the walk
  // is whole-number arithmetic that can be done in one go.
  const int limit = 53 - static_cast<int>(std::bit_width(static_cast<std::uint64_t>(frames) + 3));
  const int sp = WholeScale(pos, limit), sq = WholeScale(pitch, limit);
  if (sp >= 0 && sq >= 0 && pos >= 0 && pos < static_cast<double>(frames)) {
    const int s = std::max(sp, sq);
    const auto x = static_cast<std::int64_t>(std::ldexp(pos, s));
    const auto p = static_cast<std::int64_t>(std::ldexp(pitch, s));
    const std::int64_t span = static_cast<std::int64_t>(frames) << s;
    auto back = [s](std::int64_t v) { return std::ldexp(static_cast<double>(v), -s); };
    auto wrap = [span](std::int64_t v) {
      v %= span;
      return v < 0 ? v + span : v;
    };
    std::int64_t played = steps;
    if (!loop && p != 0) {
      // The frame (from 0) whose step runs off the end.
      const std::int64_t last = p > 0 ? (span - x + p - 1) / p - 1 : x / -p;
      if (last < played) {
        played = last + 1;
        t.ended = true;
      }
    }
    t.played = static_cast<int>(played);
    if (loop) {
      t.pos = back(wrap(x + played * p));
      t.lastRead = back(wrap(x + (played - 1) * p));
    } else {
      t.pos = back(x + played * p);
      t.lastRead = back(x + (played - 1) * p);
    }
    return t;
  }
  for (int k = 0; k < steps; ++k) {
    t.lastRead = t.pos;
    ++t.played;
    if (!StepOn(t.pos, pitch, frames, loop)) {
      t.ended = true;
      break;
    }
  }
  return t;
}

}  // namespace

template <class F>
void AudioCore::InBlocks(int frames, F&& eachVoice) {
  int done = 0;
  while (done < frames) {
    int n = std::min(kBlockFrames, frames - done);
    // The gains change only with the mixer's parameters: set, or moving in a transition.
    if (gainsStale_) mixer_.ComputeGains(groupGains_);
    gainsStale_ = mixer_.InTransition();
    for (Voice& v : voices_) eachVoice(v, done, n);
    mixer_.Advance(static_cast<double>(n) / kAudioSampleRate);
    mixedFrames_ += static_cast<std::uint64_t>(n);
    done += n;
  }
}

void AudioCore::Render(float* out, int frames) {
  std::lock_guard lock(mutex_);
  std::fill(out, out + static_cast<size_t>(frames) * kAudioOutputChannels, 0.0f);
  InBlocks(frames, [this, out](Voice& v, int done, int n) {
    RenderVoice(v, out + static_cast<size_t>(done) * kAudioOutputChannels, n);
  });
  for (size_t i = 0; i < static_cast<size_t>(frames) * kAudioOutputChannels; ++i)
    out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioCore::Advance(int frames) {
  std::lock_guard lock(mutex_);
  InBlocks(frames, [this](Voice& v, int, int n) { AdvanceVoice(v, n); });
}

bool AudioCore::BeginBlock(Voice& v, int n, Block& b) {
  if (v.state == VoiceState::Finished || v.state == VoiceState::Paused) return false;
  b.frames = v.clip->frames();
  if (b.frames == 0) {
    v.state = VoiceState::Finished;
    return false;
  }
  b.first = 0;
  if (v.delay > 0) {
    std::int64_t skip = std::min<std::int64_t>(v.delay, n);
    v.delay -= skip;
    b.first = static_cast<int>(skip);
    if (b.first >= n) return false;
  }
  const VoiceSettings& s = v.settings;
  b.target =
      s.mute ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f) * v.volumeScale * groupGains_[static_cast<size_t>(s.group)];
  if (v.fresh) {
    v.gain = b.target;
    v.fresh = false;
  }
  b.count = n - b.first;
  b.g0 = v.gain;
  b.gStep = (b.target - b.g0) / static_cast<float>(b.count);
  return true;
}

double AudioCore::PitchOf(const Voice& v) {
  return std::clamp(static_cast<double>(v.settings.pitch), -static_cast<double>(kMaxPitch),
                    static_cast<double>(kMaxPitch));
}

void AudioCore::RenderVoice(Voice& v, float* out, int n) {
  Block b;
  if (!BeginBlock(v, n, b)) return;
  const AudioClip& clip = *v.clip;
  const long frames = b.frames;
  const VoiceSettings& s = v.settings;
  const float g0 = b.g0;
  int i = b.first;
  constexpr float kFadeStep = 1.0f / static_cast<float>(kFadeFrames);
  const bool filter = s.lowPass;
  if (filter) {
    if (v.coeffCutoff != s.cutoff) SetFilter(v, s.cutoff);
    if (!v.filterPrimed) {
      // Start from the sound as it is now, so switching the filter on does not click.
      for (int c = 0; c < 2; ++c) v.x1[c] = v.x2[c] = v.y1[c] = v.y2[c] = v.lastIn[c];
      v.filterPrimed = true;
    }
  } else {
    v.filterPrimed = false;
  }
  const double pitch = PitchOf(v);
  double pos = v.position;
  float applied = g0;
  bool broke = false;
  for (int k = 0; k < b.count; ++k, ++i) {
    if (v.state == VoiceState::Pausing || v.state == VoiceState::Stopping) {
      if (--v.fade <= 0) {
        v.fade = 0;
        v.state = v.state == VoiceState::Pausing ? VoiceState::Paused : VoiceState::Finished;
        broke = true;
        break;
      }
    } else if (v.fade < kFadeFrames) {
      ++v.fade;
    }
    float l = 0, r = 0;
    ReadAt(clip, frames, s.loop, pos, l, r);
    v.lastIn[0] = l;
    v.lastIn[1] = r;
    if (filter) {
      float in[2] = {l, r};
      float y[2];
      for (int c = 0; c < 2; ++c) {
        y[c] = v.b0 * in[c] + v.b1 * v.x1[c] + v.b2 * v.x2[c] - v.a1 * v.y1[c] - v.a2 * v.y2[c];
        if (std::fabs(y[c]) < 1e-20f) y[c] = 0.0f;  // no denormals
        v.x2[c] = v.x1[c];
        v.x1[c] = in[c];
        v.y2[c] = v.y1[c];
        v.y1[c] = y[c];
      }
      l = y[0];
      r = y[1];
    }
    applied = g0 + b.gStep * static_cast<float>(k + 1);
    float g = v.fade == kFadeFrames ? applied : applied * static_cast<float>(v.fade) * kFadeStep;
    out[2 * i] += l * g;
    out[2 * i + 1] += r * g;

    if (!StepOn(pos, pitch, frames, s.loop)) {
      v.state = VoiceState::Finished;
      broke = true;
      break;
    }
  }
  v.position = pos;
  v.gain = broke ? applied : b.target;  // exact once a whole block has ramped
}

// RenderVoice without the sound: the same fades, position, end and gain, frame for frame.
void AudioCore::AdvanceVoice(Voice& v, int n) {
  Block b;
  if (!BeginBlock(v, n, b)) return;
  const VoiceSettings& s = v.settings;
  const int count = b.count;
  if (s.lowPass && v.coeffCutoff != s.cutoff) SetFilter(v, s.cutoff);
  // The filter's memory is not kept through silence: mixing that follows starts it again from
  // the sound as it is then.
  v.filterPrimed = false;
  // A fade out ends in the frame where its count reaches 0, before that frame is played.
  const bool fading = v.state == VoiceState::Pausing || v.state == VoiceState::Stopping;
  const int fadeLeft = fading ? std::max(v.fade, 1) - 1 : count;
  const bool fadeEnds = fading && fadeLeft < count;
  const Travel t = TravelFor(v.position, PitchOf(v), b.frames, s.loop, fadeEnds ? fadeLeft : count);
  if (t.played > 0) ReadAt(*v.clip, b.frames, s.loop, t.lastRead, v.lastIn[0], v.lastIn[1]);
  const float applied = t.played > 0 ? b.g0 + b.gStep * static_cast<float>(t.played) : b.g0;
  v.position = t.pos;
  if (t.ended || fadeEnds) {
    if (t.ended) {
      v.fade = fading ? v.fade - t.played : std::min(kFadeFrames, v.fade + t.played);
      v.state = VoiceState::Finished;
    } else {
      v.fade = 0;
      v.state = v.state == VoiceState::Pausing ? VoiceState::Paused : VoiceState::Finished;
    }
    v.gain = applied;
    return;
  }
  v.fade = fading ? v.fade - count : std::min(kFadeFrames, v.fade + count);
  v.gain = b.target;
}

std::uint64_t AudioCore::Start(std::uint64_t owner, std::shared_ptr<const AudioClip> clip,
                               const VoiceSettings& settings, double startFrame, std::int64_t delayFrames,
                               float volumeScale, bool oneShot) {
  if (!clip || clip->frames() == 0) return 0;
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [](const Voice& v) { return v.state == VoiceState::Finished; });
  if (static_cast<int>(voices_.size()) >= kMaxVoices) return 0;
  Voice v;
  v.id = nextVoice_++;
  v.owner = owner;
  v.oneShot = oneShot;
  double last = static_cast<double>(clip->frames() - 1);
  v.position = std::isfinite(startFrame) ? std::clamp(startFrame, 0.0, last) : 0.0;
  v.clip = std::move(clip);
  v.settings = settings;
  if (oneShot) v.settings.loop = false;
  if (v.settings.group < 0 || v.settings.group >= static_cast<int>(groupNames_.size())) v.settings.group = 0;
  v.volumeScale = std::max(0.0f, volumeScale);
  v.delay = std::max<std::int64_t>(0, delayFrames);
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

bool AudioCore::Update(std::uint64_t owner, const VoiceSettings& settings) {
  std::lock_guard lock(mutex_);
  bool any = false;
  for (Voice& v : voices_) {
    if (v.owner != owner || v.state == VoiceState::Finished) continue;
    any = true;
    bool loop = v.oneShot ? false : settings.loop;
    v.settings = settings;
    v.settings.loop = loop;
    if (v.settings.group < 0 || v.settings.group >= static_cast<int>(groupNames_.size())) v.settings.group = 0;
  }
  return any;
}

namespace {
template <class V>
void StopOne(V& v) {
  if (v.state == VoiceState::Finished) return;
  if (v.state == VoiceState::Paused || v.delay > 0 || v.fade <= 0)
    v.state = VoiceState::Finished;
  else
    v.state = VoiceState::Stopping;
}
}  // namespace

void AudioCore::StopVoice(std::uint64_t voice) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.id == voice) StopOne(v);
}

void AudioCore::StopOwner(std::uint64_t owner) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.owner == owner) StopOne(v);
}

void AudioCore::PauseOwner(std::uint64_t owner, bool pause) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    if (v.owner != owner) continue;
    if (pause && v.state == VoiceState::Playing) {
      if (v.delay > 0) {
        v.state = VoiceState::Paused;
        v.fade = 0;
      } else {
        v.state = VoiceState::Pausing;
      }
    } else if (!pause && (v.state == VoiceState::Pausing || v.state == VoiceState::Paused)) {
      v.state = VoiceState::Playing;
    }
  }
}

void AudioCore::Seek(std::uint64_t voice, double frame) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.id == voice && v.state != VoiceState::Finished)
      v.position = std::isfinite(frame) ? std::clamp(frame, 0.0, static_cast<double>(v.clip->frames() - 1)) : 0.0;
}

VoiceInfo AudioCore::Query(std::uint64_t voice) const {
  std::lock_guard lock(mutex_);
  for (const Voice& v : voices_)
    if (v.id == voice) return {true, v.state, v.position};
  return {};
}

void AudioCore::CollectFinished() {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [](const Voice& v) { return v.state == VoiceState::Finished; });
}

int AudioCore::LiveVoices() const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const Voice& v : voices_) n += v.state != VoiceState::Finished;
  return n;
}

double AudioCore::MixedSeconds() const {
  std::lock_guard lock(mutex_);
  return static_cast<double>(mixedFrames_) / kAudioSampleRate;
}

bool AudioCore::SetParameter(std::string_view name, float decibels) {
  std::lock_guard lock(mutex_);
  gainsStale_ = true;
  return mixer_.SetParameter(mixer_.FindParameter(name), decibels);
}

bool AudioCore::GetParameter(std::string_view name, float& decibels) const {
  std::lock_guard lock(mutex_);
  int i = mixer_.FindParameter(name);
  if (i < 0) return false;
  decibels = mixer_.ParameterValue(i);
  return true;
}

bool AudioCore::StartTransition(std::string_view snapshot, float seconds) {
  std::lock_guard lock(mutex_);
  int i = mixer_.FindSnapshot(snapshot);
  if (i < 0) return false;
  mixer_.StartTransition(i, seconds);
  gainsStale_ = true;
  return true;
}

float AudioCore::GroupGain(int group) const {
  std::lock_guard lock(mutex_);
  return mixer_.GroupGain(group);
}

}  // namespace engine::audio_detail
