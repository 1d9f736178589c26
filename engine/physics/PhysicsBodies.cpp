// Bodies, colliders and joints entering and leaving the simulation, their fixtures, masses and
// materials, and taking over what code changed on them.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/physics/PhysicsInternal.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/platform/Log.hpp"

namespace engine {

namespace physics_detail {

// The contact list finds the bodies that rested on `body` where it was. The box query finds those
// near its present place, which have no contact with it until the next step makes one. Box2D pads
// these boxes, so a body close by but not touching may wake too.
void WakeAround(b2World& world, b2Body* body) {
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
  struct Waker : b2QueryCallback {
    b2Body* self;
    bool ReportFixture(b2Fixture* f) override {
      b2Body* b = f->GetBody();
      if (b != self && b->GetType() == b2_dynamicBody && !b->IsAwake()) b->SetAwake(true);
      return true;
    }
  } waker;
  waker.self = body;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) world.QueryAABB(&waker, f->GetAABB(i));
}

}  // namespace physics_detail

using namespace physics_detail;

namespace {

// Maps the collider object's own space into the space of a body posed at `body`.
Affine2D ToBodySpace(const Transform& t, const Pose& body) {
  Affine2D w = t.WorldMatrix2D();
  // Turning by the negative angle undoes the body's rotation. With the body at (2, 0) turned 90
  // degrees and the collider at (2, 3), the difference (0, 3) becomes (3, 0). The axes are turned
  // but not shifted, so the collider's scale stays in them.
  float c = std::cos(-body.angle), s = std::sin(-body.angle);
  auto turn = [&](Vec2 v) { return Vec2{c * v.x - s * v.y, s * v.x + c * v.y}; };
  return {turn(w.origin - body.position), turn(w.ax), turn(w.ay)};
}

bool Near(Vec2 a, Vec2 b, float tolerance) {
  return std::fabs(a.x - b.x) < tolerance && std::fabs(a.y - b.y) < tolerance;
}
// Equal up to the rounding that writing a body's pose into its transform leaves in its children.
bool SameAffine(const Affine2D& a, const Affine2D& b) {
  return Near(a.origin, b.origin, 1e-4f) && Near(a.ax, b.ax, 1e-5f) && Near(a.ay, b.ay, 1e-5f);
}

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    // Dynamic, and whatever value has no case above.
    default:
      return b2_dynamicBody;
  }
}

bool Usable(const Component& c) {
  // A component waiting to be destroyed can still be enabled; refusing it here keeps it from being
  // attached again on its way out.
  return c.isActiveAndEnabled() && !c.DestroyRequested() && !c.gameObject().DestroyRequested();
}

}  // namespace

template <class T>
void PhysicsSystem::RemoveFrom(std::vector<T*>& list, T& item) {
  // Constant-time removal: the last item fills the gap and takes over its index. Removing index 1
  // of 4 puts item 3 at index 1, so the list's order is not kept. The check against the list makes
  // an outdated index_ harmless.
  std::size_t i = item.index_;
  if (i >= list.size() || list[i] != &item) return;
  list[i] = list.back();
  list[i]->index_ = i;
  list.pop_back();
}

// ---------------------------------------------------------------- registration

void PhysicsSystem::AdoptExisting() {
  if (s_->adopted) return;
  // Set before the registrations below, because they can deliver events, and a callback may come
  // back into a sync.
  s_->adopted = true;
  if (!s_->world) return;
  // Components enabled before the physics was added to their world.
  for (Rigidbody2D* rb : s_->world->FindObjectsOfType<Rigidbody2D>())
    if (!rb->system_ && Usable(*rb)) Register(*rb);
  // Colliders come after the bodies so that they attach straight to the right one, instead of
  // first getting a static body of their own. Joints come last because they need their bodies.
  for (Collider2D* c : s_->world->FindObjectsOfType<Collider2D>())
    if (!c->system_ && Usable(*c)) Register(*c);
  for (FixedJoint2D* j : s_->world->FindObjectsOfType<FixedJoint2D>())
    if (!j->system_ && Usable(*j)) Register(*j);
}

