#pragma once
// Particles: sparks, smoke, acid spray. Emission over time and in bursts from a cone, a
// circle, an edge or a point; each particle flies with its start speed, falls with gravity
// × gravityModifier, may shrink or grow and change colour over its life, and is drawn as
// the sprite (or a soft round dot) in its colour. Simulated in each Update by game time.
//
// Simulation space: Local particles move with the object; World particles stay where they
// were emitted.
//
// Collisions: with collision on, particles hit physics colliders on the layers of
// collidesWith through the query set by SetParticleCollisionQuery (the game wires it to the
// physics engine's circle cast; without a query nothing collides). A particle that hits
// bounces (bounce, dampen) and loses lifetimeLoss of its life. After each simulation step,
// for each object hit in it:
//   - components of THIS object implementing ParticleCollisionReceiver get
//     OnParticleCollision(hit object, velocity of the first particle that hit it);
//   - components of the hit object implementing it get OnParticleCollision(this object, that
//     velocity);
//   - GetCollisionEvents(hit object, events) lists every hit of the step with that object.
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Layers.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

class GameObject;

// A value picked at random between two constants for each particle (equal: a constant).
// In templates: a number, or [min, max].
struct MinMax {
  float min = 0, max = 0;
  constexpr MinMax() = default;
  constexpr MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant converts
  constexpr MinMax(float a, float b) : min(a), max(b) {}
  float Pick(float t01) const { return min + (max - min) * t01; }
  constexpr bool operator==(const MinMax&) const = default;
};
template <>
struct FieldTraits<MinMax> {
  static std::string TypeName() { return "a number or [min, max]"; }
  static void Read(MinMax& out, const Json& j, ReadContext& ctx);
  static void Copy(MinMax& dst, const MinMax& src, CopyContext&) { dst = src; }
};

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 10;
  int cycles = 1;  // repeats (0: every `interval` for ever)
  float interval = 0.01f;
  float probability = 1;
};
template <>
struct FieldTraits<ParticleBurst> {
  static std::string TypeName() { return "a burst {\"time\", \"count\", \"cycles\", \"interval\", \"probability\"}"; }
  static void Read(ParticleBurst& out, const Json& j, ReadContext& ctx);
  static void Copy(ParticleBurst& dst, const ParticleBurst& src, CopyContext&) { dst = src; }
};

enum class ParticleShape { Cone, Circle, Edge, Point };
enum class ParticleSpace { Local, World };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleCollisionEvent {
  Vec3 intersection;
  Vec3 normal;
  Vec3 velocity;  // the particle's velocity when it hit
  GameObject* other = nullptr;
};

// What the physics query reports for a particle moving from `from` to `to`.
struct ParticleHit {
  bool hit = false;
  Vec2 point;          // the contact point on the collider's surface
  Vec2 normal;         // the surface's normal there
  float fraction = 0;  // 0..1 of the way
  GameObject* object = nullptr;
};
using ParticleCollisionQuery = std::function<ParticleHit(Vec2 from, Vec2 to, float radius, LayerMask mask)>;
// Sets the query every particle system uses (an empty function: no collisions).
void SetParticleCollisionQuery(ParticleCollisionQuery query);

// Implemented by components that want to hear about particle hits (see above).
class ParticleCollisionReceiver {
 public:
  virtual ~ParticleCollisionReceiver() = default;
  virtual void OnParticleCollision(GameObject& other, Vec3 particleVelocity) = 0;
};

class ParticleSystem : public Renderer {
 public:
  // --- main ---
  float duration = 5;  // seconds of one cycle; infinity: emits for ever
  bool loop = true;
  bool playOnAwake = true;
  float startDelay = 0;
  MinMax startLifetime{5};
  MinMax startSpeed{5};
  MinMax startSize{1};
  MinMax startRotation{0};    // degrees
  MinMax angularVelocity{0};  // degrees per second
  Color startColor = Color::White();
  Color startColor2 = Color::White();  // each particle picks between startColor and this
  bool randomColor = false;
  float gravityModifier = 0;
  float drag = 0;  // velocity lost per second, as a fraction
  ParticleSpace simulationSpace = ParticleSpace::Local;
  int maxParticles = 1000;
  // --- emission ---
  bool emission = true;
  float rateOverTime = 10;
  std::vector<ParticleBurst> bursts;
  // --- shape (in the object's x-y plane; the cone points along local +y) ---
  ParticleShape shape = ParticleShape::Cone;
  float angle = 25;  // cone half-angle, degrees
  float radius = 1;  // cone base / circle radius, half the edge length
  float arc = 360;   // circle: degrees of arc used, from +x
  bool randomDirection = false;
  // --- over lifetime ---
  float sizeOverLifetimeStart = 1;  // size multiplier at birth and at death (linear between)
  float sizeOverLifetimeEnd = 1;
  Color colorOverLifetimeStart = Color::White();  // multiplies the colour (alpha included)
  Color colorOverLifetimeEnd = Color::White();
  // --- drawing ---
  SpriteRef sprite;  // none: a soft round dot
  // --- collision ---
  bool collision = false;
  LayerMask collidesWith = LayerMask::All();
  float bounce = 0.5f;
  float dampen = 0;          // speed lost on a hit, fraction
  float lifetimeLoss = 0;    // life lost on a hit, fraction of the start lifetime
  float radiusScale = 0.5f;  // collision radius = size × this
  bool sendCollisionMessages = true;

  // --- control ---
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Emits `count` particles now (whether playing or not).
  void Emit(int count);
  // Advances the simulation by `seconds` without waiting for frames (tests, prewarm).
  void Simulate(float seconds, bool withChildren = true);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isEmitting() const { return playing_ && !paused_ && emitting_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  // Playing or with live particles (children too).
  bool IsAlive(bool withChildren = true) const;
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return cycleTime_; }

  int GetCollisionEvents(GameObject& other, std::vector<ParticleCollisionEvent>& out) const;

  void Awake() override;
  void Update() override;
  void Draw(DrawContext& ctx) override;

  struct Particle {
    Vec2 position;  // in simulation space
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;
    float angularVelocity = 0;
    Color color = Color::White();
  };
  const std::vector<Particle>& particles() const { return particles_; }

 private:
  std::vector<ParticleSystem*> Family(bool withChildren);
  void Step(float dt);
  void EmitOne(const Affine2D& m);
  void Deliver();

  std::vector<Particle> particles_;
  std::vector<ParticleCollisionEvent> events_;
  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
  float cycleTime_ = 0;
  float delayLeft_ = 0;
  float emitCarry_ = 0;
  std::vector<int> burstDone_;
};

}  // namespace engine
