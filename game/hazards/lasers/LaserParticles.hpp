#pragma once
// The particle effects of a switchable laser (the glow at the lens, the sparks where the beam
// ends), started and stopped together with the beam.
//
// Template setting: "particles": paths to the particle systems.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class ParticleSystem;
}

namespace game {

class LaserParticles : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ParticleSystem>> particles;

  // Plays every system with its children.
  void EnablePartciles();
  // Stops every system with its children (live particles finish).
  void DisableParticles();
};

}  // namespace game
