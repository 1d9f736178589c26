// Audio sources on scene objects, reading sounds from files, and the outputs.
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "AudioTestSupport.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Template.hpp"

namespace {

using namespace audio_test;
namespace fs = std::filesystem;

// Writes a 16-bit PCM WAV.
void WriteWav(const std::string& path, int rate, int channels, const std::vector<std::int16_t>& samples) {
  // The fields are written by hand in file order: the RIFF header, a 16-byte fmt chunk, then the
  // data chunk. The helpers copy integers in the machine's own byte order, which fits WAV's
  // little-endian fields on little-endian hosts.
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
  f.write("RIFF", 4);
  // The RIFF size counts everything after itself: 4 bytes for "WAVE", 24 for the fmt chunk with
  // its header and 8 for the data header make 36. With the four samples of file_stereo.wav, bytes
  // is 8 and this field holds 44.
  u32(36 + bytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(static_cast<std::uint16_t>(channels));
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate * channels * 2));
  u16(static_cast<std::uint16_t>(channels * 2));
  u16(16);
  f.write("data", 4);
  u32(bytes);
  f.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

// Writes a WAV of any format from its sample bytes, with `before` (whole chunks) between its
// fmt and data chunks.
void WriteWavBytes(const std::string& path, int format, int channels, int rate, int bits, const std::string& data,
                   const std::string& before = "") {
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  // `before` has to be counted here as well, so it must contain complete chunks with their headers
  // and padding. The odd LIST chunk is 12 bytes and its samples 14, which gives 36 + 12 + 14 = 62.
  u32(static_cast<std::uint32_t>(36 + before.size() + data.size()));
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(static_cast<std::uint16_t>(format));
  u16(static_cast<std::uint16_t>(channels));
  u32(static_cast<std::uint32_t>(rate));
  // Multiplying before dividing by 8 keeps the result whole: 48000 * 2 * 16 / 8 is 192000 bytes a
  // second for 16-bit stereo.
  u32(static_cast<std::uint32_t>(rate * channels * bits / 8));
  u16(static_cast<std::uint16_t>(channels * bits / 8));
  u16(static_cast<std::uint16_t>(bits));
  f << before;
  f.write("data", 4);
  u32(static_cast<std::uint32_t>(data.size()));
  f << data;
}

// Copies the samples' memory as it stands. The length is passed explicitly, so zero bytes inside
// the samples do not cut the string short.
template <class T>
std::string Bytes(const std::vector<T>& samples) {
  return std::string(reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(T));
}

// A content folder of its own with a few sounds, searched after the real one.
class SoundFiles : public ::testing::Environment {
 public:
  // One folder per test process: CTest runs the tests of this binary side by side.
  static std::string Root() { return ::testing::TempDir() + "marrowby_audio_sounds_" + std::to_string(::getpid()); }
  // Runs before the first test. The search root is added last, once the files exist; after that
  // "test/file_blip" can be found by name, while the DecodeFile tests use full paths.
  void SetUp() override {
    fs::create_directories(Root() + "/sounds/test");
    std::vector<std::int16_t> blip(4800);
    // A sawtooth of 100 samples from -5000 up to 4900, so the value at any index is easy to work
    // out: index 0 gives -5000, and index 150 gives 50 * 100 - 5000 = 0. The decoding test checks
    // just these two.
    for (size_t i = 0; i < blip.size(); ++i) blip[i] = static_cast<std::int16_t>((i % 100) * 100 - 5000);
    WriteWav(Root() + "/sounds/test/file_blip.wav", 48000, 1, blip);  // 0.1 s
    WriteWav(Root() + "/sounds/test/file_stereo.wav", 48000, 2, {1000, -1000, 2000, -2000});
    // 2400 frames at 24000 Hz also last 0.1 s. The constant level means a rate conversion should
    // leave the middle of the sound at 8000.
    WriteWav(Root() + "/sounds/test/file_half_rate.wav", 24000, 1, std::vector<std::int16_t>(2400, 8000));
    // It begins with the right tag but no usable chunks follow, so a decoder that looks only at
    // the first four bytes would be fooled.
    std::ofstream(Root() + "/sounds/test/file_broken.wav") << "RIFF this is not a sound";
    std::ofstream(Root() + "/sounds/test/file_vorbis.ogg") << "OggS";
    engine::Resources::AddSearchRoot(Root());
  }
  // Every test process makes one; none is left behind in the temporary folder.
  void TearDown() override {
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // turn a passing run into a failure.
    std::error_code ec;
    fs::remove_all(Root(), ec);
  }
};
// Registered while statics are initialised, before the tests run. GoogleTest takes ownership of
// the environment, so nothing here may delete it.
const auto* const kSoundFiles = ::testing::AddGlobalTestEnvironment(new SoundFiles);

TEST(ClipFiles, SixteenBitWavDecodesToExactFloats) {
  auto clip = engine::Audio::DecodeFile(SoundFiles::Root() + "/sounds/test/file_blip.wav", "blip");
  ASSERT_TRUE(clip) << clip.error();
  EXPECT_EQ((*clip)->channels, 1);
  EXPECT_EQ((*clip)->frames(), 4800);
  EXPECT_FLOAT_EQ((*clip)->length(), 0.1f);
  // A 16-bit sample is divided by 32768, not 32767: -32768 becomes exactly -1, and the largest
  // sample stays just below 1.
  EXPECT_FLOAT_EQ((*clip)->samples[0], -5000.0f / 32768.0f);
  EXPECT_FLOAT_EQ((*clip)->samples[150], 0.0f);

  auto stereo = engine::Audio::DecodeFile(SoundFiles::Root() + "/sounds/test/file_stereo.wav", "stereo");
  ASSERT_TRUE(stereo);
  EXPECT_EQ((*stereo)->channels, 2);
  // Frames count one sample per channel, so four stored samples in stereo are two frames. The
  // samples stay interleaved: index 1 is the second channel of the first frame.
  EXPECT_EQ((*stereo)->frames(), 2);
  EXPECT_FLOAT_EQ((*stereo)->samples[1], -1000.0f / 32768.0f);
}

// Plain files are read without SDL; every file, plain or not, gives the very samples SDL makes.
TEST(ClipFiles, EveryWavGivesTheSamplesSdlMakes) {
  const std::vector<std::int16_t> range = {-32768, -32767, -1, 0, 1, 12345, 32767};
  struct Case {
    const char* file;
    int format, channels, rate, bits;
    std::string data, before = "";
  };
  // The cases cover both ends of the 16-bit range, floats beyond 1, a chunk to be skipped before
  // the data, a rate that needs conversion, and 8-bit samples. The LIST chunk declares 3 bytes and
  // carries a fourth as padding; a reader that forgets the padding looks for the data chunk one
  // byte too early. Strings with zero bytes are given their length, as they would otherwise end at
  // the first zero.
  const Case cases[] = {
      {"full_range.wav", 1, 1, 48000, 16, Bytes(range)},
      {"stereo.wav", 1, 2, 48000, 16, Bytes(std::vector<std::int16_t>{1000, -1000, -32768, 32767})},
      {"float.wav", 3, 1, 48000, 32, Bytes(std::vector<float>{0.5f, -1.0f, 1.5f, 1e-7f})},
      {"odd_chunk_first.wav", 1, 1, 48000, 16, Bytes(range), std::string("LIST\3\0\0\0abc\0", 12)},
      {"quarter_rate.wav", 1, 1, 12000, 16, Bytes(range)},
      {"eight_bit.wav", 1, 1, 48000, 8, std::string(64, '\x7f') + std::string("\x00\x80\xff", 3)},
  };
  for (const Case& c : cases) {
    const std::string path = SoundFiles::Root() + "/sounds/test/" + c.file;
    WriteWavBytes(path, c.format, c.channels, c.rate, c.bits, c.data, c.before);
    auto mine = engine::Audio::DecodeFile(path, "x");
    auto sdl = engine::Audio::DecodeFileWithSdl(path, "x");
    ASSERT_TRUE(mine) << c.file << ": " << mine.error();
    ASSERT_TRUE(sdl) << c.file << ": " << sdl.error();
    EXPECT_EQ((*mine)->channels, (*sdl)->channels) << c.file;
    // This must stop the test on a mismatch, because the memcmp below reads as many bytes as SDL's
    // result holds from both buffers.
    ASSERT_EQ((*mine)->samples.size(), (*sdl)->samples.size()) << c.file;
    // Compares bits, not values: even a difference in the last bit, or -0 against 0, fails.
    EXPECT_EQ(std::memcmp((*mine)->samples.data(), (*sdl)->samples.data(), (*sdl)->samples.size() * sizeof(float)), 0)
        << c.file;
  }
}

TEST(ClipFiles, OtherRatesAreConvertedToTheMixerRate) {
  auto clip = engine::Audio::DecodeFile(SoundFiles::Root() + "/sounds/test/file_half_rate.wav", "half");
  ASSERT_TRUE(clip);
  // The tolerance of 0.002 s is 96 frames at 48000 Hz, room for a converter that gives slightly
  // more or fewer frames. The level is read in the middle, away from the edges where a resampling
  // filter may distort it.
  EXPECT_NEAR((*clip)->length(), 0.1f, 0.002f);
  EXPECT_NEAR((*clip)->samples[(*clip)->samples.size() / 2], 8000.0f / 32768.0f, 0.01f);
}

TEST(ClipFiles, UnreadableFilesSayWhy) {
  struct Case {
    const char* file;
    const char* complaint;
  };
  // Bad content, a format that is not supported and an absent file. The absent one gets the same
  // complaint as bad content, so the file name in the message is what tells the user where to
  // look.
  for (Case c : {Case{"file_broken.wav", "not a WAV file"}, Case{"file_vorbis.ogg", "convert the sound to WAV"},
                 Case{"file_missing.wav", "not a WAV file"}}) {
    auto clip = engine::Audio::DecodeFile(SoundFiles::Root() + "/sounds/test/" + c.file, "x");
    EXPECT_FALSE(clip);
    const std::string& error = clip.error();
    EXPECT_NE(error.find(c.complaint), std::string::npos) << error;
    EXPECT_NE(error.find(c.file), std::string::npos) << error;
  }
}

TEST(ClipFiles, SoundsLoadByNameOnceAndFailuresAreReportedOnce) {
  // Other tests in this process may have loaded the same sounds. Starting from an empty cache
  // makes the first load read the file and lets each failure be reported anew.
  engine::Audio::ClearClipCache();
  auto a = engine::Audio::LoadClip("test/file_blip");
  ASSERT_TRUE(a);
  EXPECT_EQ(a, engine::Audio::LoadClip("test/file_blip"));
  EXPECT_FLOAT_EQ(engine::Audio::ClipLength(engine::SoundRef("test/file_blip")), 0.1f);
  EXPECT_EQ(engine::Audio::ClipLength(engine::SoundRef()), 0.0f);

  int errors = 0;
  // The sink counts error lines in a local variable, so it has to be taken out again before the
  // test returns.
  engine::Log::SetSink([&](engine::LogLevel level, std::string_view) { errors += level == engine::LogLevel::Error; });
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  EXPECT_FALSE(engine::Audio::LoadClip("test/no_such_sound"));
  EXPECT_FALSE(engine::Audio::LoadClip("test/no_such_sound"));
  EXPECT_FALSE(engine::Audio::LoadClip("test/file_broken"));
  EXPECT_FALSE(engine::Audio::LoadClip("../escape"));
  engine::Log::SetSink({});
  engine::Log::SetMinimumLevel(engine::LogLevel::Info);
  // Four failing loads give three errors: the missing sound is reported the first time and is
  // silent the second, then the broken file and the name that leaves the sounds folder add one
  // each.
  EXPECT_EQ(errors, 3);
}

class Sources : public AudioFixture {
 protected:
  // Runs the action with a sink that keeps warnings only. The sink refers to the local list, so it
  // is removed before the list is returned. It replaces whatever sink was set, so captures cannot
  // be nested.
  std::vector<std::string> CaptureWarnings(const std::function<void()>& action) {
    std::vector<std::string> lines;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
      if (level == engine::LogLevel::Warning) lines.emplace_back(line);
    });
    action();
    engine::Log::SetSink({});
    return lines;
  }
};

