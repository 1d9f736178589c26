// Playback read back from the mix: positions under pitch, loops, delays, pause and
// stop, one-shots, volume and the low-pass filter.
#include "AudioTestSupport.hpp"

namespace {

using namespace audio_test;

class Playback : public AudioFixture {};

// The value Ramp gives at a clip position; 1024 has to match Ramp's default scale. Fractions work
// as well, because interpolating along a straight line is exact: position 0.5 is 0.5 / 1024.
float RampAt(double position) { return static_cast<float>(position / 1024.0); }
// The same for the one-second ramp. Its larger scale keeps the last value at about 0.73, where
// 1024 would give nearly 47.
float LongRampAt(double position) { return static_cast<float>(position / kLongRampScale); }

struct PitchCase {
  float pitch;
  double start;  // clip frame of the first mixed frame
  double step;   // clip frames per mixed frame
};

class PitchPositions : public AudioFixture, public ::testing::WithParamInterface<PitchCase> {};

// With 200 mixed frames no case reaches an end of the clip: pitch 3 stops at frame 597 and pitch
// -2 at 601. The backwards cases begin at 999, a loud sample, so they also show that Play starts
// at full gain without a fade in.
TEST_P(PitchPositions, FollowTheClipAtThePitchRate) {
  const PitchCase c = GetParam();
  auto* s = Source("test/ramp");  // 1000 frames
  s->pitch = c.pitch;
  s->Play();
  auto mix = audio_->Mix(200);
  for (int k = 0; k < 200; ++k) {
    double pos = c.start + c.step * k;
    ASSERT_NEAR(mix[2 * k], RampAt(pos), 1e-6f) << "frame " << k;
    ASSERT_EQ(mix[2 * k], mix[2 * k + 1]) << "a mono clip is heard the same on both sides";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PitchPositions,
                         ::testing::Values(PitchCase{1.0f, 0, 1}, PitchCase{2.0f, 0, 2},
                                           PitchCase{0.5f, 0, 0.5},  // in between: interpolated
                                           PitchCase{3.0f, 0, 3}, PitchCase{-1.0f, 999, -1},  // backwards from the end
                                           PitchCase{-2.0f, 999, -2}));

TEST_F(Playback, TimeAdvancesWithThePitch) {
  auto* s = Source("test/long_ramp");
  s->pitch = 2.0f;
  s->Play();
  audio_->Mix(kRate / 10);
  // 4800 mixed frames at pitch 2 move 9600 clip frames, which is 0.2 s.
  EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
  s->pitch = -1.0f;
  // Hands the new pitch to the voice that is already playing. The 2400 frames that follow then go
  // back 0.05 s.
  Frame();
  audio_->Mix(kRate / 20);
  EXPECT_NEAR(s->time(), 0.15f, 1e-4f);
}

// Mixing alone ends the source: isPlaying is false and the time is back at 0 before the world
// takes a step.
TEST_F(Playback, AClipWithoutLoopEndsAndGoesSilent) {
  auto* s = Source("test/ramp");
  s->Play();
  auto mix = MixLeft(1200);
  EXPECT_NEAR(mix[999], RampAt(999), 1e-6f);
  for (int k = 1000; k < 1200; ++k) ASSERT_EQ(mix[k], 0.0f) << k;
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
  Frame();
  EXPECT_EQ(audio_->LiveVoices(), 0);
}

// Played from time 0 with a negative pitch, the source begins at frame 999, so clip frame 0 is the
// last one heard.
TEST_F(Playback, BackwardsWithoutLoopEndsAtTheStart) {
  auto* s = Source("test/ramp");
  s->pitch = -1.0f;
  s->Play();
  auto mix = MixLeft(1100);
  EXPECT_NEAR(mix[999], RampAt(0), 1e-6f);
  for (int k = 1000; k < 1100; ++k) ASSERT_EQ(mix[k], 0.0f) << k;
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(Playback, LoopsWrapBothWays) {
  auto* forward = Source("test/ramp");
  forward->loop = true;
  forward->Play();
  auto mix = MixLeft(2500);
  // The frames on either side of each wrap, where a repeated or skipped sample would show: 999 is
  // the last of the first pass and 1000 reads frame 0 again.
  for (int k : {0, 999, 1000, 1001, 1999, 2000, 2499}) EXPECT_NEAR(mix[k], RampAt(k % 1000), 1e-6f) << k;
  EXPECT_TRUE(forward->isPlaying());
  forward->Stop();
  // Mixes the stop fade away, or the first voice would be added to the second one's samples.
  audio_->Mix(512);

  auto* backward = Source("test/ramp");
  backward->loop = true;
  backward->pitch = -2.0f;
  backward->Play();
  mix = MixLeft(1000);
  // 999, 997, ..., 1, then wraps: 1 - 2 = -1 → 999.
  EXPECT_NEAR(mix[499], RampAt(1), 1e-6f);
  EXPECT_NEAR(mix[500], RampAt(999), 1e-6f);
  EXPECT_NEAR(mix[501], RampAt(997), 1e-6f);
}

TEST_F(Playback, PlayDelayedStartsLater) {
  auto* s = Source("test/ramp");
  s->PlayDelayed(0.01f);  // 480 frames
  // A source counts as playing while it still waits for its delay.
  EXPECT_TRUE(s->isPlaying());
  auto mix = MixLeft(600);
  for (int k = 0; k < 480; ++k) ASSERT_EQ(mix[k], 0.0f) << k;
  EXPECT_NEAR(mix[480], RampAt(0), 1e-6f);
  // 599 - 480 = 119 frames into the clip.
  EXPECT_NEAR(mix[599], RampAt(119), 1e-6f);
}

TEST_F(Playback, TimeSetBeforePlayChoosesTheStartAndSeeksWhilePlaying) {
  auto* s = Source("test/long_ramp");
  s->SetTime(0.5f);
  EXPECT_FLOAT_EQ(s->time(), 0.5f);
  s->Play();
  auto mix = MixLeft(10);
  EXPECT_NEAR(mix[0], LongRampAt(kRate / 2), 1e-6f);
  // A seek on a playing source takes effect in the next mix, with no Frame() in between.
  s->SetTime(0.25f);
  mix = MixLeft(10);
  EXPECT_NEAR(mix[0], LongRampAt(kRate / 4), 1e-6f);
  s->SetTime(5.0f);  // beyond the clip: clamped to its end
  EXPECT_LE(s->time(), 1.0f);
}

TEST_F(Playback, PauseHoldsThePositionAndPlayOrUnPauseResume) {
  auto* s = Source("test/long_ramp");
  s->Play();
  audio_->Mix(1000);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  auto mix = MixLeft(1000);
  // Fades out within 5 ms, then silence.
  for (int k = engine::audio_detail::AudioCore::kFadeFrames; k < 1000; ++k) ASSERT_EQ(mix[k], 0.0f) << k;
  // Read after the fade has been mixed, so the comparison below does not depend on whether the
  // fade itself moves the position.
  float held = s->time();
  audio_->Mix(1000);
  EXPECT_FLOAT_EQ(s->time(), held);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  audio_->Mix(1000);
  EXPECT_NEAR(s->time(), held + 1000.0f / kRate, 1e-5f);
  // Play on a paused source resumes rather than starting over.
  s->Pause();
  audio_->Mix(500);
  held = s->time();
  s->Play();
  EXPECT_NEAR(s->time(), held, 1e-6f);
  // Without this a held time of 0 would pass the check above even if Play had started over. About
  // 2000 frames have played by now, which is 0.042 s.
  EXPECT_GT(held, 0.03f);
}

// Unlike Play on a paused source, Play on a playing one goes back to the start, and the time reads
// 0 before anything more is mixed.
TEST_F(Playback, PlayWhilePlayingStartsOverAndStopRewinds) {
  auto* s = Source("test/long_ramp");
  s->Play();
  audio_->Mix(2000);
  s->Play();
  EXPECT_EQ(s->time(), 0.0f);
  audio_->Mix(2000);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
  auto mix = MixLeft(1000);
  for (int k = engine::audio_detail::AudioCore::kFadeFrames; k < 1000; ++k) ASSERT_EQ(mix[k], 0.0f) << k;
  Frame();
  EXPECT_EQ(audio_->LiveVoices(), 0);
}

TEST_F(Playback, OneShotsPlayOverTheClipAndStopWithIt) {
  AddClip("test/quarter", std::vector<float>(static_cast<size_t>(kRate), 0.25f));
  auto* s = Source("test/dc");  // 0.5
  s->loop = true;
  s->Play();
  s->PlayOneShot(engine::SoundRef("test/quarter"), 0.5f);
  // The one-shot's own volume scales its clip, 0.25 × 0.5 = 0.125, and the result is added to the
  // looping 0.5.
  EXPECT_NEAR(MixLeft(100).back(), 0.5f + 0.125f, 1e-6f);
  EXPECT_EQ(audio_->LiveVoices(), 2);
  // Both clips would still be sounding after these 1000 frames, one looping and one lasting a
  // second, so only Stop can bring the count to 0.
  s->Stop();
  audio_->Mix(1000);
  Frame();
  EXPECT_EQ(audio_->LiveVoices(), 0);
}

TEST_F(Playback, VolumeMuteAndSettingsChangedByCode) {
  auto* s = Source("test/dc");
  s->volume = 0.5f;
  s->Play();
  // The volume set before Play holds from the start; ten frames would be too few for a ramp.
  EXPECT_NEAR(MixLeft(10).back(), 0.25f, 1e-6f);
  s->volume = 1.0f;
  EXPECT_NEAR(MixLeft(10).back(), 0.25f, 1e-6f);  // not pushed yet
  Frame();
  EXPECT_NEAR(MixLeft(512).back(), 0.5f, 1e-6f);  // after one ramp
  s->mute = true;
  Frame();
  audio_->Mix(512);
  // Mute brings the output to exactly zero but leaves the voice playing, so unmuting needs no new
  // Play.
  EXPECT_EQ(MixLeft(10).back(), 0.0f);
  EXPECT_TRUE(s->isPlaying());
  s->volume = 7.0f;  // out of range: clamped to full
  s->mute = false;
  Frame();
  EXPECT_NEAR(MixLeft(512).back(), 0.5f, 1e-6f);
}

TEST_F(Playback, ChangingTheClipStopsTheOldOne) {
  auto* s = Source("test/long_ramp");
  s->Play();
  audio_->Mix(100);
  s->clip = engine::SoundRef("test/dc");
  // The step notices the changed clip and stops the old voice. The new clip does not start until
  // Play is called.
  Frame();
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  // 600 frames outlast the old clip's stop fade, so the last sample holds only the new clip.
  EXPECT_NEAR(MixLeft(600).back(), 0.5f, 1e-6f);
}

// A tone, the filter's cutoff and the range in which the ratio of output to input level has to
// fall.
struct FilterCase {
  float toneHz;
  float cutoffHz;
  float minRatio, maxRatio;  // output RMS / input RMS
};

class LowPass : public AudioFixture, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(LowPass, ShapesTones) {
  const FilterCase c = GetParam();
  AddClip("test/tone", Sine(c.toneHz, kRate / 4));
  auto* s = Source("test/tone");
  s->lowPassEnabled = true;
  s->lowPassCutoff = c.cutoffHz;
  s->Play();
  auto mix = MixLeft(kRate / 4);
  // Leaves out the first 2000 frames of both signals, so the filter's settling does not count and
  // the same stretch is compared.
  float ratio = Rms(mix, 2000) / Rms(Sine(c.toneHz, kRate / 4), 2000);
  EXPECT_GE(ratio, c.minRatio) << c.toneHz << " Hz through " << c.cutoffHz;
  EXPECT_LE(ratio, c.maxRatio) << c.toneHz << " Hz through " << c.cutoffHz;
}

// The filter falls by 12 dB per octave: 4000 Hz is two octaves above 1000 Hz, and -24 dB is a
// ratio of about 0.063, under the 0.08 limit. At the cutoff, -3 dB is about 0.71.
INSTANTIATE_TEST_SUITE_P(Cases, LowPass,
                         ::testing::Values(FilterCase{10000, 500, 0.0f, 0.01f},    // far above: gone
                                           FilterCase{4000, 1000, 0.0f, 0.08f},    // two octaves: -24 dB
                                           FilterCase{500, 500, 0.65f, 0.75f},     // at the cutoff: -3 dB
                                           FilterCase{100, 2000, 0.98f, 1.01f}));  // well below: kept

TEST_F(Playback, LowPassSwitchesOnAndOffWhilePlaying) {
  AddClip("test/high", Sine(12000, kRate));
  auto* s = Source("test/high");
  s->lowPassCutoff = 300;
  s->Play();
  float open = Rms(MixLeft(4800));
  s->lowPassEnabled = true;
  Frame();
  // Skips 500 frames, so the unfiltered sound from before the switch does not raise the level.
  float filtered = Rms(MixLeft(4800), 500);
  s->lowPassEnabled = false;
  Frame();
  float reopened = Rms(MixLeft(4800));
  // A sine of amplitude 0.5 has an RMS of about 0.354. This check keeps the two relative ones
  // below from being measured against silence.
  EXPECT_GT(open, 0.3f);
  EXPECT_LT(filtered, open * 0.01f);
  EXPECT_NEAR(reopened, open, open * 0.02f);
}

}  // namespace
