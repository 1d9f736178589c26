// The sound desk: the player's two switches across starts, the level's own channels, the
// music playlist and the one controller of a run.
#include <string>
#include <vector>

#include "engine/platform/Preferences.hpp"
#include "game/audio/AudioController.hpp"
#include "tests/gameaudio/GameAudioFixture.hpp"

namespace {

using game::AudioController;

// Runs an AudioController in a test world and reads the outcome from the mixer, the stored
// preferences and the audio sources. Start() builds a new world with a controller and its two
// sources, then steps one frame; Restart() reloads the preferences from disk. Calling Restart()
// and then Start() therefore plays the part of quitting and launching again. On the faders, 0 is
// full volume and -80 is off.
class SoundDesk : public gameaudio_test::GameAudioTest {
 protected:
  // A start of the game: a fresh world whose first scene holds the controller.
  AudioController* Start() {
    // The previous world goes away here with its controller, so a pointer from an earlier Start()
    // must be replaced by the new return value.
    NewWorld();
    auto* controller = world_->CreateObject("AudioController")->AddComponent<AudioController>();
    controller->backgroundMusic = Source("Music", &controller->transform(), "", "Music");
    gameaudio_test::AddClip("test/click", 0.05f);
    controller->buttonSound = Source("ButtonClick", &controller->transform(), "test/click", "UI");
    world_->StepFrames(1);  // before the first frame it reads the switches back
    return controller;
  }
  // What the next start finds: the preferences file as written, not what is in memory.
  static void Restart() { engine::Preferences::Reload(); }
};

TEST_F(SoundDesk, AFirstStartWithEmptyPreferencesPlaysAtFullVolume) {
  NewWorld();
  audio_->SetFloat(AudioController::kEffectsVolume, -30);  // anything but what the controller sets
  audio_->SetFloat(AudioController::kMusicVolume, -30);
  auto* controller = world_->CreateObject("AudioController")->AddComponent<AudioController>();
  world_->StepFrames(1);
  // Mixer() answers 999 for a parameter the mixer does not know, so a missing fader fails here
  // too.
  EXPECT_EQ(Mixer(AudioController::kEffectsVolume), 0.0f);
  EXPECT_EQ(Mixer(AudioController::kMusicVolume), 0.0f);
  EXPECT_FALSE(controller->IsMasterMuted());
  EXPECT_FALSE(controller->IsMusicMuted());
}

TEST_F(SoundDesk, SoundSwitchedOffIsStoredAndTheNextStartReadsItBack) {
  AudioController* controller = Start();
  controller->ToggleMasterAudio();
  EXPECT_EQ(Mixer(AudioController::kEffectsVolume), -80.0f);

  Restart();
  // The value comes from the file, because Restart() has just reloaded it. The default 1 is
  // neither 0 nor -80, so an unwritten key cannot pass as either state.
  EXPECT_EQ(engine::Preferences::GetFloat(AudioController::kEffectsVolume, 1), -80.0f) << "written at once";
  controller = Start();
  EXPECT_TRUE(controller->IsMasterMuted());
  EXPECT_FALSE(controller->IsMusicMuted());
  EXPECT_EQ(Mixer(AudioController::kEffectsVolume), -80.0f);
  EXPECT_EQ(Mixer(AudioController::kMusicVolume), 0.0f);

  controller->ToggleMasterAudio();
  Restart();
  EXPECT_FALSE(Start()->IsMasterMuted()) << "switched on again, and kept";
}

TEST_F(SoundDesk, AStoredMusicValueInBetweenIsAppliedAsItIsAndTheNextToggleSetsFull) {
  // -35 lies between the switch's two values. It has to be saved before Restart(), which keeps
  // only what the file holds.
  engine::Preferences::SetFloat(AudioController::kMusicVolume, -35);
  engine::Preferences::Save();
  Restart();
  AudioController* controller = Start();
  EXPECT_EQ(Mixer(AudioController::kMusicVolume), -35.0f);
  EXPECT_FALSE(controller->IsMusicMuted());

  // -35 counts as not muted, yet this toggle goes up to 0 and only the one after it mutes.
  // Flipping on IsMusicMuted() alone would mute at once.
  controller->ToggleMusicAudio();
  EXPECT_EQ(controller->musicVolume, 0.0f);
  EXPECT_EQ(Mixer(AudioController::kMusicVolume), 0.0f);
  controller->ToggleMusicAudio();
  EXPECT_TRUE(controller->IsMusicMuted());
}

TEST_F(SoundDesk, TheLevelsChannelsGoTogetherAndAreStored) {
  AudioController* controller = Start();
  // Off, on, off crosses the switch in both directions, and each pass checks both the fader and
  // its stored value.
  for (bool active : {false, true, false}) {
    SCOPED_TRACE(active);
    controller->SetInGameSoundsActive(active);
    const float expected = active ? 0.0f : -80.0f;
    for (const char* channel : {AudioController::kInGameObstaclesVolume, AudioController::kRopeVolume}) {
      EXPECT_EQ(Mixer(channel), expected) << channel;
      EXPECT_EQ(engine::Preferences::GetFloat(channel, 1), expected) << channel;
    }
    EXPECT_EQ(Mixer(AudioController::kEffectsVolume), 0.0f) << "the player's switch is another fader";
  }
}

TEST_F(SoundDesk, AnAdvertMutesTheWholeMixWithoutTouchingTheSwitches) {
  AudioController* controller = Start();
  controller->SetSoundsAudibility(false);
  EXPECT_EQ(Mixer("volume"), -80.0f);
  EXPECT_FALSE(controller->IsMasterMuted());
  controller->SetSoundsAudibility(true);
  EXPECT_EQ(Mixer("volume"), 0.0f);
  EXPECT_FALSE(engine::Preferences::HasKey("volume")) << "the advert's mute is not remembered";
}

TEST_F(SoundDesk, ThePlaylistPlaysItsClipsInTurnAndStartsOnce) {
  // The lengths differ on purpose: at 10 ms a frame they last about 5, 8 and 3 frames, so a
  // playlist that changed clips at a fixed interval would not fit all three.
  gameaudio_test::AddClip("test/music_0", 0.05f);
  gameaudio_test::AddClip("test/music_1", 0.08f);
  gameaudio_test::AddClip("test/music_2", 0.03f);
  AudioController* controller = Start();
  controller->musicClips = {engine::SoundRef("test/music_0"), engine::SoundRef("test/music_1"),
                            engine::SoundRef("test/music_2")};
  controller->PlayBackgroungMusic();
  controller->PlayBackgroungMusic();  // the menu opened again: still one playlist

  std::vector<std::string> played;
  engine::AudioSource* music = controller->backgroundMusic.get();
  // The fifth clip is due after about 5 + 8 + 3 + 5 = 21 frames plus the changeovers. The limit of
  // 200 only ends the loop if the music stalls.
  for (int frame = 0; frame < 200 && played.size() < 5; ++frame) {
    // A name is noted only when it differs from the last one, so a clip heard over several frames
    // counts once.
    if (music->isPlaying() && (played.empty() || played.back() != music->clip.name()))
      played.push_back(music->clip.name());
    // Sound time advances only as the test pulls samples; without this call the first clip would
    // never end.
    audio_->Mix(engine::kAudioSampleRate / 100);  // 10 ms of sound a frame
    world_->StepFrames(1);
  }
  const std::vector<std::string> expected{"test/music_0", "test/music_1", "test/music_2", "test/music_0",
                                          "test/music_1"};
  EXPECT_EQ(played, expected);
}

TEST_F(SoundDesk, ThePlaylistStartsAtTheClipItsSettingsName) {
  gameaudio_test::AddClip("test/music_0", 0.05f);
  gameaudio_test::AddClip("test/music_1", 0.05f);
  AudioController* controller = Start();
  controller->musicClips = {engine::SoundRef("test/music_0"), engine::SoundRef("test/music_1")};
  // Set before the playlist starts, which reads it at once: the checks below pass without a frame
  // being stepped.
  controller->currentMusicClipIndex = 1;
  controller->PlayBackgroungMusic();
  EXPECT_EQ(controller->backgroundMusic->clip.name(), "test/music_1");
  EXPECT_TRUE(controller->backgroundMusic->isPlaying());
}

TEST_F(SoundDesk, MusicThatCannotSoundMovesOnOnceAFrameInsteadOfHanging) {
  AudioController* controller = Start();
  controller->musicClips = {engine::SoundRef("test/no_such_clip"), engine::SoundRef("test/no_such_clip_either")};
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);  // the missing clips are logged
  controller->PlayBackgroungMusic();                      // returns: a silent clip does not spin within the frame
  // The count must be odd. With two clips, an even number of steps would end on 0 again and look
  // the same as no movement.
  world_->StepFrames(3);
  EXPECT_EQ(controller->currentMusicClipIndex, 1) << "one step a frame: 0, 1, 0, 1";
}

TEST_F(SoundDesk, ASecondControllerDestroysItselfAndTheFirstStays) {
  AudioController* first = Start();
  engine::GameObject* copy = world_->CreateObject("AudioController (copy)");
  auto* second = copy->AddComponent<AudioController>();
  // Taken while the copy still exists. The Ref turns false once the object is destroyed, which a
  // raw pointer could not show.
  engine::Ref<engine::GameObject> copyRef = copy;
  world_->StepFrames(1);
  EXPECT_EQ(AudioController::instance(), first);
  EXPECT_FALSE(copyRef) << "the copy is gone";
  (void)second;

  first->PlayButtonSound();
  EXPECT_TRUE(first->buttonSound->isPlaying());
}

}  // namespace
