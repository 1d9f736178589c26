#include "engine/audio/AudioCore.hpp"

#include <algorithm>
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

void AudioCore::Render(float* out, int frames) {
  std::lock_guard lock(mutex_);
  std::fill(out, out + static_cast<size_t>(frames) * kAudioOutputChannels, 0.0f);
  int done = 0;
  while (done < frames) {
    int n = std::min(kBlockFrames, frames - done);
    mixer_.ComputeGains(groupGains_);
    for (Voice& v : voices_) RenderVoice(v, out + static_cast<size_t>(done) * kAudioOutputChannels, n);
    mixer_.Advance(static_cast<double>(n) / kAudioSampleRate);
    mixedFrames_ += static_cast<std::uint64_t>(n);
    done += n;
  }
  for (size_t i = 0; i < static_cast<size_t>(frames) * kAudioOutputChannels; ++i)
    out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioCore::RenderVoice(Voice& v, float* out, int n) {
  if (v.state == VoiceState::Finished || v.state == VoiceState::Paused) return;
  const AudioClip& clip = *v.clip;
  const long frames = clip.frames();
  if (frames == 0) {
    v.state = VoiceState::Finished;
    return;
  }
  int i = 0;
  if (v.delay > 0) {
    std::int64_t skip = std::min<std::int64_t>(v.delay, n);
    v.delay -= skip;
    i = static_cast<int>(skip);
    if (i >= n) return;
  }
  const VoiceSettings& s = v.settings;
  const float target =
      s.mute ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f) * v.volumeScale * groupGains_[static_cast<size_t>(s.group)];
  if (v.fresh) {
    v.gain = target;
    v.fresh = false;
  }
  const int count = n - i;
  const float g0 = v.gain;
  const float gStep = (target - g0) / static_cast<float>(count);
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
  const double pitch =
      std::clamp(static_cast<double>(s.pitch), -static_cast<double>(kMaxPitch), static_cast<double>(kMaxPitch));
  const int ch = clip.channels;
  const float* data = clip.samples.data();
  double pos = v.position;
  float applied = g0;
  bool broke = false;
  for (int k = 0; k < count; ++k, ++i) {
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
    long i0 = static_cast<long>(pos);  // pos stays within [0, frames)
    float f = static_cast<float>(pos - static_cast<double>(i0));
    long i1 = i0 + 1;
    if (i1 >= frames && s.loop) i1 = 0;
    float l = data[i0 * ch], r = data[i0 * ch + ch - 1];
    if (f != 0.0f) {
      float l1 = 0, r1 = 0;
      if (i1 < frames) {
        l1 = data[i1 * ch];
        r1 = data[i1 * ch + ch - 1];
      }
      l += (l1 - l) * f;
      r += (r1 - r) * f;
    }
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
    applied = g0 + gStep * static_cast<float>(k + 1);
    float g = v.fade == kFadeFrames ? applied : applied * static_cast<float>(v.fade) * kFadeStep;
    out[2 * i] += l * g;
    out[2 * i + 1] += r * g;

    pos += pitch;
    if (pos >= static_cast<double>(frames)) {
      if (!s.loop) {
        v.state = VoiceState::Finished;
        broke = true;
        break;
      }
      pos = std::fmod(pos, static_cast<double>(frames));
    } else if (pos < 0.0) {
      if (!s.loop) {
        v.state = VoiceState::Finished;
        broke = true;
        break;
      }
      pos = std::fmod(pos, static_cast<double>(frames)) + static_cast<double>(frames);
      if (pos >= static_cast<double>(frames)) pos = 0.0;
    }
  }
  v.position = pos;
  v.gain = broke ? applied : target;  // exact once a whole block has ramped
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
  return true;
}

float AudioCore::GroupGain(int group) const {
  std::lock_guard lock(mutex_);
  return mixer_.GroupGain(group);
}

}  // namespace engine::audio_detail