void PhysicsSystem::Register(Rigidbody2D& rb) {
  if (rb.system_) return;
  // Box2D creates no bodies while its world is locked in a step. system_ stays null, so the
  // component still counts as unregistered.
  if (s_->b2->IsLocked()) return;
  Transform& t = rb.transform();
  Pose pose = PoseOf(t);
  b2BodyDef def;
  def.type = ToB2(rb.bodyType);
  def.position = physics_detail::ToB2(pose.position);
  def.angle = pose.angle;
  // The velocity kept while there was no body, such as the one Unregister saved. The component
  // holds the angular part in degrees per second: 180 becomes about 3.14 radians.
  def.linearVelocity = physics_detail::ToB2(rb.pendingVelocity_);
  def.angularVelocity = rb.pendingAngularVelocity_ * kDeg2Rad;
  // Box2D requires damping of zero or more; a negative value would speed the body up.
  def.linearDamping = std::max(0.0f, rb.linearDrag);
  def.angularDamping = std::max(0.0f, rb.angularDrag);
  def.gravityScale = rb.gravityScale;
  def.fixedRotation = rb.freezeRotation;
  def.bullet = rb.collisionDetection == CollisionDetectionMode2D::Continuous;
  def.enabled = rb.simulated;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
  rb.body_ = s_->b2->CreateBody(&def);
  rb.system_ = this;
  rb.index_ = s_->bodies.size();
  s_->bodies.push_back(&rb);
  // What the body was built with, for later comparison with the public fields. The order must
  // match the same list in ApplyBodySettings.
  rb.applied_ = {rb.bodyType,    rb.mass,           rb.gravityScale, rb.linearDrag,        rb.angularDrag,
                 rb.useAutoMass, rb.freezeRotation, rb.simulated,    rb.collisionDetection};
  // Records the pose the body starts from, so that SyncBody takes only later changes of the
  // transform for a teleport.
  rb.syncedVersion_ = t.version();
  rb.syncedPosition_ = pose.position;
  rb.syncedAngle_ = pose.angle;
  rb.movePosition_.reset();
  rb.moveAngle_.reset();
  // Colliders on this object and below (down to another body) now move with this body.
  for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>())
    if (c->system_ == this && c->rigidbody_ != &rb && FindBodyFor(*c) == &rb) {
      // A Box2D fixture cannot change bodies, so the fixtures are destroyed and made again on the
      // new one. A static body the collider had of its own goes too.
      Detach(*c);
      Attach(*c);
    }
  // Attach has done this for each collider it moved, but a body without any still needs its manual
  // mass.
  RefreshMass(rb);
  // Joints that were waiting for this body can be made now. No warning yet, since the other body
  // may still be on its way.
  for (FixedJoint2D* j : s_->joints)
    if (!j->joint_) TryCreateJoint(*j, false);
  // Moving colliders between bodies can end contacts. Their events go out only now that the body
  // is fully set up, because callbacks may change it again.
  FlushEvents();
}

void PhysicsSystem::Unregister(Rigidbody2D& rb) {
  if (rb.system_ != this) return;
  // A copy, because Detach takes each collider out of attached_, and the list is needed again
  // below.
  std::vector<Collider2D*> colliders = rb.attached_;
  for (Collider2D* c : colliders) Detach(*c);
  if (rb.body_) {
    // Register starts the next body with these, so a body that is disabled and enabled again keeps
    // its motion.
    rb.pendingVelocity_ = FromB2(rb.body_->GetLinearVelocity());
    rb.pendingAngularVelocity_ = rb.body_->GetAngularVelocity() * kRad2Deg;
    s_->b2->DestroyBody(rb.body_);  // its joints say goodbye and wait for it again
  }
  // With body_ and system_ cleared, FindBodyFor passes over this component when the colliders look
  // for a body below.
  rb.body_ = nullptr;
  rb.attached_.clear();
  RemoveFrom(s_->bodies, rb);
  rb.system_ = nullptr;
  rb.movePosition_.reset();
  rb.moveAngle_.reset();
  // Colliders that stay enabled find their next body up, or become static.
  for (Collider2D* c : colliders)
    if (c->system_ == this && !c->body_ && Usable(*c)) Attach(*c);
  FlushEvents();
}

