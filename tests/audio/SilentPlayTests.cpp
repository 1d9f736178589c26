// Sound that nobody hears (a frame-paced silent run) is played without being mixed. It must
// move on exactly as mixing would: two mixers get the same voices and the same changes, one
// mixes every block and the other only plays them silently; after each block their voices are
// in the same state at the same position to the last bit, and what both mix afterwards is the
// same sound, so fades and gains agree too.
#include <functional>

#include "AudioTestSupport.hpp"
#include "engine/audio/AudioCore.hpp"

namespace {

using namespace audio_test;
using engine::audio_detail::AudioCore;
using engine::audio_detail::VoiceInfo;
using engine::audio_detail::VoiceSettings;
using engine::audio_detail::VoiceState;

struct SilentCase {
  const char* name;
  int clipFrames;
  int channels;
  VoiceSettings settings;
  double startFrame;
  std::int64_t delay;
  // Called on both mixers before block `block`; `voice` is the voice's id.
  std::function<void(AudioCore&, std::uint64_t voice, int block)> change;
};

std::ostream& operator<<(std::ostream& os, const SilentCase& c) { return os << c.name; }

VoiceSettings Played(float pitch, bool loop, bool lowPass = false) {
  VoiceSettings s;
  s.pitch = pitch;
  s.loop = loop;
  s.lowPass = lowPass;
  s.cutoff = 900.0f;
  return s;
}

// Blocks of uneven sizes, the way a frame's worth of sound is pulled (800 at 60 frames a
// second, with the odd frame more or less).
constexpr int kBlocks[] = {800, 801, 799, 800, 1, 255, 256, 257, 800, 1600, 3, 800, 800, 2400, 800};

class SilentPlay : public ::testing::TestWithParam<SilentCase> {};

TEST_P(SilentPlay, MovesOnExactlyAsMixing) {
  const SilentCase& c = GetParam();
  std::vector<float> samples = Sine(440.0f, c.clipFrames * c.channels);
  auto clip = engine::Audio::MakeClip(std::string("silent/") + c.name, c.channels, std::move(samples));
  AudioCore mixed(FixtureMixer()), silent(FixtureMixer());
  std::uint64_t a = mixed.Start(1, clip, c.settings, c.startFrame, c.delay, 0.8f, false);
  std::uint64_t b = silent.Start(1, clip, c.settings, c.startFrame, c.delay, 0.8f, false);
  ASSERT_NE(a, 0u);
  ASSERT_EQ(a, b);
  std::vector<float> out;
  int block = 0;
  for (int frames : kBlocks) {
    if (c.change) {
      c.change(mixed, a, block);
      c.change(silent, b, block);
    }
    out.resize(static_cast<size_t>(frames) * 2);
    mixed.Render(out.data(), frames);
    silent.Advance(frames);
    const VoiceInfo m = mixed.Query(a), s = silent.Query(b);
    ASSERT_EQ(m.exists, s.exists) << "block " << block;
    ASSERT_EQ(m.state, s.state) << "block " << block;
    ASSERT_EQ(m.position, s.position) << "block " << block;
    ASSERT_EQ(mixed.LiveVoices(), silent.LiveVoices()) << "block " << block;
    ASSERT_EQ(mixed.MixedSeconds(), silent.MixedSeconds()) << "block " << block;
    ++block;
  }
  // The filter's memory is the one thing silence does not keep.
  if (c.settings.lowPass) return;
  std::vector<float> after(1000 * 2), afterSilent(1000 * 2);
  mixed.Render(after.data(), 1000);
  silent.Render(afterSilent.data(), 1000);
  EXPECT_EQ(after, afterSilent);
}

void Pitch(AudioCore& core, std::uint64_t owner, float pitch, bool loop) { core.Update(owner, Played(pitch, loop)); }

INSTANTIATE_TEST_SUITE_P(
    Cases, SilentPlay,
    ::testing::Values(SilentCase{"ends", 4000, 1, Played(1.0f, false), 0, 0, {}},
                      SilentCase{"ends_stereo_at_a_fraction_of_pitch", 3000, 2, Played(1.37f, false), 0, 0, {}},
                      SilentCase{"loops", 1000, 1, Played(1.0f, true), 0, 0, {}},
                      SilentCase{"loops_backwards", 997, 1, Played(-1.25f, true), 996, 0, {}},
                      SilentCase{"ends_backwards", 3000, 1, Played(-0.75f, false), 2999, 0, {}},
                      SilentCase{"waits_for_its_delay", 2000, 1, Played(1.0f, false), 0, 1700, {}},
                      SilentCase{"pitch_follows_the_rope", 5000, 1, Played(1.0f, true), 0, 0,
                                 [](AudioCore& core, std::uint64_t, int block) {
                                   Pitch(core, 1, 0.8f + 0.0371f * static_cast<float>(block), true);
                                 }},
                      SilentCase{"from_a_tenth_of_a_frame", 6000, 1, Played(1.0f, false), 0, 0,
                                 [](AudioCore& core, std::uint64_t voice, int block) {
                                   if (block == 2) core.Seek(voice, 123.1);
                                 }},
                      SilentCase{"pauses_and_resumes", 20000, 1, Played(1.0f, true), 0, 0,
                                 [](AudioCore& core, std::uint64_t, int block) {
                                   if (block == 1 || block == 4 || block == 10) core.PauseOwner(1, true);
                                   if (block == 3 || block == 5 || block == 11) core.PauseOwner(1, false);
                                 }},
                      SilentCase{"stops_with_a_fade", 20000, 1, Played(1.0f, true), 0, 0,
                                 [](AudioCore& core, std::uint64_t voice, int block) {
                                   if (block == 4) core.StopVoice(voice);
                                 }},
                      SilentCase{"fades_out_past_the_end", 2500, 1, Played(1.0f, false), 0, 0,
                                 [](AudioCore& core, std::uint64_t voice, int block) {
                                   if (block == 3) core.StopVoice(voice);
                                 }},
                      SilentCase{"with_the_low_pass", 9000, 1, Played(1.1f, true, true), 0, 0,
                                 [](AudioCore& core, std::uint64_t voice, int block) {
                                   if (block == 6) core.StopVoice(voice);
                                 }}),
    [](const ::testing::TestParamInfo<SilentCase>& info) { return std::string(info.param.name); });

// A headless world plays its frames' sound unmixed: a sound ends in the frame it would end in
// when mixed, and the mixed time follows the frames.
TEST(SilentPlay, AHeadlessWorldPlaysItsFramesUnmixed) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  engine::World world;
  auto& audio = world.AddSubsystem<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>(true),
                                                        engine::AudioMixer::Default(), &world);
  auto clip = engine::Audio::MakeClip("silent/half_second", 1, Sine(300.0f, kRate / 2));
  audio.core()->Start(1, clip, Played(1.0f, false), 0, 0, 1.0f, true);
  int frames = 0;
  while (audio.LiveVoices() > 0 && frames < 100) {
    world.Step(1.0f / 60.0f);
    ++frames;
  }
  EXPECT_EQ(frames, 30);  // 30 frames of 800: 24000 frames, the clip's length
  EXPECT_NEAR(audio.MixedSeconds(), 0.5, 1e-9);
  engine::Log::SetMinimumLevel(engine::LogLevel::Info);
}

}  // namespace
