// The mixer: decibel maths, group nesting, the layout file and snapshots.
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "AudioTestSupport.hpp"
#include "engine/core/Registry.hpp"
#include "engine/platform/Paths.hpp"

namespace {

using namespace audio_test;
using engine::AudioMixer;

// Gain is 10^(dB / 20), so -20 dB is 0.1 and 6.0206 dB is 2. At -80 dB and below the curve is cut
// off to exactly zero, which is why -79.9 still gives 1.0116e-4 while -80 gives 0.
TEST(Decibels, ConvertToGain) {
  struct Case {
    float db;
    float gain;
  };
  const Case cases[] = {{0.0f, 1.0f},         {-6.0206f, 0.5f}, {-20.0f, 0.1f},  {-40.0f, 0.01f},
                        {-79.9f, 1.0116e-4f}, {-80.0f, 0.0f},   {-120.0f, 0.0f}, {6.0206f, 2.0f}};
  for (const Case& c : cases) {
    // The tolerance is 0.1% of the expected gain. The added 1e-9 keeps it above zero for the rows
    // that expect 0.
    EXPECT_NEAR(engine::DecibelsToGain(c.db), c.gain, c.gain * 1e-3f + 1e-9f) << c.db << " dB";
    // The silent rows cannot be turned back: -80 and -120 both become gain 0, and gain 0 always
    // reads as -80.
    if (c.gain > 0) {
      EXPECT_NEAR(engine::GainToDecibels(c.gain), c.db, 1e-3f) << c.gain;
    }
  }
  EXPECT_EQ(engine::DecibelsToGain(-80.0f), 0.0f);  // exactly silent, not merely quiet
  EXPECT_EQ(engine::DecibelsToGain(std::nanf("")), 0.0f);
  EXPECT_EQ(engine::GainToDecibels(0.0f), -80.0f);
}

// Inner has two faders, so its own gain is trim × inner × level, and the snapshots move only
// level. Side hangs directly under Master to show what a change to Outer must leave alone. Loud
// has no transitionTime, which the tests count on to mean 0.
constexpr const char* kNested = R"({
  "parameters": {"volume": 0, "outer": 0, "inner": 0, "side": 0, "level": 0},
  "groups": [
    {"name": "Master", "parameters": ["volume"]},
    {"name": "Outer", "parent": "Master", "parameters": ["outer"]},
    {"name": "Inner", "parent": "Outer", "trim": -6.0206, "parameters": ["inner", "level"]},
    {"name": "Side", "parent": "Master", "parameters": ["side"]}
  ],
  "snapshots": [
    {"name": "Quiet", "transitionTime": 1.0, "values": {"level": -40}},
    {"name": "Loud", "values": {"level": 0}}
  ]
})";

class NestedMixer : public AudioFixture {
 protected:
  AudioMixer MakeMixer() override { return AudioMixer::Parse(kNested, "nested.json"); }
  // The steady output of a 0.5 DC clip through `group`, after the gain ramps settle.
  float Level(const std::string& group) {
    // Each call makes a new source, so the measurement relies on no other voice being audible.
    // Dividing the last sample by the clip's 0.5 leaves the gain of the whole group chain.
    auto* s = Source("test/dc", group);
    s->Play();
    auto mix = MixLeft(1024);
    s->Stop();
    audio_->Mix(512);  // let the stop fade finish
    return mix.back() / 0.5f;
  }
};

TEST_F(NestedMixer, GroupGainsMultiplyDownTheTree) {
  ASSERT_TRUE(audio_->SetFloat("volume", -6.0206f));
  ASSERT_TRUE(audio_->SetFloat("outer", -20.0f));
  ASSERT_TRUE(audio_->SetFloat("inner", -6.0206f));
  // Master 0.5 × Outer 0.1 × Inner (trim 0.5 × fader 0.5) = 0.0125.
  EXPECT_NEAR(audio_->GroupGain("Inner"), 0.0125f, 1e-5f);
  // Side gets only Master's 0.5; Outer's 0.1 is not on its path to the root.
  EXPECT_NEAR(audio_->GroupGain("Side"), 0.5f, 1e-5f);
  // GroupGain is the computed number. These lines check that the mixed samples really carry the
  // same gain.
  EXPECT_NEAR(Level("Inner"), 0.0125f, 1e-5f);
  EXPECT_NEAR(Level("Outer"), 0.05f, 1e-5f);
  EXPECT_NEAR(Level("Side"), 0.5f, 1e-5f);
}