void PhysicsSystem::Register(Collider2D& c) {
  if (c.system_) return;
  if (s_->b2->IsLocked()) return;
  c.system_ = this;
  // A new id for each registration, so the touch counts in `pairs`, which are keyed by id, cannot
  // mix with those of an earlier one.
  c.id_ = s_->nextColliderId++;
  c.index_ = s_->colliders.size();
  s_->colliders.push_back(&c);
  c.layer_ = c.gameObject().layer();
  Attach(c);
  FlushEvents();
}

void PhysicsSystem::Unregister(Collider2D& c) {
  if (c.system_ != this) return;
  Detach(c);
  RemoveFrom(s_->colliders, c);
  c.system_ = nullptr;
  // Its exits go out now, while both colliders of each pair still exist.
  FlushEvents();
}

void PhysicsSystem::Register(FixedJoint2D& j) {
  if (j.system_) return;
  // The joint joins the list even when it cannot be made yet. Register(Rigidbody2D&) and each
  // forced sync try again for those whose joint_ is still null.
  j.system_ = this;
  j.index_ = s_->joints.size();
  s_->joints.push_back(&j);
  TryCreateJoint(j, false);
}

void PhysicsSystem::Unregister(FixedJoint2D& j) {
  if (j.system_ != this) return;
  DestroyJoint(j);
  RemoveFrom(s_->joints, j);
  j.system_ = nullptr;
}

Rigidbody2D* PhysicsSystem::FindBodyFor(const Collider2D& c) const {
  // The nearest body wins, starting with the collider's own object. A body that is not registered
  // here, or is about to be destroyed, is skipped, so the collider goes to the next one further
  // up.
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (const auto& comp : t->gameObject().Components())
      if (auto* rb = comp->As<Rigidbody2D>())
        if (rb->body_ && rb->system_ == this && !rb->DestroyRequested()) return rb;
  return nullptr;
}

// ---------------------------------------------------------------- colliders

void PhysicsSystem::Attach(Collider2D& c) {
  // Does nothing for a collider that already has a body; to change bodies, call Detach first.
  if (c.body_) return;
  Transform& t = c.transform();
  Rigidbody2D* rb = FindBodyFor(c);
  Pose ref;
  if (rb) {
    c.rigidbody_ = rb;
    c.body_ = rb->body_;
    rb->attached_.push_back(&c);
    ref = PoseOf(rb->transform());
  } else {
    // With no body above it, the collider gets a static body at its own pose. Only the collider's
    // ownBody_ records it, and Detach destroys it.
    ref = PoseOf(t);
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = physics_detail::ToB2(ref.position);
    def.angle = ref.angle;
    c.ownBody_ = s_->b2->CreateBody(&def);
    c.body_ = c.ownBody_;
    c.ownPosition_ = ref.position;
    c.ownAngle_ = ref.angle;
  }
  c.layer_ = c.gameObject().layer();
  c.syncedVersion_ = t.version();
  // Fixtures are built in the space of the body, so the map is taken against the body's pose, not
  // the world.
  c.appliedToBody_ = ToBodySpace(t, ref);
  c.checkedFrameValid_ = false;
  BuildFixtures(c);
  if (rb) {
    RefreshMass(*rb);
    // A sleeping body would ignore its new shape until something woke it. A static body never
    // wakes, so in the other branch its surroundings are woken instead.
    rb->body_->SetAwake(true);
  } else {
    WakeAround(*s_->b2, c.body_);
  }
}

void PhysicsSystem::Detach(Collider2D& c) {
  c.checkedFrameValid_ = false;
  if (!c.body_) return;
  // Goes first, while body_ and rigidbody_ are still set: destroying a touching fixture calls
  // EndContact, which asks the collider for its rigidbody.
  DestroyFixtures(c);
  if (Rigidbody2D* rb = c.rigidbody_) {
    auto& list = rb->attached_;
    list.erase(std::remove(list.begin(), list.end(), &c), list.end());
    // The remaining colliders now decide the centre of mass and, with useAutoMass, the mass.
    RefreshMass(*rb);
    if (rb->body_) rb->body_->SetAwake(true);
  }
  if (c.ownBody_) s_->b2->DestroyBody(c.ownBody_);
  c.body_ = c.ownBody_ = nullptr;
  c.rigidbody_ = nullptr;
}