TEST_F(Sources, PlayOnAwakeFollowsTheObjectBeingEnabled) {
  auto* go = world_->CreateObject("Hum");
  // The object is switched off before the component is added, so that waking does not happen until
  // the clip and playOnAwake are set.
  go->SetActive(false);
  auto* s = go->AddComponent<engine::AudioSource>();
  s->clip = engine::SoundRef("test/dc");
  s->loop = true;
  s->playOnAwake = true;
  EXPECT_FALSE(s->isPlaying());
  go->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  go->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  go->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  // The sound loops and would not end by itself, so only the destruction can stop it. The voices
  // are counted after a frame, a mixed block and another frame, which gives both the game side and
  // the mixer their turn to let go.
  world_->Destroy(go);
  Frame();
  audio_->Mix(512);
  Frame();
  EXPECT_EQ(audio_->LiveVoices(), 0);
}

TEST_F(Sources, DisabledSourcesRefuseToPlay) {
  auto* s = Source("test/dc");
  s->SetEnabled(false);
  auto warnings = CaptureWarnings([&] { s->Play(); });
  EXPECT_FALSE(s->isPlaying());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("disabled"), std::string::npos);
}

TEST_F(Sources, AnUnknownGroupIsReportedOnceAndPlaysThroughMaster) {
  auto* s = Source("test/dc", "Karaoke");
  // The extra frames are part of the check: a warning raised on each update instead of once per
  // source would make the list longer than one.
  auto warnings = CaptureWarnings([&] {
    s->Play();
    Frame();
    Frame();
  });
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Karaoke"), std::string::npos);
  EXPECT_NEAR(MixLeft(10).back(), 0.5f, 1e-6f);
}