// A fader at -80 dB is a factor of exactly 0, so the product for every group below it is 0 too,
// and the samples are compared with ASSERT_EQ rather than a tolerance.
TEST_F(NestedMixer, SilentParentSilencesEveryChildExactly) {
  auto* inner = Source("test/dc", "Inner");
  auto* side = Source("test/dc", "Side");
  inner->Play();
  ASSERT_TRUE(audio_->SetFloat("outer", -80.0f));
  audio_->Mix(512);  // the change ramps in over one block
  auto mix = MixLeft(512);
  for (float v : mix) ASSERT_EQ(v, 0.0f);
  side->Play();
  EXPECT_NEAR(MixLeft(256).back(), 0.5f, 1e-6f);  // a sibling branch is untouched
  EXPECT_TRUE(inner->isPlaying());                // silenced, not stopped
}

// Values out of range are accepted and clamped to -80 ... 20, so SetFloat still returns true. NaN
// and unknown names are refused, and a refused value leaves the old one in place.
TEST_F(NestedMixer, ParametersClampAndRefuseBadInput) {
  EXPECT_TRUE(audio_->SetFloat("outer", -200.0f));
  EXPECT_EQ(*audio_->GetFloat("outer"), -80.0f);
  EXPECT_TRUE(audio_->SetFloat("outer", 50.0f));
  EXPECT_EQ(*audio_->GetFloat("outer"), 20.0f);
  EXPECT_FALSE(audio_->SetFloat("outer", std::nanf("")));
  EXPECT_EQ(*audio_->GetFloat("outer"), 20.0f);
  EXPECT_FALSE(audio_->SetFloat("EffectsVolume", 0.0f));  // not in this layout
  EXPECT_FALSE(audio_->GetFloat("EffectsVolume").has_value());
  EXPECT_EQ(audio_->GroupGain("Nowhere"), 0.0f);
}

// The transition is linear in decibels and is driven by mixed frames alone, as no world step
// happens here: a quarter of a second takes level from 0 to -10 dB, half a second to -20 dB.
TEST_F(NestedMixer, SnapshotTransitionInterpolatesInDecibelsOverSoundTime) {
  auto* s = Source("test/dc", "Inner");  // trim 0.5
  // The clip lasts 1 s but about 1.5 s is mixed, so without the loop the last check would read
  // silence.
  s->loop = true;
  s->Play();
  ASSERT_TRUE(audio_->TransitionToSnapshot("Quiet"));  // 0 → -40 dB over 1 s
  audio_->Mix(kRate / 4);
  EXPECT_FLOAT_EQ(*audio_->GetFloat("level"), -10.0f);
  audio_->Mix(kRate / 4);
  EXPECT_FLOAT_EQ(*audio_->GetFloat("level"), -20.0f);
  // The gain follows: 0.5 (DC) × 0.5 (trim) × 0.1 (-20 dB), within the next block's step.
  EXPECT_NEAR(MixLeft(256).front(), 0.025f, 0.001f);
  // Runs well past the end of the transition, where level has to stay at its target. The gain is
  // then 0.5 × 0.5 × 0.01 = 0.0025.
  audio_->Mix(kRate);
  EXPECT_FLOAT_EQ(*audio_->GetFloat("level"), -40.0f);
  EXPECT_NEAR(MixLeft(256).back(), 0.0025f, 1e-5f);
}