void PhysicsSystem::BuildFixtures(Collider2D& c) {
  ShapeList& list = s_->shapes;
  list.Clear();
  c.BuildShapes(c.appliedToBody_, list);
  // The key holds the offset and then the shape's own values. SyncCollider builds it in the same
  // order to see whether the shape changed, so the two must stay alike.
  s_->key.clear();
  s_->key.insert(s_->key.end(), {c.offset.x, c.offset.y});
  c.WriteShapeKey(s_->key);
  c.appliedKey_ = s_->key;

  std::span<const ShapeSpec> shapes = list.used();
  // In-place change needs the same number and kinds of shapes and the same trigger flag. A circle
  // with a new radius qualifies; an outline that went from one polygon to two does not, and its
  // contacts end and begin again.
  bool same = !c.fixtures_.empty() && c.fixtures_.size() == shapes.size() && c.appliedTrigger_ == c.isTrigger;
  for (std::size_t i = 0; same && i < shapes.size(); ++i) same = c.fixtures_[i]->GetType() == shapes[i].type;
  if (same) {
    // Same kinds of shapes: change them in place, so that touching pairs stay touching.
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      b2Shape* s = c.fixtures_[i]->GetShape();
      switch (shapes[i].type) {
        case b2Shape::e_circle:
          *static_cast<b2CircleShape*>(s) = shapes[i].circle;
          break;
        case b2Shape::e_polygon:
          *static_cast<b2PolygonShape*>(s) = shapes[i].polygon;
          break;
        case b2Shape::e_edge:
          *static_cast<b2EdgeShape*>(s) = shapes[i].edge;
          break;
        default:
          break;
      }
    }
    c.body_->SetTransform(c.body_->GetPosition(), c.body_->GetAngle());  // refreshes the shapes' boxes
    Reindex(c, false);
  } else {
    // Also the path for an empty list: the old fixtures go and none replace them, which leaves the
    // collider attached but without shape.
    DestroyFixtures(c);
    for (const ShapeSpec& spec : shapes) {
      b2FixtureDef def;
      def.shape = &spec.shape();
      def.density = std::max(0.0f, c.density);
      def.friction = std::max(0.0f, c.friction);
      def.restitution = std::max(0.0f, c.bounciness);
      def.isSensor = c.isTrigger;
      def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
      // Box2D copies the shape, so the scratch list can be used again for the next collider.
      b2Fixture* f = c.body_->CreateFixture(&def);
      c.fixtures_.push_back(f);
      // slots_ and fixtures_ run in parallel: entry i of one belongs to entry i of the other, and
      // Listener::SayGoodbye depends on it.
      c.slots_.push_back(s_->index.Add(f, &c));
    }
  }
  c.appliedTrigger_ = c.isTrigger;
  c.appliedDensity_ = c.density;
  c.appliedFriction_ = c.friction;
  c.appliedBounciness_ = c.bounciness;
  // At most one warning for each collider, since a shape that changes often would fill the log. No
  // shape at all is reported before a crossing outline, and that before parts left out.
  if ((shapes.empty() || list.rejected > 0 || list.selfCrossing) && !c.warnedEmpty_) {
    c.warnedEmpty_ = true;
    std::string what = shapes.empty()
                           ? "has no usable shape (a size, radius or outline too small or flat) and "
                             "collides with nothing"
                           : (list.selfCrossing ? "has an outline that crosses itself; it was split as "
                                                  "well as possible"
                                                : "has parts too small or thin to simulate; they are left out");
    Log::Warning(c.gameObject().ToString() + ": collider " + what);
  }
}

void PhysicsSystem::DestroyFixtures(Collider2D& c) {
  // Without a body the fixture pointers may no longer be valid, so they are dropped without being
  // used.
  if (!c.body_) {
    for (int slot : c.slots_) s_->index.Remove(slot);
    c.slots_.clear();
    c.fixtures_.clear();
    return;
  }
  for (int slot : c.slots_) s_->index.Remove(slot);
  c.slots_.clear();
  std::vector<b2Fixture*> fixtures;
  // The collider's own list is emptied first, so that the listener, called while contacts end,
  // does not find fixtures half destroyed in it.
  fixtures.swap(c.fixtures_);
  for (b2Fixture* f : fixtures) c.body_->DestroyFixture(f);
}

