#pragma once
// The 2D physics of a world: add it with world.AddSubsystem<PhysicsSystem>().
//
// Each fixed step it
//  1. takes over what code changed since the last step: moved or re-parented transforms
//     (bodies and static colliders are teleported there), changed settings of bodies and
//     colliders, changed object layers, joints whose bodies now exist;
//  2. gives bodies with a MovePosition/MoveRotation the velocity for their move;
//  3. steps the simulation (8 velocity and 3 position iterations by default);
//  4. writes the poses of moving bodies back to their transforms (x, y and the rotation about
//     z; z is kept), breaks joints pulled too hard;
//  5. delivers the contacts that began and ended during the step to the components of both
//     objects: solid pairs get OnCollisionEnter2D / OnCollisionExit2D, pairs with a trigger get
//     OnTriggerEnter2D / OnTriggerExit2D. Each collider pair gets one enter when it starts to
//     touch and one exit when it stops (a pair that does both within one step gets both, in
//     that order). The calls go to the enabled components of the collider's object and, when
//     its Rigidbody2D sits on another object, of that object too; components of inactive
//     objects or of objects being destroyed get none. A collider that is disabled or destroyed
//     while touching sends its exits at once (its own object's components no longer get them).
// User code never runs inside the simulation step: contacts are queued and delivered after.
//
// Contacts need a dynamic body on at least one side: static and kinematic colliders do not
// report contacts with each other.
//
// Project settings, in project.json under "physics" (every entry optional):
//   "gravity": [0, -9.81]
//   "ignore": [["Robbers", "Robbers"], ["RobberParts", "Robbers"]]
//        pairs of layers (names, or numbers 0..31) whose colliders pass through each other;
//        every other pair of layers collides
//   "queriesHitTriggers": true       queries see trigger colliders
//   "queriesStartInColliders": false see Physics2D.hpp
//   "velocityIterations": 8, "positionIterations": 3
// A broken entry is logged and its default kept.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/physics/PhysicsTypes.hpp"

namespace engine {

class Collider2D;
class FixedJoint2D;
class Rigidbody2D;
namespace physics_detail {
struct State;
class Listener;
}  // namespace physics_detail

class PhysicsSystem final : public Subsystem {
 public:
  // Reads the "physics" settings of the project applied last (Project::Data()).
  PhysicsSystem();
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // The physics of the current world, or null when it has none.
  static PhysicsSystem* Current();

  void FixedStep(float dt) override;

  // --- settings ---
  Vec2 gravity() const;
  void SetGravity(Vec2 g);
  int velocityIterations = 8;
  int positionIterations = 3;
  // Whether queries see trigger colliders.
  bool queriesHitTriggers = true;
  // Whether casts and rays report colliders they start inside of (at distance 0, normal
  // against the direction). Off by default: a ray starting inside a collider passes out of it
  // unreported and reports only what it meets after.
  bool queriesStartInColliders = false;
  // The collision matrix: colliders on layers a and b collide unless ignored.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;
  // The layers that colliders on `layer` collide with.
  LayerMask GetLayerCollisionMask(int layer) const;
  // Applies a "physics" settings object (see above). Returns false when an entry was broken.
  bool ApplySettings(const nlohmann::json& physics, std::string_view file = "project.json");
  // Takes over moved transforms and changed settings now (queries do this themselves).
  void SyncTransforms();

  // --- queries (Physics2D.hpp has the documented forms) ---
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask);
  int RaycastAll(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit2D> results, LayerMask mask);
  int CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, std::span<RaycastHit2D> results,
                 LayerMask mask);
  int BoxCast(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction, float distance,
              std::span<RaycastHit2D> results, LayerMask mask);
  int OverlapPoint(Vec2 point, std::span<Collider2D*> results, LayerMask mask);
  int OverlapCircle(Vec2 center, float radius, std::span<Collider2D*> results, LayerMask mask);
  int OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter, std::span<Collider2D*> results);

  // --- for tests and tools ---
  int jointCount() const;  // joints holding
  int touchingPairCount() const;

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  friend class FixedJoint2D;
  friend class physics_detail::Listener;

  // registration, from the components' OnEnable / OnDisable
  void Register(Rigidbody2D& rb);
  void Unregister(Rigidbody2D& rb);
  void Register(Collider2D& c);
  void Unregister(Collider2D& c);
  void Register(FixedJoint2D& j);
  void Unregister(FixedJoint2D& j);
  void AdoptExisting();

  void Attach(Collider2D& c);
  void Detach(Collider2D& c);
  Rigidbody2D* FindBodyFor(const Collider2D& c) const;
  void BuildFixtures(Collider2D& c);
  void DestroyFixtures(Collider2D& c);
  // Its shapes moved (or, with moved false, changed in place): the query index follows.
  void Reindex(Collider2D& c, bool moved);
  void Reindex(Rigidbody2D& rb);
  void UpdateMaterial(Collider2D& c);
  void RefreshMass(Rigidbody2D& rb);
  void ApplyBodySettings(Rigidbody2D& rb);
  void SyncBody(Rigidbody2D& rb, bool settings);
  void SyncCollider(Collider2D& c, bool settings);
  void SyncAll(bool force);
  // Before a query: takes over moved transforms; contacts this ends wait for the next delivery.
  void SyncForQuery();
  void TryCreateJoint(FixedJoint2D& j, bool warn);
  void DestroyJoint(FixedJoint2D& j);
  void RefilterLayer(int a, int b);
  void Refilter(Collider2D& c);
  void WriteBack();
  void CheckJointBreaks(float dt);
  void FlushEvents();
  void DeliverEvent(std::size_t index);
  template <class T>
  static void RemoveFrom(std::vector<T*>& list, T& item);

  std::unique_ptr<physics_detail::State> s_;
};

}  // namespace engine