TEST_F(NestedMixer, SnapshotTimesAndExplicitSets) {
  // The explicit 0 replaces the 1 s in the layout, so the value is there before anything is mixed.
  ASSERT_TRUE(audio_->TransitionToSnapshot("Quiet", 0.0f));  // at once
  EXPECT_FLOAT_EQ(*audio_->GetFloat("level"), -40.0f);
  ASSERT_TRUE(audio_->TransitionToSnapshot("Loud", 2.0f));  // overrides its own time (0)
  audio_->Mix(kRate);
  // Halfway through 2 s, between -40 and 0.
  EXPECT_FLOAT_EQ(*audio_->GetFloat("level"), -20.0f);
  // Setting a parameter by hand lets go of the transition.
  audio_->SetFloat("level", -3.0f);
  // Long enough for the transition to have reached 0 dB had it still been running.
  audio_->Mix(kRate * 2);
  EXPECT_FLOAT_EQ(*audio_->GetFloat("level"), -3.0f);
  EXPECT_FALSE(audio_->TransitionToSnapshot("Nope"));
}

// One faulty layout and a piece of text that the error message has to contain.
struct BadLayout {
  const char* json;
  const char* complaint;
};

class MixerLayoutErrors : public ::testing::TestWithParam<BadLayout> {};

// Parse has to throw ContentError. Any other exception leaves the handler unmatched and fails the
// test, and a layout that is accepted reaches FAIL.
TEST_P(MixerLayoutErrors, NameTheFileAndTheFault) {
  try {
    AudioMixer::Parse(GetParam().json, "content/audio/mixer.json");
    FAIL() << "accepted: " << GetParam().json;
  } catch (const engine::ContentError& e) {
    std::string what = e.what();
    EXPECT_NE(what.find("content/audio/mixer.json"), std::string::npos) << what;
    EXPECT_NE(what.find(GetParam().complaint), std::string::npos) << what;
  }
}

// A parent has to be listed before its children, so a group can never be its own ancestor. Only
// the first group may go without a parent.
INSTANTIATE_TEST_SUITE_P(
    Cases, MixerLayoutErrors,
    ::testing::Values(
        BadLayout{"{\"groups\": [", "not valid JSON"}, BadLayout{"[]", "expected an object"},
        BadLayout{R"({"groups": []})", "\"groups\""},
        BadLayout{R"({"groups": [{"name": "Master"}], "extra": 1})", "unknown entry \"extra\""},
        BadLayout{R"({"groups": [{"name": "Master"}, {"name": "Music"}]})", "needs a \"parent\""},
        BadLayout{
            R"({"groups": [{"name": "Master"}, {"name": "A", "parent": "B"}, {"name": "B", "parent": "Master"}]})",
            "parent 'B' is not listed before it"},
        BadLayout{R"({"groups": [{"name": "Master"}, {"name": "Master", "parent": "Master"}]})", "listed twice"},
        BadLayout{R"({"groups": [{"name": "Master", "parameters": ["volume"]}]})",
                  "parameter 'volume' is not in \"parameters\""},
        BadLayout{R"({"parameters": {"volume": -90}, "groups": [{"name": "Master"}]})", "outside -80 ... +20"},
        BadLayout{R"({"parameters": {"volume": "loud"}, "groups": [{"name": "Master"}]})", "expected a number"},
        BadLayout{R"({"groups": [{"name": "Master"}], "snapshots": [{"name": "S", "values": {"x": 0}}]})",
                  "parameter 'x' is not in \"parameters\""},
        BadLayout{R"({"parameters": {"v": 0}, "groups": [{"name": "Master"}],
                      "snapshots": [{"name": "S", "transitionTime": -1, "values": {"v": 0}}]})",
                  "transitionTime"}));

// A parent of -1 marks the root, and walks up the tree end there.
TEST(BuiltInMixer, IsOneMasterGroupWithoutFadersOrSnapshots) {
  AudioMixer m = AudioMixer::Default();
  ASSERT_EQ(m.groups().size(), 1u);
  EXPECT_EQ(m.groups()[0].name, "Master");
  EXPECT_EQ(m.groups()[0].parent, -1);
  EXPECT_TRUE(m.parameters().empty());
  EXPECT_TRUE(m.snapshots().empty());
  EXPECT_EQ(m.GroupGain(0), 1.0f);
}

