/*
 * Joins the mixer core, an output backend and the scene's AudioSources into one service. A device
 * backend calls the core's Render from its own thread, while Mix pulls sound on request and a
 * frame-paced silent backend has the core advanced by Render. Once a frame Render first sends
 * source settings to the voices, then collects finished voices, then moves silent time on.
 * AddAudio picks the layout and backend, and the core is shared with the sources, which hold it
 * weakly.
 */
#include "engine/audio/AudioSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioCore.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/FieldTraits.hpp"
#include "engine/core/Registry.hpp"
#include "engine/platform/Log.hpp"

namespace engine {

namespace {
// A frame-paced silent run never mixes more than this at once (a long stall).
constexpr int kMaxPullFrames = kAudioSampleRate;
}  // namespace

// Without a backend, NullAudioBackend(false) leaves all mixing to Mix. The callback holds a raw
// core pointer, so core_ must outlive the open backend; the destructor closes the backend first
// for that reason. A backend that fails to open is replaced by a silent one paced by frames.
AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend, AudioMixer mixer, World* world)
    : core_(std::make_shared<audio_detail::AudioCore>(std::move(mixer))),
      backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>(false)),
      world_(world) {
  audio_detail::AudioCore* core = core_.get();
  if (Status opened = backend_->Open([core](float* out, int frames) { core->Render(out, frames); }); !opened) {
    Log::Warning("Sound is off: " + opened.error());
    backend_ = std::make_unique<NullAudioBackend>(true);
    (void)backend_->Open(nullptr);  // a silent backend always opens
  }
  Log::Info("Sound output: " + backend_->Describe());
}

AudioSystem::~AudioSystem() {
  // The device thread must be done with the mixer before it goes.
  backend_->Close();
  // Sources may outlive the system. Clearing their link here makes their later calls do nothing,
  // and their linked_ flag stops them from registering again.
  for (AudioSource* s : core_->sources) {
    s->core_.reset();
    s->voice_ = 0;
    s->hasVoices_ = false;
  }
  core_->sources.clear();
}

bool AudioSystem::SetFloat(std::string_view parameter, float decibels) {
  if (core_->SetParameter(parameter, decibels)) return true;
  // SetParameter refuses both unknown names and NaN with the same false, so reading the parameter
  // back tells which message fits.
  float unused;
  if (!core_->GetParameter(parameter, unused))
    Log::Warning("The audio mixer has no parameter '" + std::string(parameter) + "'");
  else
    Log::Warning("The audio mixer parameter '" + std::string(parameter) + "' cannot be set to NaN");
  return false;
}

std::optional<float> AudioSystem::GetFloat(std::string_view parameter) const {
  float v;
  if (!core_->GetParameter(parameter, v)) return std::nullopt;
  return v;
}

bool AudioSystem::TransitionToSnapshot(std::string_view snapshot, float seconds) {
  // NaN or an infinite time becomes -1, which selects the snapshot's own transition time.
  if (core_->StartTransition(snapshot, std::isfinite(seconds) ? seconds : -1.0f)) return true;
  Log::Warning("The audio mixer has no snapshot '" + std::string(snapshot) + "'");
  return false;
}

bool AudioSystem::HasGroup(std::string_view group) const { return core_->FindGroup(group) >= 0; }

float AudioSystem::GroupGain(std::string_view group) const {
  int g = core_->FindGroup(group);
  return g < 0 ? 0.0f : core_->GroupGain(g);
}

std::vector<std::string> AudioSystem::GroupNames() const { return core_->GroupNames(); }

std::vector<float> AudioSystem::Mix(int frames) {
  if (!backend_->Pulled() || frames <= 0) return {};
  // One float per channel and frame: 256 stereo frames give 512 values.
  std::vector<float> out(static_cast<size_t>(frames) * kAudioOutputChannels);
  core_->Render(out.data(), frames);
  return out;
}

double AudioSystem::MixedSeconds() const { return core_->MixedSeconds(); }

int AudioSystem::LiveVoices() const { return core_->LiveVoices(); }

void AudioSystem::Render() {
  // SyncToVoices uses the core passed in and does not call Link, which would append to the list
  // being walked here.
  for (AudioSource* s : core_->sources) s->SyncToVoices(*core_);
  core_->CollectFinished();
  if (!backend_->FollowsFrames()) return;
  World* w = world_ ? world_ : World::TryCurrent();
  if (!w) return;
  // Uses unscaled time, so slowing or stopping the game's clock doesn't slow the sounds. Fractions
  // of a frame are carried over: a debt of 800.4 advances 800 and keeps 0.4.
  pullDebt_ += static_cast<double>(w->time().unscaledDeltaTime) * kAudioSampleRate;
  int frames = static_cast<int>(std::min<double>(std::floor(pullDebt_), kMaxPullFrames));
  if (frames <= 0) return;
  // Limits the backlog after a stall to one second: a 5 s frame advances 1 s now, keeps 1 s for
  // the next frame and drops the other 3.
  pullDebt_ = std::min(pullDebt_ - frames, static_cast<double>(kMaxPullFrames));
  // Nobody hears a frame-paced silent run: the voices move on without being mixed.
  core_->Advance(frames);
}

void RegisterAudioComponents() {
  // A level's sounds are decoded while it loads, not when the first copy that plays them appears.
  Resources::SetPreloader(ResourceKind::Sound, [](std::string_view name) { Audio::LoadClip(name); });
  // These names are the keys used in templates. Playback state such as voice_ and pendingTime_
  // isn't registered.
  Registry::Register<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("output", &AudioSource::output)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mute", &AudioSource::mute)
      .Field("lowPassEnabled", &AudioSource::lowPassEnabled)
      .Field("lowPassCutoff", &AudioSource::lowPassCutoff);
}

AudioSystem& AddAudio(World& world, bool headless) {
  // With a system already present, `headless` is ignored and its backend stays.
  if (auto* existing = world.GetSubsystem<AudioSystem>()) return *existing;
  AudioMixer mixer = AudioMixer::Default();
  const std::string name = "audio/mixer";
  std::string path = Resources::PathOf(ResourceKind::Text, name);
  if (path.empty()) {
    Log::Warning("No audio mixer layout (looked for " + Resources::Describe(ResourceKind::Text, name) +
                 "); using the built-in one with only a \"Master\" group");
  } else if (auto text = Resources::LoadText(name)) {
    try {
      // If Parse throws, the assignment doesn't happen and `mixer` still holds the default layout.
      mixer = AudioMixer::Parse(*text, path);
    } catch (const ContentError& e) {
      Log::Error(std::string(e.what()) + "; using the built-in mixer layout with only a \"Master\" group");
    }
  }
  std::unique_ptr<AudioBackend> backend;
  if (headless)
    backend = std::make_unique<NullAudioBackend>(true);
  else
    backend = std::make_unique<SdlAudioBackend>();
  // The world is passed along so that a silent run is paced by its clock, even if another world is
  // current.
  return world.AddSubsystem<AudioSystem>(std::move(backend), std::move(mixer), &world);
}

}  // namespace engine
