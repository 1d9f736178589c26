/*
 * Forwards one start or stop to each listed particle system and passes over references that no
 * longer resolve.
 */
#include "game/hazards/lasers/LaserParticles.hpp"

#include "engine/render/ParticleSystem.hpp"

namespace game {

void LaserParticles::EnablePartciles() {
  for (const auto& system : particles)
    if (engine::ParticleSystem* p = system.get()) p->Play(true);
}

void LaserParticles::DisableParticles() {
  for (const auto& system : particles)
    if (engine::ParticleSystem* p = system.get()) p->Stop(true);
}

}  // namespace game
