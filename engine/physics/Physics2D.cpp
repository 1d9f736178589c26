/*
 * Makes the physics components and ContactFilter2D readable from data, and offers the Physics2D
 * functions to game code. Those functions hold no physics state: nearly all of them fetch the
 * current PhysicsSystem through System() and pass the call on, or give an empty or default answer
 * when there is none. The single-result circle casts, box casts and overlaps are built on the span
 * forms, with a span of one element.
 */
#include "engine/physics/Physics2D.hpp"

#include "engine/core/FieldTraits.hpp"
#include "engine/platform/Log.hpp"

namespace engine {

// Reads into a fresh filter, so keys missing from the JSON get the default values and not whatever
// `out` held before.
void FieldTraits<ContactFilter2D>::Read(ContactFilter2D& out, const Json& j, ReadContext& ctx) {
  if (!j.is_object()) ctx.Fail(TypeName(), j);
  ContactFilter2D f;
  std::string place = ctx.place;
  for (auto& [key, value] : j.items()) {
    // Names the key in error messages. It is built from the saved place each time, so keys do not
    // pile up from one round to the next.
    ctx.place = place + ", '" + key + "'";
    // A key that matches none of the names is reported, so a misspelt setting does not pass
    // silently.
    if (key == "useTriggers")
      FieldTraits<bool>::Read(f.useTriggers, value, ctx);
    else if (key == "useLayerMask")
      FieldTraits<bool>::Read(f.useLayerMask, value, ctx);
    else if (key == "layerMask")
      FieldTraits<LayerMask>::Read(f.layerMask, value, ctx);
    else
      ctx.Fail("one of useTriggers, useLayerMask, layerMask");
  }
  // Gives the caller back its own place for later messages.
  ctx.place = place;
  out = f;
}

void RegisterPhysicsComponents() {
  // The strings are the names that data has to use. Renaming a C++ member leaves them valid, but
  // changing a string breaks data that uses it.
  Registry::Register<Rigidbody2D>("Rigidbody2D")
      .Field("bodyType", &Rigidbody2D::bodyType)
      .Field("mass", &Rigidbody2D::mass)
      .Field("useAutoMass", &Rigidbody2D::useAutoMass)
      .Field("gravityScale", &Rigidbody2D::gravityScale)
      .Field("linearDrag", &Rigidbody2D::linearDrag)
      .Field("angularDrag", &Rigidbody2D::angularDrag)
      .Field("freezeRotation", &Rigidbody2D::freezeRotation)
      .Field("simulated", &Rigidbody2D::simulated)
      .Field("collisionDetection", &Rigidbody2D::collisionDetection);
  // Collider2D is abstract, so this entry serves to hold the shared settings. Each shape below
  // takes them over by this name through Inherit, and a new shared field needs adding only here.
  Registry::Register<Collider2D>("Collider2D")
      .Field("isTrigger", &Collider2D::isTrigger)
      .Field("offset", &Collider2D::offset)
      .Field("density", &Collider2D::density)
      .Field("friction", &Collider2D::friction)
      .Field("bounciness", &Collider2D::bounciness);
  Registry::Register<BoxCollider2D>("BoxCollider2D")
      .Inherit<Collider2D>("Collider2D")
      .Field("size", &BoxCollider2D::size)
      .Field("edgeRadius", &BoxCollider2D::edgeRadius);
  Registry::Register<CircleCollider2D>("CircleCollider2D")
      .Inherit<Collider2D>("Collider2D")
      .Field("radius", &CircleCollider2D::radius);
  Registry::Register<CapsuleCollider2D>("CapsuleCollider2D")
      .Inherit<Collider2D>("Collider2D")
      .Field("size", &CapsuleCollider2D::size)
      .Field("direction", &CapsuleCollider2D::direction);
  Registry::Register<PolygonCollider2D>("PolygonCollider2D")
      .Inherit<Collider2D>("Collider2D")
      .Field("points", &PolygonCollider2D::points);
  Registry::Register<EdgeCollider2D>("EdgeCollider2D")
      .Inherit<Collider2D>("Collider2D")
      .Field("points", &EdgeCollider2D::points)
      .Field("edgeRadius", &EdgeCollider2D::edgeRadius);
  // Has no Inherit because it derives straight from Component, not from Collider2D.
  Registry::Register<FixedJoint2D>("FixedJoint2D")
      .Field("connectedBody", &FixedJoint2D::connectedBody)
      .Field("breakForce", &FixedJoint2D::breakForce)
      .Field("breakTorque", &FixedJoint2D::breakTorque)
      .Field("enableCollision", &FixedJoint2D::enableCollision)
      .Field("frequency", &FixedJoint2D::frequency)
      .Field("dampingRatio", &FixedJoint2D::dampingRatio);
}

namespace Physics2D {

namespace {
// The flag is static, so the error is logged once per program run, not once per world. The
// settings calls come through here too and can be the ones that use it up.
PhysicsSystem* System() {
  PhysicsSystem* s = PhysicsSystem::Current();
  if (!s) {
    static bool warned = false;
    if (!warned) Log::Error("A physics query was made in a world without a PhysicsSystem; it finds nothing");
    warned = true;
  }
  return s;
}
}  // namespace

RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  PhysicsSystem* s = System();
  return s ? s->Raycast(origin, direction, distance, mask) : RaycastHit2D{};
}

RaycastHit2D Linecast(Vec2 start, Vec2 end, LayerMask mask) {
  // The unnormalized difference serves as direction and its length as distance: from (0, 0) to (3,
  // 4) the ray runs 5 units.
  Vec2 d = end - start;
  RaycastHit2D hit = Raycast(start, d, d.Magnitude(), mask);
  return hit;
}

int RaycastAll(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit2D> results, LayerMask mask) {
  PhysicsSystem* s = System();
  return s ? s->RaycastAll(origin, direction, distance, results, mask) : 0;
}

int RaycastNonAlloc(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit2D> results, LayerMask mask) {
  return RaycastAll(origin, direction, distance, results, mask);
}

// Asks again with a larger buffer until the answer fits, since the span form does not tell whether
// hits were left out.
std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  PhysicsSystem* s = System();
  if (!s) return {};
  std::vector<RaycastHit2D> hits(16);
  for (;;) {
    int n = s->RaycastAll(origin, direction, distance, hits, mask);
    // Only a buffer with room to spare proves that nothing was cut off. With 20 hits the first
    // pass fills all 16 places, the second has 64 and returns 20. Exactly 16 hits also cost a
    // second pass.
    if (static_cast<std::size_t>(n) < hits.size()) {
      hits.resize(static_cast<std::size_t>(n));
      return hits;
    }
    hits.resize(hits.size() * 4);
  }
}

int CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, std::span<RaycastHit2D> results,
               LayerMask mask) {
  PhysicsSystem* s = System();
  return s ? s->CircleCast(origin, radius, direction, distance, results, mask) : 0;
}

RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask mask) {
  // Stays a default hit when nothing is met, which is why the returned count can be dropped.
  // Results come nearest first, so the one place gets the nearest.
  RaycastHit2D hit;
  CircleCast(origin, radius, direction, distance, std::span<RaycastHit2D>(&hit, 1), mask);
  return hit;
}

int BoxCast(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction, float distance, std::span<RaycastHit2D> results,
            LayerMask mask) {
  PhysicsSystem* s = System();
  return s ? s->BoxCast(origin, size, angleDegrees, direction, distance, results, mask) : 0;
}

RaycastHit2D BoxCast(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction, float distance, LayerMask mask) {
  RaycastHit2D hit;
  // The one-element span keeps just the nearest hit.
  BoxCast(origin, size, angleDegrees, direction, distance, std::span<RaycastHit2D>(&hit, 1), mask);
  return hit;
}

Collider2D* OverlapPoint(Vec2 point, LayerMask mask) {
  // Stays null when nothing covers the point. Results come in creation order, so with several
  // colliders there the earliest created one is returned.
  Collider2D* found = nullptr;
  OverlapPointAll(point, std::span<Collider2D*>(&found, 1), mask);
  return found;
}

int OverlapPointAll(Vec2 point, std::span<Collider2D*> results, LayerMask mask) {
  PhysicsSystem* s = System();
  return s ? s->OverlapPoint(point, results, mask) : 0;
}

Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask) {
  Collider2D* found = nullptr;
  // As with a point, this is the earliest created match, not the one nearest the centre.
  OverlapCircleAll(center, radius, std::span<Collider2D*>(&found, 1), mask);
  return found;
}

int OverlapCircleAll(Vec2 center, float radius, std::span<Collider2D*> results, LayerMask mask) {
  PhysicsSystem* s = System();
  return s ? s->OverlapCircle(center, radius, results, mask) : 0;
}

// Goes through the collider's own system and not the current world's, so an unregistered collider
// gives 0 without logging.
int OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter, std::span<Collider2D*> results) {
  return collider.Overlap(filter, results);
}

Vec2 gravity() {
  PhysicsSystem* s = System();
  // Zero is also a valid gravity, so the result alone does not show that the system is absent.
  return s ? s->gravity() : Vec2{};
}
void SetGravity(Vec2 g) {
  // Without a system the value is dropped, not kept for one added later; the other setters below
  // behave the same way.
  if (PhysicsSystem* s = System()) s->SetGravity(g);
}
bool queriesHitTriggers() {
  PhysicsSystem* s = System();
  // Falls back to true, the documented default, whereas queriesStartInColliders falls back to
  // false, which is its own default.
  return s ? s->queriesHitTriggers : true;
}
void SetQueriesHitTriggers(bool on) {
  if (PhysicsSystem* s = System()) s->queriesHitTriggers = on;
}
bool queriesStartInColliders() {
  PhysicsSystem* s = System();
  return s && s->queriesStartInColliders;
}
void SetQueriesStartInColliders(bool on) {
  if (PhysicsSystem* s = System()) s->queriesStartInColliders = on;
}
void IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (PhysicsSystem* s = System()) s->IgnoreLayerCollision(layerA, layerB, ignore);
}
bool GetIgnoreLayerCollision(int layerA, int layerB) {
  PhysicsSystem* s = System();
  // Without a system no pair of layers counts as ignored.
  return s && s->GetIgnoreLayerCollision(layerA, layerB);
}
LayerMask GetLayerCollisionMask(int layer) {
  PhysicsSystem* s = System();
  return s ? s->GetLayerCollisionMask(layer) : LayerMask();
}
void SyncTransforms() {
  if (PhysicsSystem* s = System()) s->SyncTransforms();
}

}  // namespace Physics2D
}  // namespace engine
