/*
 * Switches all sound on or off through one mixer parameter, and reads the same parameter back to
 * tell which it is.
 */
#include "game/audio/SoundsAudibility.hpp"

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/World.hpp"

namespace game {

namespace {
// The mixer's master parameter, in decibels: 0 is full volume, -80 silent.
constexpr const char* kMasterVolume = "volume";
constexpr float kFull = 0.0f;
constexpr float kSilent = -80.0f;
}  // namespace

void SetSoundsAudibility(bool audible) {
  if (auto* audio = engine::World::Current().GetSubsystem<engine::AudioSystem>())
    audio->SetFloat(kMasterVolume, audible ? kFull : kSilent);
}

bool SoundsAudible() {
  auto* audio = engine::World::Current().GetSubsystem<engine::AudioSystem>();
  if (!audio) return true;
  auto value = audio->GetFloat(kMasterVolume);
  // An unreadable parameter counts as audible; a value of exactly -80 is silent, and -79 is not.
  return !value || *value > kSilent;
}

}  // namespace game