void PhysicsSystem::Reindex(Collider2D& c, bool moved) {
  for (int slot : c.slots_) {
    if (moved)
      s_->index.Moved(slot);
    else
      s_->index.Reshaped(slot);
  }
}

void PhysicsSystem::Reindex(Rigidbody2D& rb) {
  for (Collider2D* c : rb.attached_) Reindex(*c, true);
}

void PhysicsSystem::UpdateMaterial(Collider2D& c) {
  bool densityChanged = c.appliedDensity_ != c.density;
  for (b2Fixture* f : c.fixtures_) {
    // SetDensity leaves the body's mass as it was; RefreshMass at the end works it out again.
    f->SetDensity(std::max(0.0f, c.density));
    f->SetFriction(std::max(0.0f, c.friction));
    f->SetRestitution(std::max(0.0f, c.bounciness));
  }
  if (c.body_)
    for (b2ContactEdge* e = c.body_->GetContactList(); e; e = e->next) {
      b2Contact* k = e->contact;
      if (ColliderOf(k->GetFixtureA()) == &c || ColliderOf(k->GetFixtureB()) == &c) {
        k->ResetFriction();
        k->ResetRestitution();
      }
    }
  c.appliedDensity_ = c.density;
  c.appliedFriction_ = c.friction;
  c.appliedBounciness_ = c.bounciness;
  if (densityChanged && c.rigidbody_) RefreshMass(*c.rigidbody_);
}

// ---------------------------------------------------------------- bodies

void PhysicsSystem::RefreshMass(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  if (!b || b->GetType() != b2_dynamicBody) return;
  // Works out mass, centre and inertia from the fixtures' densities. With useAutoMass that is the
  // result; otherwise only the centre and the spread of mass are taken from it.
  b->ResetMassData();
  if (rb.useAutoMass) return;
  b2MassData md;
  b->GetMassData(&md);
  // Box2D replaces a mass of zero or less with 1, so a tiny positive one is the minimum.
  float m = std::max(rb.mass, 1e-4f);
  float cc = b2Dot(md.center, md.center);
  b2MassData out;
  out.mass = m;
  out.center = md.center;
  // Zero inertia means forces do not turn the body; it stays so when no fixture has density.
  out.I = 0.0f;
  bool hasArea = false;
  for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) hasArea |= f->GetDensity() > 0;
  // Box2D gives inertia about the body's origin. It is moved to the centre of mass, scaled to the
  // wanted mass and moved back. With mass 2, inertia 3 and centre (1, 0), the part about the
  // centre is 3 - 2 = 1; for mass 4 it becomes 2, and 2 + 4 gives 6.
  if (hasArea && md.mass > 0) out.I = (md.I - md.mass * cc) * (m / md.mass) + m * cc;
  b->SetMassData(&out);
}

void PhysicsSystem::ApplyBodySettings(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  if (!b) return;
  auto& a = rb.applied_;
  if (a.bodyType != rb.bodyType) {
    b->SetType(ToB2(rb.bodyType));  // ends its contacts; they begin again as they touch
    // Move targets set for the old type are dropped.
    rb.movePosition_.reset();
    rb.moveAngle_.reset();
    // The query index keeps static and moving fixtures apart, so each one has to be sorted again.
    for (Collider2D* c : rb.attached_)
      for (int slot : c->slots_) s_->index.Reclassify(slot);
  }
  if (a.simulated != rb.simulated) b->SetEnabled(rb.simulated);
  b->SetGravityScale(rb.gravityScale);
  b->SetLinearDamping(std::max(0.0f, rb.linearDrag));
  b->SetAngularDamping(std::max(0.0f, rb.angularDrag));
  if (b->IsFixedRotation() != rb.freezeRotation) b->SetFixedRotation(rb.freezeRotation);
  b->SetBullet(rb.collisionDetection == CollisionDetectionMode2D::Continuous);
  rb.applied_ = {rb.bodyType,    rb.mass,           rb.gravityScale, rb.linearDrag,        rb.angularDrag,
                 rb.useAutoMass, rb.freezeRotation, rb.simulated,    rb.collisionDetection};
  // Must follow SetType and SetFixedRotation: both work the mass out from the fixtures again,
  // which would replace a manual one.
  RefreshMass(rb);
  // A sleeping body would not feel new gravity or damping until it was woken.
  if (b->GetType() != b2_staticBody) b->SetAwake(true);
}

