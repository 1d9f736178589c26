/*
 * Plays a robber's death sound on an object cut loose from the robber and destroyed once the sound
 * has run out. The juicy death has a source and holder of its own, while the other causes go
 * through Play, which also counts down to the next scream.
 */
#include "game/audio/RobberDeathAudio.hpp"

#include <algorithm>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Random.hpp"

namespace game {

namespace {
// From the side stream: which clip sounds must not change how the run plays.
const engine::SoundRef* Pick(const std::vector<engine::SoundRef>& clips) {
  if (clips.empty()) return nullptr;
  return &clips[static_cast<std::size_t>(engine::Random::Side::Range(0, static_cast<int>(clips.size())))];
}
}  // namespace

void RobberDeathAudio::Awake() { deathAudioSource_ = GetComponent<engine::AudioSource>(); }

void RobberDeathAudio::PlayJuicyDeathSound() {
  engine::AudioSource* juicy = juicySource.get();
  if (!juicy) return;
  if (const engine::SoundRef* clip = Pick(juicyDeathClips)) juicy->clip = *clip;
  engine::GameObject& holder = juicy->gameObject();
  holder.transform().SetParent(nullptr, true);  // the splat outlives the robber
  juicy->Play();
  engine::Destroy(&holder, juicy->clipLength());
}

void RobberDeathAudio::PlayLaserDeathSound() { Play(laserDeathClip); }
void RobberDeathAudio::PlayTaserDeathSound() { Play(taserDeathClip); }
void RobberDeathAudio::PlayFreezeDeathSound() { Play(freezeDeathClip); }
void RobberDeathAudio::PlayAcidDeathSound() {
  // Without a source an acid death does nothing here: the object stays on the robber and the
  // scream count does not move.
  if (deathAudioSource_) Play(acidDeathClip);
}
void RobberDeathAudio::PlayCactusDeathSound() { Play(cactusDeathClip); }
void RobberDeathAudio::PlaySpikeDeathSound() { Play(spikeDeathClip); }

void RobberDeathAudio::Play(const engine::SoundRef& clip) {
  engine::AudioSource* source = deathAudioSource_.get();
  if (source) source->clip = clip;

  transform().SetParent(nullptr, true);  // the sound outlives the robber
  float life = 0;
  if (source) {
    source->Play();
    life = source->clipLength();
  }

  // Starting from 0, the first death takes the counter to -1 and screams, setting it to 3; the
  // next two leave 2 and 1, and the fourth reaches 0 and screams again.
  if (--screamCounter < 1) {
    screamCounter = kScreamEvery;
    if (engine::AudioSource* scream = screamSource.get()) {
      if (const engine::SoundRef* voice = Pick(screamClips)) scream->clip = *voice;
      scream->PlayDelayed(kScreamDelay);
      // The object must last until the later sound ends: a 1 s clip with a 2 s scream gives 2.25
      // s.
      life = std::max(life, scream->clipLength() + kScreamDelay);
    }
  }
  engine::Destroy(&gameObject(), life);
}

}  // namespace game