TEST(ShippedMixer, HasTheGameChannels) {
  AudioMixer shipped = ShippedMixer();
  EXPECT_EQ(shipped.groups()[0].name, "Master");
  for (const char* snapshot : {"Menu", "Game", "Silent"}) EXPECT_GE(shipped.FindSnapshot(snapshot), 0) << snapshot;
  // The player's switches, the in-game channels and the mute during ads, each on its group.
  struct Channel {
    const char* parameter;
    const char* group;
  };
  for (Channel c : {Channel{"volume", "Master"}, Channel{"EffectsVolume", "Effects"}, Channel{"MusicVolume", "Music"},
                    Channel{"InGameObstaclesVolume", "InGameObstacles"}, Channel{"RopeVolume", "Rope"}}) {
    int p = shipped.FindParameter(c.parameter);
    int g = shipped.FindGroup(c.group);
    ASSERT_GE(p, 0) << c.parameter;
    ASSERT_GE(g, 0) << c.group;
    const auto& params = shipped.groups()[g].parameters;
    // A group stores its parameters as indexes into the mixer's list, not as names.
    EXPECT_NE(std::find(params.begin(), params.end(), p), params.end()) << c.parameter << " on " << c.group;
    EXPECT_EQ(shipped.ParameterValue(p), 0.0f) << c.parameter << " starts at full volume";
  }
  // The effects switch covers the in-game channels and the buttons; the music has its own.
  auto under = [&](const char* child, const char* parent) {
    // Climbs from the child to the root, counting the child itself. An unknown child starts at -1
    // and yields false, but Music was already asserted to exist above, so its false result means
    // something.
    for (int g = shipped.FindGroup(child); g >= 0; g = shipped.groups()[g].parent)
      if (shipped.groups()[g].name == parent) return true;
    return false;
  };
  EXPECT_TRUE(under("InGameObstacles", "Effects"));
  EXPECT_TRUE(under("Rope", "Effects"));
  EXPECT_TRUE(under("UI", "Effects"));
  EXPECT_FALSE(under("Music", "Effects"));
}

TEST(MixerFile, ABrokenLayoutFileFallsBackToTheBuiltInOne) {
  // AddAudio reads audio/mixer from the content folder; a broken one is reported and replaced.
  std::string dir = ::testing::TempDir() + "marrowby_audio_mixer_content_" + std::to_string(::getpid());
  std::filesystem::create_directories(dir + "/audio");
  // This is valid JSON with a number where a name belongs, so the refusal comes from the layout
  // checks and not from the JSON syntax.
  std::ofstream(dir + "/audio/mixer.json") << "{ \"groups\": [ {\"name\": 3} ] }";
  engine::Paths::SetContentDir(dir);
  std::vector<std::string> errors;
  // The sink keeps a reference to the local errors list, so it has to be taken out again before
  // the test returns.
  engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) errors.emplace_back(line);
  });
  {
    // The inner scope destroys the world, and the audio system with it, while the content folder
    // and the sink are still in place.
    engine::World world;
    auto& audio = engine::AddAudio(world, true);
    EXPECT_EQ(&audio, &engine::AddAudio(world, true));  // once per world
    EXPECT_TRUE(audio.HasGroup("Master"));
    EXPECT_FALSE(audio.HasGroup("Rope")) << "the engine knows none of the game's groups";
    EXPECT_FALSE(audio.GetFloat("MusicVolume").has_value());
    EXPECT_FALSE(audio.HasDevice());
  }
  engine::Log::SetSink({});
  engine::Paths::SetContentDir("");
  std::filesystem::remove_all(dir);
  // Exactly one, although AddAudio was called twice: the second call returns the existing system
  // and does not report the file again.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("mixer.json"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("built-in"), std::string::npos) << errors[0];
}

}  // namespace