TEST_F(Sources, RoutedSourcesFollowTheirChannel) {
  auto* rope = Source("test/dc", "Rope");
  auto* music = Source("test/dc", "Music");
  rope->Play();
  music->Play();
  // The test clip is a constant level, so the last sample of a block is simply the sum of each
  // source's 0.5 times its gain, and subtracting two readings isolates one source.
  float both = MixLeft(300).back();
  audio_->SetFloat("RopeVolume", -80);  // the end-of-level panel silences the rope
  // This block is thrown away so that a gain still moving towards its new value does not reach the
  // reading.
  audio_->Mix(300);
  float musicOnly = MixLeft(300).back();
  // The tight tolerance requires -80 dB to be real silence. As a plain gain of 0.0001 it would
  // leave roughly 0.00004 of the rope in the mix, well over 0.000001.
  EXPECT_NEAR(musicOnly, 0.5f * audio_->GroupGain("Music"), 1e-6f);
  EXPECT_NEAR(both - musicOnly, 0.5f * engine::DecibelsToGain(-3.0f), 1e-4f);
  audio_->SetFloat("EffectsVolume", -80);
  // The rope's own volume is back at 0 dB, so if it stays silent now, that can only come from the
  // effects channel it feeds into.
  audio_->SetFloat("RopeVolume", 0);
  audio_->Mix(300);
  EXPECT_NEAR(MixLeft(300).back(), musicOnly, 1e-6f);  // effects off keeps the music
}

