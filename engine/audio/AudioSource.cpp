/*
 * Turns one component's settings and play calls into voices in the shared AudioCore, which does
 * the actual mixing. Play and PlayOneShot go through Link to reach the core, load the clip,
 * snapshot the settings and start a voice under this component's InstanceId; Stop and Pause then
 * act on that id, so they cover one-shots too. The main clip's voice is also remembered in voice_,
 * with 0 meaning none. AudioSystem::Render calls SyncToVoices each frame to pass on later setting
 * changes.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Log.hpp"

namespace engine {

using audio_detail::AudioCore;
using audio_detail::VoiceSettings;
using audio_detail::VoiceState;

AudioSource::~AudioSource() { Unlink(); }

// Registers with the core on first success. linked_ stays true from then on, so after Unlink or
// the system's destructor has cleared core_, this returns null instead of looking for a system
// again.
std::shared_ptr<AudioCore> AudioSource::Link() {
  if (auto core = core_.lock()) return core;
  if (linked_) return nullptr;  // the audio system is gone
  auto* system = gameObject().world().GetSubsystem<AudioSystem>();
  if (!system) return nullptr;
  std::shared_ptr<AudioCore> core = system->core();
  core_ = core;
  linked_ = true;
  core->sources.push_back(this);
  return core;
}

// Runs from both OnDestroy and the destructor; the second run finds core_ empty and just clears
// fields again. Leaving core->sources matters because AudioSystem::Render walks those raw
// pointers.
void AudioSource::Unlink() {
  if (auto core = core_.lock()) {
    core->StopOwner(InstanceId());
    std::erase(core->sources, this);
  }
  core_.reset();
  voice_ = 0;
  hasVoices_ = false;
}

// Builds the values sent to the core, leaving the public fields as they are: a volume of 1.7 goes
// out as 1, a NaN volume as 0 and a NaN pitch as 1.
VoiceSettings AudioSource::Settings() {
  VoiceSettings s;
  s.volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  s.pitch = std::isfinite(pitch) ? std::clamp(pitch, -3.0f, 3.0f) : 1.0f;
  s.loop = loop;
  s.mute = mute;
  s.lowPass = lowPassEnabled;
  s.cutoff = std::isfinite(lowPassCutoff) ? lowPassCutoff : 5000.0f;
  // The group is looked up again when `output` changes, not each frame, so an unknown name warns
  // once per change. Without a core groupResolved_ stays false and the next call retries.
  if (!groupResolved_ || output != groupName_) {
    groupName_ = output;
    group_ = 0;
    groupResolved_ = false;
    if (output.empty()) {
      groupResolved_ = true;
    } else if (auto core = core_.lock()) {
      groupResolved_ = true;
      int g = core->FindGroup(output);
      if (g >= 0)
        group_ = g;
      else
        Log::Warning("AudioSource on '" + gameObject().name() + "': the mixer has no group '" + output +
                     "'; it plays through Master");
    }
  }
  s.group = group_;
  return s;
}

void AudioSource::Awake() {
  Link();
  if (clip) Audio::LoadClip(clip);  // decode now rather than on the first Play
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

// Stop clears voice_, so enabling the source again cannot resume the old voice; with playOnAwake
// it starts afresh.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Unlink(); }

void AudioSource::StartMain(double delaySeconds) {
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource on '" + gameObject().name() + "' cannot play while it or its object is disabled");
    return;
  }
  auto core = Link();
  if (!core) return;
  auto c = Audio::LoadClip(clip);
  if (!c) {
    if (!clip) Log::Warning("AudioSource on '" + gameObject().name() + "' has no clip to play");
    return;
  }
  if (voice_) {
    auto info = core->Query(voice_);
    bool paused = info.exists && (info.state == VoiceState::Paused || info.state == VoiceState::Pausing);
    // Resuming needs the same clip and no delay. PauseOwner works on the whole source, so paused
    // one-shots resume along with the main clip.
    if (paused && delaySeconds <= 0 && voiceClip_ == clip.name()) {
      core->PauseOwner(InstanceId(), false);
      return;
    }
    core->StopVoice(voice_);  // a playing source starts over
    voice_ = 0;
  }
  VoiceSettings s = Settings();
  double start = 0;
  // Positions are in clip frames. A time set beforehand wins over the rule for negative pitch,
  // which starts at the last frame (999 in a clip of 1000). The time is then used up, so the next
  // start ignores it.
  if (pendingTime_ >= 0)
    start = static_cast<double>(pendingTime_) * kAudioSampleRate;
  else if (s.pitch < 0)
    start = static_cast<double>(c->frames() - 1);
  pendingTime_ = -1;
  auto delay = static_cast<std::int64_t>(std::llround(std::max(0.0, delaySeconds) * kAudioSampleRate));
  voice_ = core->Start(InstanceId(), c, s, start, delay, 1.0f, false);
  // Start returns 0 when no voice could be had. The warning comes once per source, and PlayOneShot
  // shares the flag.
  if (!voice_) {
    if (!warnedFull_) Log::Warning("Too many sounds at once: '" + clip.name() + "' was dropped");
    warnedFull_ = true;
    return;
  }
  voiceClip_ = clip.name();
  hasVoices_ = true;
}

void AudioSource::Play() { StartMain(0); }

void AudioSource::PlayDelayed(float seconds) { StartMain(std::isfinite(seconds) ? seconds : 0.0); }

void AudioSource::PlayOneShot(const SoundRef& oneShotClip, float volumeScale) {
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource on '" + gameObject().name() + "' cannot play while it or its object is disabled");
    return;
  }
  auto core = Link();
  if (!core) return;
  auto c = Audio::LoadClip(oneShotClip);
  if (!c) return;
  VoiceSettings s = Settings();
  double start = s.pitch < 0 ? static_cast<double>(c->frames() - 1) : 0.0;
  float scale = std::isfinite(volumeScale) ? volumeScale : 1.0f;
  // The one-shot's id is not kept: isPlaying, time and SetTime don't see it, but hasVoices_ makes
  // SyncToVoices keep updating it.
  if (!core->Start(InstanceId(), c, s, start, 0, scale, true)) {
    if (!warnedFull_) Log::Warning("Too many sounds at once: '" + oneShotClip.name() + "' was dropped");
    warnedFull_ = true;
    return;
  }
  hasVoices_ = true;
}

void AudioSource::Stop() {
  pendingTime_ = -1;
  voice_ = 0;
  if (auto core = core_.lock()) core->StopOwner(InstanceId());
}

void AudioSource::Pause() {
  if (auto core = core_.lock()) core->PauseOwner(InstanceId(), true);
}

void AudioSource::UnPause() {
  if (auto core = core_.lock()) core->PauseOwner(InstanceId(), false);
}

bool AudioSource::isPlaying() const {
  if (!voice_) return false;
  auto core = core_.lock();
  if (!core) return false;
  return core->Query(voice_).state == VoiceState::Playing;
}

float AudioSource::time() const {
  if (voice_)
    if (auto core = core_.lock()) {
      auto info = core->Query(voice_);
      // A voice that is fading out or finished no longer counts as a position, so the pending time
      // is reported instead.
      if (info.exists && info.state != VoiceState::Finished && info.state != VoiceState::Stopping)
        return static_cast<float>(info.position / kAudioSampleRate);
    }
  return pendingTime_ >= 0 ? pendingTime_ : 0.0f;
}

void AudioSource::SetTime(float seconds) {
  if (!std::isfinite(seconds)) return;
  // Beyond the end means the end: 5 s in a 2 s clip becomes 2, and without a clip everything
  // becomes 0.
  seconds = std::clamp(seconds, 0.0f, clipLength());
  if (voice_)
    if (auto core = core_.lock()) {
      auto info = core->Query(voice_);
      if (info.exists && info.state != VoiceState::Finished && info.state != VoiceState::Stopping) {
        core->Seek(voice_, static_cast<double>(seconds) * kAudioSampleRate);
        return;
      }
    }
  pendingTime_ = seconds;
}

float AudioSource::clipLength() const { return Audio::ClipLength(clip); }

void AudioSource::SyncToVoices(AudioCore& core) {
  if (!hasVoices_) return;
  if (voice_ && clip.name() != voiceClip_) {
    // A new clip stops the old one; the next Play starts the new clip.
    core.StopVoice(voice_);
    voice_ = 0;
  }
  // After Stop, voice_ is 0 but hasVoices_ stays set, so voices still fading get their settings
  // until Update returns false.
  hasVoices_ = core.Update(InstanceId(), Settings());
  if (!hasVoices_) voice_ = 0;
}

}  // namespace engine