void PhysicsSystem::SyncBody(Rigidbody2D& rb, bool settings) {
  if (!rb.body_) return;
  if (settings && rb.SettingsChanged()) ApplyBodySettings(rb);
  Transform& t = rb.transform();
  std::uint64_t v = t.version();
  if (v == rb.syncedVersion_) return;
  // Stored even when the pose turns out the same, as after a change of scale, so the comparison is
  // not repeated each sync.
  rb.syncedVersion_ = v;
  Pose p = PoseOf(rb);
  if (SamePose(p.position, p.angle, rb.syncedPosition_, rb.syncedAngle_)) return;
  // Moved by code: teleport, keeping the body's angle continuous.
  float angle = rb.syncedAngle_ + AngleDelta(p.angle, rb.syncedAngle_);
  b2Body* b = rb.body_;
  // With the body at 350 degrees and the transform reading 10, the difference is 20 and the body
  // goes to 370, not back by 340.
  b->SetTransform(physics_detail::ToB2(p.position), angle);
  rb.syncedPosition_ = p.position;
  rb.syncedAngle_ = angle;
  // After SetTransform, because the index needs the fixtures' new boxes.
  Reindex(rb);
  if (b->GetType() == b2_dynamicBody)
    b->SetAwake(true);
  else
    WakeAround(*s_->b2, b);
}

void PhysicsSystem::SyncCollider(Collider2D& c, bool settings) {
  if (!c.system_) return;
  // A collider left without a body tries again here, in a query's sync too.
  if (!c.body_) {
    if (Usable(c)) Attach(c);
    return;
  }
  if (settings) {
    int layer = c.gameObject().layer();
    if (layer != c.layer_) {
      c.layer_ = layer;
      Refilter(c);
    }
  }
  Transform& t = c.transform();
  std::uint64_t v = t.version();
  bool moved = v != c.syncedVersion_;
  if (!moved && !settings) return;
  if (moved) {
    // Detach and Attach rebuild everything from the current values, so nothing below is needed
    // after them.
    if (FindBodyFor(c) != c.rigidbody_) {  // re-parented under another body, or out of one
      Detach(c);
      Attach(c);
      return;
    }
    c.syncedVersion_ = v;
  }
  bool shapeChanged = false;
  if (settings) {
    std::vector<float>& key = s_->key;
    key.clear();
    key.insert(key.end(), {c.offset.x, c.offset.y});
    c.WriteShapeKey(key);
    shapeChanged = key != c.appliedKey_ || c.isTrigger != c.appliedTrigger_;
  }
  if (moved || shapeChanged) {
    Pose ref = c.rigidbody_ ? PoseOf(*c.rigidbody_) : PoseOf(t);
    // Only a collider with a static body of its own moves that body here; a shared body was moved
    // by SyncBody before.
    if (c.ownBody_ && !SamePose(ref.position, ref.angle, c.ownPosition_, c.ownAngle_)) {
      c.ownBody_->SetTransform(physics_detail::ToB2(ref.position), ref.angle);
      c.ownPosition_ = ref.position;
      c.ownAngle_ = ref.angle;
      Reindex(c, true);
      WakeAround(*s_->b2, c.ownBody_);
    }
    // A collider posed by its own transform (a robber's capsule on its body, a wall's box on
    // its static body) that only moved keeps its body-space map: skip working it out again.
    const bool ownFrame = !c.rigidbody_ || &c.rigidbody_->transform() == &t;
    const Quat rotation = ownFrame ? t.rotation() : Quat{};
    const Vec3 scale = ownFrame ? t.lossyScale() : Vec3{};
    // When the collider and its body share one transform, position cancels out of the body-space
    // map, so equal rotation and scale mean an equal map.
    const bool sameFrame = ownFrame && c.checkedFrameValid_ && Identical(rotation, c.checkedRotation_) &&
                           Identical(scale, c.checkedScale_);
    if (shapeChanged || !sameFrame) {
      Affine2D toBody = ToBodySpace(t, ref);
      // A child that was carried along by its body has a new world pose but the same map up to
      // rounding. Without the tolerance its fixtures would be rebuilt with each move.
      if (shapeChanged || !SameAffine(toBody, c.appliedToBody_)) {
        c.appliedToBody_ = toBody;
        BuildFixtures(c);
        if (c.rigidbody_) {
          RefreshMass(*c.rigidbody_);
          if (c.body_) c.body_->SetAwake(true);
        } else if (c.body_) {
          WakeAround(*s_->b2, c.body_);
        }
      }
      c.checkedFrameValid_ = ownFrame && c.body_;
      c.checkedRotation_ = rotation;
      c.checkedScale_ = scale;
    }
  }
  if (settings &&
      (c.density != c.appliedDensity_ || c.friction != c.appliedFriction_ || c.bounciness != c.appliedBounciness_))
    UpdateMaterial(c);
}