TEST_F(Sources, WithoutAnAudioSystemSourcesStaySilent) {
  // This world has no audio system, unlike the fixture's. Playing must then do nothing, while the
  // clip's length is still known because it comes from the clip and not from a voice.
  engine::World bare;
  auto* s = bare.CreateObject("Quiet")->AddComponent<engine::AudioSource>();
  s->clip = engine::SoundRef("test/dc");
  s->Play();
  s->PlayOneShot(engine::SoundRef("test/dc"));
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->clipLength(), 1.0f);
  bare.StepFrames(2);
}

TEST_F(Sources, TemplatesSetTheRegisteredSettings) {
  // The template below names the AudioSource type and its settings, so they have to be registered
  // before it is parsed.
  engine::RegisterAudioComponents();
  const char* text = R"({"name": "Rope", "components": [
      {"type": "AudioSource", "clip": "test/file_blip", "output": "Rope", "volume": 0.25, "pitch": -1.5,
       "loop": true, "playOnAwake": false, "mute": true, "lowPassEnabled": true, "lowPassCutoff": 800}]})";
  auto t = engine::Template::Parse(text, "Rope", "templates/Rope.json");
  auto* go = engine::BuildFromTemplate(*world_, *t, nullptr, nullptr, nullptr);
  ASSERT_TRUE(go);
  auto* s = go->GetComponent<engine::AudioSource>();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->clip.name(), "test/file_blip");
  EXPECT_EQ(s->output, "Rope");
  EXPECT_FLOAT_EQ(s->volume, 0.25f);
  EXPECT_FLOAT_EQ(s->pitch, -1.5f);
  EXPECT_TRUE(s->loop);
  EXPECT_FALSE(s->playOnAwake);
  EXPECT_TRUE(s->mute);
  EXPECT_TRUE(s->lowPassEnabled);
  EXPECT_FLOAT_EQ(s->lowPassCutoff, 800.0f);

  // The missing sound must be found while parsing, long before anything plays. FAIL records the
  // failure and returns; only a ContentError counts as the expected outcome.
  try {
    engine::Template::Parse(R"({"name": "Bad", "components": [{"type": "AudioSource", "clip": "test/nothing"}]})",
                            "Bad", "templates/Bad.json");
    FAIL() << "a missing sound was accepted";
  } catch (const engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("no sound named 'test/nothing'"), std::string::npos) << e.what();
  }
}

