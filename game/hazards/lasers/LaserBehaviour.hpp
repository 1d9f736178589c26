#pragma once
// A laser emitter that can be switched on and off (by a LaserSwitch timer, a lever's event or
// any other binding). While on, every physics step it casts its beam from beamBegin along the
// down direction, up to maxDistance, stops it at the first collider of raycastMask, and hands
// what it hits to that object's LaserEffector (the explosion event when PerformExplosion,
// otherwise the enter event: a robber's binding kills it with LASER). It hums while the beam
// ends on a platform or on nothing, and burns while it touches anything else. Off, the beam
// has no length, its collider and particles are off and it is silent.
//
// Template settings:
//   "maxDistance":        longest beam (40)
//   "particles":          path to the beam's LaserParticles
//   "PerformExplosion":   what the beam does to a LaserEffector (false: the enter event)
//   "beamTransform":      path to the origin of the start-up measurement
//   "beamSpriteRenderer", "shineSpriteRenderer": paths to the beam and its glow (top pivot,
//                         Sliced or Tiled): their height is the beam's length
//   "laserEndParticles":  path to the sparks at the beam's end (a child of the beam's object)
//   "beamBegin":          path to the origin of the per-step cast
//   "laserCollider":      path to the beam's own collider, switched with the beam
//   "interactionAudio", "idleAudio": paths to the burning and the humming loops
//   "raycastMask":        layer names: what stops the beam
// A collider recognised as a platform carries the component registered as
// "PlatformSpriteAdjuster" (the platforms' dressing).
#include <array>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/PhysicsTypes.hpp"

namespace engine {
class AudioSource;
class Collider2D;
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class LaserParticles;

class LaserBehaviour : public engine::Component {
 public:
  static constexpr float kStartMeasureLength = 20;
  static constexpr std::string_view kIgnoreTag = "IgnoreLaser";

  // --- settings ---
  float maxDistance = 40;
  engine::Ref<LaserParticles> particles;
  bool PerformExplosion = false;
  engine::Ref<engine::Transform> beamTransform;
  engine::Ref<engine::SpriteRenderer> beamSpriteRenderer;
  engine::Ref<engine::SpriteRenderer> shineSpriteRenderer;
  engine::Ref<engine::Transform> laserEndParticles;
  engine::Ref<engine::Transform> beamBegin;
  engine::Ref<engine::Collider2D> laserCollider;
  engine::Ref<engine::AudioSource> interactionAudio;
  engine::Ref<engine::AudioSource> idleAudio;
  engine::LayerMask raycastMask = engine::LayerMask::All();

  // --- state ---
  float initialDistance = 0;  // the beam's length measured before the first frame
  std::array<engine::RaycastHit2D, 5> hits{};

  void Start() override;
  void FixedUpdate() override;

  void EnableLaser();
  void DisableLaser();
  // Measures the beam from beamTransform straight down (20 units at most; a hit tagged
  // "IgnoreLaser" counts as none).
  void UpdateBeamSize();
  // Beam and glow get this height; the end sparks move to the beam's end.
  void SetBeamSize(float distance);
  void PlayIdleSound();
  void PlayInteractionSound();
  // Does nothing: the emitter itself does not react to explosions.
  void Explode() {}
  // The beam sprite's height.
  float BeamDistance() const;

  // The object is a dressed platform.
  static bool IsPlatform(const engine::GameObject& object);
};

}  // namespace game