void PhysicsSystem::SyncAll(bool force) {
  AdoptExisting();
  if (s_->b2->IsLocked()) return;
  // Read before the work, so that a transform changed during the sync is still seen as new by the
  // next one.
  std::uint64_t latest = Transform::LatestVersion();
  if (!force && latest == s_->syncedTransforms) return;
  // A query takes over moves only; settings and layers wait for the step (or a Set... call).
  for (std::size_t i = 0; i < s_->bodies.size(); ++i) SyncBody(*s_->bodies[i], force);
  for (std::size_t i = 0; i < s_->colliders.size(); ++i) SyncCollider(*s_->colliders[i], force);
  if (force)
    for (std::size_t i = 0; i < s_->joints.size(); ++i)
      if (!s_->joints[i]->joint_) TryCreateJoint(*s_->joints[i], true);
  s_->syncedTransforms = latest;
}

// Contacts ended by this sync stay queued; callbacks do not run in the middle of a query.
void PhysicsSystem::SyncForQuery() { SyncAll(false); }

void PhysicsSystem::SyncTransforms() {
  SyncAll(true);
  FlushEvents();
}

// ---------------------------------------------------------------- joints

void PhysicsSystem::TryCreateJoint(FixedJoint2D& j, bool warn) {
  // A broken joint is not made again here.
  if (j.joint_ || j.broken_ || j.system_ != this || s_->b2->IsLocked()) return;
  Rigidbody2D* own = j.GetComponent<Rigidbody2D>();
  if (!own) {
    if (warn && !j.warned_)
      Log::Warning(j.gameObject().ToString() + ": FixedJoint2D needs a Rigidbody2D on the same object");
    // One warning for each joint, and only from a forced sync, when the body has had its chance to
    // register.
    j.warned_ |= warn;
    return;
  }
  if (!own->body_ || own->system_ != this) return;
  b2Body* other = s_->ground;
  // A connected body that was set but is gone must not fall back to the ground, or the object
  // would be pinned to the world.
  if (j.connectedBody.raw()) {
    Rigidbody2D* cb = j.connectedBody.get();
    if (!cb || !cb->body_ || cb->system_ != this) return;  // gone, or not in the simulation yet
    other = cb->body_;
  }
  if (other == own->body_) return;
  b2WeldJointDef def;
  // Takes the bodies' present offset and angle as the ones to hold, so both should be in place
  // before the joint is made.
  def.Initialize(own->body_, other, own->body_->GetPosition());
  def.collideConnected = j.enableCollision;
  // At frequency 0 the stiffness stays 0, which Box2D treats as a rigid weld.
  if (j.frequency > 0) b2AngularStiffness(def.stiffness, def.damping, j.frequency, j.dampingRatio, own->body_, other);
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&j);
  j.joint_ = s_->b2->CreateJoint(&def);
}

void PhysicsSystem::DestroyJoint(FixedJoint2D& j) {
  if (j.joint_) s_->b2->DestroyJoint(j.joint_);
  // Box2D calls SayGoodbye only for joints that go with a body, so the pointer is cleared by hand
  // here.
  j.joint_ = nullptr;
}

}  // namespace engine
