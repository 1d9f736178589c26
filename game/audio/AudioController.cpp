/*
 * Keeps the player's two volume switches and runs the music playlist, staying alive from scene to
 * scene. Awake settles which instance survives, Start carries the stored volumes to the audio
 * system, and SetVolume later writes a change to both the mixer and the preferences. The playlist
 * is a coroutine that PlayBackgroungMusic starts at most once.
 */
#include "game/audio/AudioController.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Preferences.hpp"
#include "game/audio/SoundsAudibility.hpp"

namespace game {

void AudioController::Awake() {
  if (AudioController* other = instance_.get(); other && other != this) {
    world().Destroy(&gameObject());
    return;
  }
  instance_ = this;
  world().DontDestroyOnLoad(&gameObject());
}

void AudioController::Start() {
  // A copy turned away in Awake is not instance_, so it leaves the mixer alone should Start still
  // reach it.
  if (instance_.get() != this) return;
  effectsVolume = engine::Preferences::GetFloat(kEffectsVolume, kOn);
  musicVolume = engine::Preferences::GetFloat(kMusicVolume, kOn);
  if (auto* audio = world().GetSubsystem<engine::AudioSystem>()) {
    audio->SetFloat(kEffectsVolume, effectsVolume);
    audio->SetFloat(kMusicVolume, musicVolume);
  }
}

void AudioController::OnDestroy() {
  // Without this test, a copy being destroyed would clear the reference to the surviving
  // controller.
  if (instance_.get() == this) instance_.Reset();
}

void AudioController::ToggleMasterAudio() {
  // Anything but exactly kOn switches to kOn, so a stored -20 goes to 0 first and to -80 on the
  // next press.
  effectsVolume = effectsVolume == kOn ? kOff : kOn;
  SetVolume(kEffectsVolume, effectsVolume);
}

void AudioController::ToggleMusicAudio() {
  musicVolume = musicVolume == kOn ? kOff : kOn;
  SetVolume(kMusicVolume, musicVolume);
}

void AudioController::SetVolume(const char* channelName, float value) {
  if (auto* audio = world().GetSubsystem<engine::AudioSystem>()) audio->SetFloat(channelName, value);
  engine::Preferences::SetFloat(channelName, value);
  engine::Preferences::Save();
}

void AudioController::SetInGameSoundsActive(bool active) {
  const float v = active ? kOn : kOff;
  SetVolume(kInGameObstaclesVolume, v);
  SetVolume(kRopeVolume, v);
}

// The game:: is needed: the member hides the free function of the same name, and an unqualified
// call would recurse without end.
void AudioController::SetSoundsAudibility(bool audibility) { game::SetSoundsAudibility(audibility); }

void AudioController::PlayBackgroungMusic() {
  if (musicStarted_) return;
  // Checked before musicStarted_ is set, so a call that fails here can be repeated once clips and
  // source are in place.
  if (musicClips.empty() || !backgroundMusic) {
    engine::Log::Warning("The music cannot start: the audio controller has no music clips or no music source");
    return;
  }
  musicStarted_ = true;
  StartCoroutine(MusicSequence());
}

engine::Routine AudioController::MusicSequence() {
  for (;;) {
    engine::AudioSource* music = backgroundMusic.get();
    if (!music) co_return;
    const auto count = static_cast<int>(musicClips.size());
    // Brings any index into range, negative ones too, since % keeps the sign: with 3 clips, -1
    // becomes (-1 + 3) % 3 = 2 and 7 becomes 1. The count must not be 0, which PlayBackgroungMusic
    // checks before starting.
    currentMusicClipIndex = ((currentMusicClipIndex % count) + count) % count;
    music->clip = musicClips[static_cast<std::size_t>(currentMusicClipIndex)];
    music->Play();
    // The test starts a frame later: a clip that cannot play (a disabled source, a world
    // without sound) then moves on once a frame instead of spinning within this one.
    co_await engine::NextFrame();
    co_await engine::WaitWhile([this] {
      // Looked up again on each test because the source can go away during the wait; the wait then
      // ends and the null check at the top of the loop stops the playlist.
      engine::AudioSource* playing = backgroundMusic.get();
      return playing && playing->isPlaying();
    });
    currentMusicClipIndex = (currentMusicClipIndex + 1) % count;
  }
}

// Changes the source's own volume and not the kMusicVolume parameter, so the player's stored music
// switch is untouched.
void AudioController::TransitionToGameSnapshoot() {
  if (engine::AudioSource* music = backgroundMusic.get()) music->volume = 0.5f;
}

void AudioController::TransitionToMenuSnapshoot() {
  if (engine::AudioSource* music = backgroundMusic.get()) music->volume = 1.0f;
}

void AudioController::PlayButtonSound() {
  if (engine::AudioSource* click = buttonSound.get()) click->Play();
}

}  // namespace game
