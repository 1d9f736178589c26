#pragma once
// Shared pieces of the audio tests: a world with a silent, test-pulled audio
// system, tiny clips made in memory, and helpers to read the mix.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Log.hpp"

namespace audio_test {

constexpr int kRate = engine::kAudioSampleRate;

// A mono ramp: sample i is i / scale, so a mixed value tells the play position.
inline std::vector<float> Ramp(int frames, float scale = 1024.0f) {
  std::vector<float> s(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) s[static_cast<size_t>(i)] = static_cast<float>(i) / scale;
  return s;
}
constexpr float kLongRampScale = 65536.0f;

inline std::vector<float> Sine(float hz, int frames, float amplitude = 0.5f) {
  std::vector<float> s(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i)
    s[static_cast<size_t>(i)] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / kRate));
  return s;
}

inline void AddClip(const std::string& name, std::vector<float> samples, int channels = 1) {
  engine::Audio::RegisterClip(engine::Audio::MakeClip(name, channels, std::move(samples)));
}

// The left channel of an interleaved stereo mix.
inline std::vector<float> Left(const std::vector<float>& mix) {
  std::vector<float> l(mix.size() / 2);
  for (size_t i = 0; i < l.size(); ++i) l[i] = mix[2 * i];
  return l;
}

inline float Rms(const std::vector<float>& mono, size_t from = 0) {
  double sum = 0;
  for (size_t i = from; i < mono.size(); ++i) sum += double(mono[i]) * mono[i];
  return mono.size() > from ? static_cast<float>(std::sqrt(sum / double(mono.size() - from))) : 0.0f;
}

inline float Peak(const std::vector<float>& mono) {
  float p = 0;
  for (float v : mono) p = std::max(p, std::fabs(v));
  return p;
}

// A mixer layout read from a file: the game's (content/audio/mixer.json) or the small one
// of the tests (tests/fixtures/audio/mixer.json: Master > Music, Effects > Rope).
inline engine::AudioMixer MixerFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return engine::AudioMixer::Parse(text.str(), path);
}
inline engine::AudioMixer ShippedMixer() { return MixerFile(std::string(MARROWBY_CONTENT_DIR) + "/audio/mixer.json"); }
inline engine::AudioMixer FixtureMixer() {
  return MixerFile(std::string(MARROWBY_TEST_CONTENT_DIR) + "/audio/mixer.json");
}

class AudioFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    world_ = std::make_unique<engine::World>();
    world_->NewScene("AudioTest");
    audio_ = &world_->AddSubsystem<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>(), MakeMixer(),
                                                        world_.get());
    AddClip("test/ramp", Ramp(1000));
    AddClip("test/long_ramp", Ramp(kRate, kLongRampScale));  // 1 s
    AddClip("test/dc", std::vector<float>(static_cast<size_t>(kRate), 0.5f));
  }
  void TearDown() override {
    world_.reset();
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
  }
  virtual engine::AudioMixer MakeMixer() { return FixtureMixer(); }

  engine::AudioSource* Source(const std::string& clip, const std::string& output = "") {
    auto* go = world_->CreateObject("Speaker");
    auto* s = go->AddComponent<engine::AudioSource>();
    s->clip = engine::SoundRef(clip);
    s->output = output;
    return s;
  }
  std::vector<float> MixLeft(int frames) { return Left(audio_->Mix(frames)); }
  // One frame of the world: settings changed by code reach the voices.
  void Frame() { world_->Step(0.0f); }

  std::unique_ptr<engine::World> world_;
  engine::AudioSystem* audio_ = nullptr;
};

}  // namespace audio_test
