#pragma once
// Makes the robber's death handling, the finish platform, its stars, the crown, the shared
// hazard pieces and the sprite fill bar known to templates, and the methods that template
// event calls may name.
namespace game {

// Registers RobberStateManager, RobberParticlesManager, RobberSlicedPart,
// FinishingPointBehaviour, FinishPlatformStarsManager, FinishPlatformStar, CollectableManager,
// CrownController, SpriteFill, Explodable, LaserEffector, Destroyable, DestroyOutOfCamera,
// ApplyAngularVelocity, ApplyRandomVelocity and ParticleSystemDetacher under those names.
// Safe to call more than once.
void RegisterFinishComponents();

}  // namespace game
