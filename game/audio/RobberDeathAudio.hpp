#pragma once
// A robber's death sounds, on a child object of the robber with an audio source of its own.
// A cut, burnt or crushed robber splats (one of `juicyDeathClips` at random, on the juicy
// source's own child); any other death plays the cause's clip on this object's source, and the
// first of those deaths in a run screams, then every third. The sounding object leaves the
// robber first, so the sound outlives the body, and goes when the sound is over.
//
// Robber template (on the death-audio child):
//   {"type": "RobberDeathAudio", "screamSource": "Scream", "juicySource": "Juicy",
//    "laserDeathClip": "death/laser", ..., "juicyDeathClips": ["death/cut", ...],
//    "screamClips": ["robber/scream_1", ...]}
//   plus an AudioSource on the same object, and the "Scream" and "Juicy" children with theirs.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Resources.hpp"
#include "game/level/robbers/DeathCause.hpp"
#include "game/level/robbers/IRobberDeathAudio.hpp"

namespace engine {
class AudioSource;
}

namespace game {

class RobberDeathAudio : public engine::Component, public IRobberDeathAudio {
 public:
  // The scream starts this long after the death's own sound.
  static constexpr float kScreamDelay = 0.25f;
  // Non-juicy deaths from one scream to the next.
  static constexpr int kScreamEvery = 3;

  // --- settings ---
  engine::Ref<engine::AudioSource> screamSource;
  engine::Ref<engine::AudioSource> juicySource;  // on a child object of its own
  engine::SoundRef laserDeathClip;
  engine::SoundRef taserDeathClip;
  engine::SoundRef cactusDeathClip;
  engine::SoundRef acidDeathClip;
  engine::SoundRef spikeDeathClip;
  engine::SoundRef freezeDeathClip;
  std::vector<engine::SoundRef> juicyDeathClips;
  std::vector<engine::SoundRef> screamClips;

  // Shared by every robber for the whole run: non-juicy deaths left until the next scream.
  static inline int screamCounter = 0;

  void Awake() override;

  void PlayJuicyDeathSound() override;
  void PlayLaserDeathSound() override;
  void PlayTaserDeathSound() override;
  void PlayFreezeDeathSound() override;
  void PlayAcidDeathSound() override;
  void PlayCactusDeathSound() override;
  void PlaySpikeDeathSound() override;

  engine::AudioSource* deathAudioSource() const { return deathAudioSource_.get(); }

 private:
  // Plays `clip` on this object's source, off the robber, with a scream when it is due.
  void Play(const engine::SoundRef& clip);

  engine::Ref<engine::AudioSource> deathAudioSource_;  // on this object, taken at creation
};

}  // namespace game
