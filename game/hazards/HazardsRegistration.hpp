#pragma once

namespace game {

// Makes the pieces that hazards are built from known to templates: Explodable, LaserEffector,
// Destroyable, DestroyOutOfCamera, ApplyAngularVelocity, ApplyRandomVelocity and
// ParticleSystemDetacher, with the methods their template event calls may name. Safe to call
// more than once.
void RegisterHazardComponents();

}  // namespace game
