// The sounds the build makes: every cue is there, plays through the game's
// loader, sits at its loudness without clipping, and loops without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "AudioTestSupport.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "tools/synth/Cues.hpp"

namespace synth {
// Test names and messages show the cue's name.
void PrintTo(const Cue& cue, std::ostream* os) { *os << cue.name; }
}  // namespace synth

namespace {

using synth::Cue;
using synth::kCues;

// Returns the loudest stretch of the sound in decibels: the highest mean square over a sliding
// window of 4800 samples, which is 0.1 s at 48 kHz. A steady 0.5 has a mean square of 0.25 and
// gives about -6.02. Silence has no logarithm, so it returns -200.
float LoudnessDb(const std::vector<float>& s) {
  const size_t window = 4800;
  double sum = 0, best = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    sum += double(s[i]) * s[i];
    // Drops the sample that has just left the window, so the sum covers the last 4800 samples
    // without being added up anew.
    if (i >= window) sum -= double(s[i - window]) * s[i - window];
    // While the window fills, the divisor is the number of samples so far, so a sound shorter than
    // the window is averaged over its own length.
    best = std::max(best, sum / double(std::min(window, i + 1)));
  }
  return best > 0 ? float(10.0 * std::log10(best)) : -200.0f;
}

class Generated : public ::testing::TestWithParam<Cue> {
 protected:
  // Returns null when decoding fails. An ASSERT cannot be used in a function that returns a value,
  // so the failure is only recorded here and each caller has to ASSERT the clip before reading it.
  std::shared_ptr<const engine::AudioClip> Load() {
    std::string path = std::string(MARROWBY_GENERATED_SOUNDS) + "/" + std::string(GetParam().name) + ".wav";
    auto clip = engine::Audio::DecodeFile(path, std::string(GetParam().name));
    EXPECT_TRUE(clip) << clip.error();
    return clip.value_or(nullptr);
  }
};

TEST_P(Generated, IsAWellMadeSound) {
  const Cue& cue = GetParam();
  auto clip = Load();
  ASSERT_TRUE(clip);
  const auto& s = clip->samples;
  EXPECT_EQ(clip->channels, 1);
  bool music = cue.name.starts_with("music/");
  // Music is tested first, so a looping music cue gets the music range of 20 to 40 s and not the
  // short range of the other loops.
  float minLength = music ? 20.0f : cue.loop ? 0.5f : 0.02f;
  float maxLength = music ? 40.0f : cue.loop ? 2.5f : 3.5f;
  EXPECT_GE(clip->length(), minLength);
  EXPECT_LE(clip->length(), maxLength);

  float peak = 0;
  double sum = 0;
  for (float v : s) {
    peak = std::max(peak, std::fabs(v));
    sum += v;
  }
  EXPECT_LT(peak, 0.99f) << "clips";
  float loud = LoudnessDb(s);
  // The band is lopsided: a cue with loudDb -18 may measure from -21 to -17.5.
  EXPECT_GE(loud, cue.loudDb - 3.0f);
  EXPECT_LE(loud, cue.loudDb + 0.5f);
  // The mean of the samples. A constant offset would make a step wherever the sound starts or
  // stops.
  EXPECT_LT(std::fabs(sum / double(s.size())), 0.01) << "leans off centre";

  if (cue.loop) {
    // Running off the end into the start is no bigger a step than the sound takes anyway.
    std::vector<float> steps;
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    // Places the 99.9th percentile step at its index without a full sort. Of 47999 steps, index
    // 47951 is taken and 47 stay above it, so a few sharp attacks cannot excuse a bad join.
    std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 999 / 1000), steps.end());
    float usual = steps[steps.size() * 999 / 1000];
    EXPECT_LE(std::fabs(s.front() - s.back()), usual) << "a click where the loop joins";
  } else {
    // A sound that does not loop has to begin and end close to zero, or its edges would click.
    EXPECT_LT(std::fabs(s.front()), 0.01f);
    EXPECT_LT(std::fabs(s.back()), 0.01f);
  }
}

// The game's own sounds are read without SDL, into the very samples SDL makes of them.
TEST_P(Generated, DecodesToTheSamplesSdlMakes) {
  std::string path = std::string(MARROWBY_GENERATED_SOUNDS) + "/" + std::string(GetParam().name) + ".wav";
  auto sdl = engine::Audio::DecodeFileWithSdl(path, "x");
  auto clip = Load();
  ASSERT_TRUE(sdl) << sdl.error();
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->channels, (*sdl)->channels);
  EXPECT_TRUE(clip->samples == (*sdl)->samples);
}

TEST_P(Generated, UsesAGroupOfTheMixerAndIsDocumented) {
  const Cue& cue = GetParam();
  // Static, so the layout is parsed once and shared by the test runs of all cues.
  static const engine::AudioMixer mixer = audio_test::ShippedMixer();
  EXPECT_GE(mixer.FindGroup(cue.group), 0) << cue.group;
  // Read once for all cues. If the file cannot be opened the text is empty, and every cue then
  // fails the search below.
  static const std::string docs = [] {
    std::ifstream in(std::string(MARROWBY_SOURCE_DIR) + "/docs/sounds.md");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }();
  // The backquotes are part of the search, so a name that is only the beginning of a longer
  // documented name does not count.
  EXPECT_NE(docs.find("`" + std::string(cue.name) + "`"), std::string::npos) << "not in docs/sounds.md";
}

INSTANTIATE_TEST_SUITE_P(Cues, Generated, ::testing::ValuesIn(kCues), [](const auto& info) {
  std::string n(info.param.name);
  // GoogleTest allows only letters, digits and underscores in these names. Two cues that differ
  // only in a slash against an underscore would end up with the same name.
  std::replace(n.begin(), n.end(), '/', '_');
  return n;
});

TEST(GeneratedSounds, TheGameFindsThemByName) {
  // Without this, a clip loaded earlier in the same process could hide a broken search path.
  engine::Audio::ClearClipCache();
  auto hook = engine::Audio::LoadClip("rope/hook");
  ASSERT_TRUE(hook) << "the build's generated sounds are not searched";
  EXPECT_GT(engine::Audio::ClipLength(engine::SoundRef("music/heist_groove")), 20.0f);
}

}  // namespace