TEST(HeadlessAudio, SoundsEndWithTheFramesOfTheGame) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  engine::World world;
  world.NewScene("Headless");
  auto& audio = engine::AddAudio(world, true);
  EXPECT_FALSE(audio.HasDevice());
  // Ten stereo frames are 20 floats. They also move the mixer's clock, which is why the last check
  // adds 10 / 48000.
  EXPECT_TRUE(audio.Mix(10).size() == 20);  // a silent output can still be read
  auto* s = world.CreateObject("Blip")->AddComponent<engine::AudioSource>();
  s->clip = engine::SoundRef("test/file_blip");  // 0.1 s
  s->Play();
  // Three frames are 0.05 s, half of the 0.1 s sound. Four more make 7 / 60, about 0.117 s, so it
  // has ended by then.
  world.StepFrames(3, 1.0f / 60.0f);
  EXPECT_TRUE(s->isPlaying());
  world.StepFrames(4, 1.0f / 60.0f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_NEAR(audio.MixedSeconds(), 7.0 / 60.0 + 10.0 / 48000.0, 1e-3);
  engine::Log::SetMinimumLevel(engine::LogLevel::Info);
}

class SdlOutput : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetMinimumLevel(engine::LogLevel::Error); }
  void TearDown() override {
    // Done here and not in the tests, because it must also happen when a test skips or stops
    // early; the next test would otherwise inherit the driver.
    unsetenv("SDL_AUDIODRIVER");
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
  }
};

TEST_F(SdlOutput, TheDeviceThreadMixesOnItsOwn) {
  // Has to be set before the backend is created, as SDL picks its driver when audio is
  // initialised.
  setenv("SDL_AUDIODRIVER", "dummy", 1);  // SDL's silent driver: a real device thread, no speakers
  engine::World world;
  auto& audio = world.AddSubsystem<engine::AudioSystem>(std::make_unique<engine::SdlAudioBackend>(),
                                                        engine::AudioMixer::Default(), &world);
  if (!audio.HasDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  EXPECT_TRUE(audio.Mix(100).empty());  // the device owns the output
  auto* s = world.CreateObject("Blip")->AddComponent<engine::AudioSource>();
  s->clip = engine::SoundRef("test/file_blip");
  s->Play();
  // The sound now runs in real time on another thread, so the loop waits for it but gives up after
  // five seconds instead of hanging.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (s->isPlaying() && std::chrono::steady_clock::now() < deadline) {
    // Flips between 0.9 and 0.4 on each pass, so the mixer has a new volume to take over every
    // time.
    s->volume = s->volume > 0.5f ? 0.4f : 0.9f;  // main-thread changes while the device mixes
    world.Step(0.005f);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(s->isPlaying());
  EXPECT_GT(audio.MixedSeconds(), 0.09);
}

TEST_F(SdlOutput, NoDeviceMeansSilentSoundPacedByFrames) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  engine::World world;
  auto& audio = world.AddSubsystem<engine::AudioSystem>(std::make_unique<engine::SdlAudioBackend>(),
                                                        engine::AudioMixer::Default(), &world);
  EXPECT_FALSE(audio.HasDevice());
  // Without a device the frames drive the mixer, so six steps of 0.1 s must mix 0.6 s of sound.
  world.StepFrames(6, 0.1f);
  EXPECT_NEAR(audio.MixedSeconds(), 0.6, 1e-3);
}

}  // namespace
