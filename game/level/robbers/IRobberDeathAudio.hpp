#pragma once
// The robber's death sounds as the death handling plays them. The robber's death-sound
// component implements it; RobberStateManager finds it on its `deathAudio` object (or
// anywhere below the robber) and calls the entry that belongs to the cause.
namespace game {

class IRobberDeathAudio {
 public:
  virtual ~IRobberDeathAudio() = default;
  virtual void PlayJuicyDeathSound() = 0;   // CUT, FIRE, CRUSH
  virtual void PlayLaserDeathSound() = 0;   // LASER
  virtual void PlayTaserDeathSound() = 0;   // ELECTRIC_SHOCK
  virtual void PlayFreezeDeathSound() = 0;  // FREEZE
  virtual void PlayAcidDeathSound() = 0;    // TOXIC
  virtual void PlayCactusDeathSound() = 0;  // CACTUS
  virtual void PlaySpikeDeathSound() = 0;   // SPIKE
};

}  // namespace game
