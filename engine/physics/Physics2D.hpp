#pragma once
// 2D physics for game code: the components, and the queries and settings of the current
// world's physics. Every query first takes over transforms moved since the last one, so it sees
// colliders where their objects are now.
//
// Queries:
//  - see colliders on the layers of `mask` (all layers unless given; no layer is special);
//  - see trigger colliders while queriesHitTriggers is on (the default);
//  - a ray or cast that starts inside a collider does not report that collider unless
//    queriesStartInColliders is on (off by default): it passes out of it and reports only
//    what it meets after;
//  - a collider made of several shapes (capsules, split polygons, edge chains) is reported once,
//    at its nearest shape;
//  - lengths are cut to kMaxQueryDistance (so an infinite distance means "the whole level");
//  - the forms taking a `results` span write at most results.size() hits, nearest first (ties
//    in creation order), and return how many they wrote; they allocate nothing once warm.
// Without a PhysicsSystem in the current world every query finds nothing (and logs once).
#include <span>
#include <vector>

#include "engine/physics/Collider2D.hpp"
#include "engine/physics/FixedJoint2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace engine {

// Registers Rigidbody2D, Collider2D (the shared settings), BoxCollider2D, CircleCollider2D,
// CapsuleCollider2D, PolygonCollider2D, EdgeCollider2D and FixedJoint2D with the component
// registry, under those names. Safe to call more than once.
void RegisterPhysicsComponents();

namespace Physics2D {

// The nearest collider on the ray from `origin` along `direction` (need not be unit length)
// within `distance`.
RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity, LayerMask mask = LayerMask::All());
// The nearest collider on the segment from `start` to `end`.
RaycastHit2D Linecast(Vec2 start, Vec2 end, LayerMask mask = LayerMask::All());
int RaycastAll(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit2D> results,
               LayerMask mask = LayerMask::All());
int RaycastNonAlloc(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit2D> results,
                    LayerMask mask = LayerMask::All());
std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                     LayerMask mask = LayerMask::All());

// A circle of `radius` moved from `origin` along `direction` over `distance`: the colliders it
// touches on the way, nearest first. `point` is where it touched, `centroid` the circle's
// centre at that moment.
int CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, std::span<RaycastHit2D> results,
               LayerMask mask = LayerMask::All());
RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance = kInfinity,
                        LayerMask mask = LayerMask::All());
// The same with a box of full `size`, turned by `angleDegrees`, centred on `origin`.
// (Box-against-polygon casts stop up to 0.01 units short: the solver's contact skin.)
int BoxCast(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction, float distance, std::span<RaycastHit2D> results,
            LayerMask mask = LayerMask::All());
RaycastHit2D BoxCast(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction, float distance = kInfinity,
                     LayerMask mask = LayerMask::All());

// Colliders covering a point or overlapping a circle, in creation order.
Collider2D* OverlapPoint(Vec2 point, LayerMask mask = LayerMask::All());
int OverlapPointAll(Vec2 point, std::span<Collider2D*> results, LayerMask mask = LayerMask::All());
Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask = LayerMask::All());
int OverlapCircleAll(Vec2 center, float radius, std::span<Collider2D*> results, LayerMask mask = LayerMask::All());
// Colliders overlapping `collider` (not itself nor those of its own body) that the filter
// accepts. Same as collider.Overlap(filter, results).
int OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter, std::span<Collider2D*> results);

// --- settings of the current world's physics (see PhysicsSystem.hpp) ---
Vec2 gravity();
void SetGravity(Vec2 g);
bool queriesHitTriggers();
void SetQueriesHitTriggers(bool on);
bool queriesStartInColliders();
void SetQueriesStartInColliders(bool on);
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);
LayerMask GetLayerCollisionMask(int layer);
void SyncTransforms();

}  // namespace Physics2D
}  // namespace engine
