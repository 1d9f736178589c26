#pragma once
// A game world with a silent, test-pulled sound service and the game's own mixer, a fresh
// data folder for the preferences, and tiny clips made in memory.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Log.hpp"
#include "tests/platform/PlatformTest.hpp"

namespace gameaudio_test {

// A clip of `seconds` of quiet hum, registered under `name`.
inline void AddClip(const std::string& name, float seconds) {
  std::vector<float> samples(static_cast<size_t>(seconds * engine::kAudioSampleRate), 0.01f);
  engine::Audio::RegisterClip(engine::Audio::MakeClip(name, 1, std::move(samples)));
}

class GameAudioTest : public marrowby_test::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    NewWorld();
  }
  void TearDown() override {
    world_.reset();
    PlatformTest::TearDown();
  }

  // A fresh world, as at the next start of the game (the preferences file stays).
  void NewWorld() {
    world_.reset();
    world_ = std::make_unique<engine::World>();
    world_->NewScene("GameAudioTest");
    audio_ = &world_->AddSubsystem<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>(), ShippedMixer(),
                                                        world_.get());
  }

  engine::AudioSource* Source(const std::string& name, engine::Transform* parent = nullptr,
                              const std::string& clip = "", const std::string& output = "") {
    auto* source = world_->CreateObject(name, parent)->AddComponent<engine::AudioSource>();
    source->clip = engine::SoundRef(clip);
    source->output = output;
    return source;
  }

  float Mixer(const char* parameter) const { return audio_->GetFloat(parameter).value_or(999.0f); }

  // The game's mixer, with its four switches and the master volume.
  static engine::AudioMixer ShippedMixer() {
    std::ifstream in(std::string(MARROWBY_CONTENT_DIR) + "/audio/mixer.json");
    std::stringstream text;
    text << in.rdbuf();
    return engine::AudioMixer::Parse(text.str(), "content/audio/mixer.json");
  }

  std::unique_ptr<engine::World> world_;
  engine::AudioSystem* audio_ = nullptr;
};

}  // namespace gameaudio_test
