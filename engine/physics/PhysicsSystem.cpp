#include "engine/physics/PhysicsSystem.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Project.hpp"
#include "engine/physics/PhysicsInternal.hpp"
#include "engine/platform/Log.hpp"

namespace engine {

using namespace physics_detail;

namespace {

struct Pose {
  Vec2 position;
  float angle = 0;  // radians
};

Pose PoseOf(const Transform& t) { return {t.position().xy(), t.Angle2D() * kDeg2Rad}; }

bool SamePose(Vec2 p, float a, Vec2 q, float b) {
  return (p - q).SqrMagnitude() < 1e-12f && std::fabs(AngleDelta(a, b)) < 1e-6f;
}

// Maps the collider object's own space into the space of a body posed at `body`.
Affine2D ToBodySpace(const Transform& t, const Pose& body) {
  Affine2D w = t.WorldMatrix2D();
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
    default:
      return b2_dynamicBody;
  }
}

bool Deliverable(const Component& c) {
  const GameObject& o = c.gameObject();
  return c.enabled() && o.activeInHierarchy() && !c.DestroyRequested() && !o.DestroyRequested();
}

bool Usable(const Component& c) {
  return c.isActiveAndEnabled() && !c.DestroyRequested() && !c.gameObject().DestroyRequested();
}

// Wakes the dynamic bodies in contact with `body` or overlapping its shapes.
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

}  // namespace

template <class T>
void PhysicsSystem::RemoveFrom(std::vector<T*>& list, T& item) {
  std::size_t i = item.index_;
  if (i >= list.size() || list[i] != &item) return;
  list[i] = list.back();
  list[i]->index_ = i;
  list.pop_back();
}

// ---------------------------------------------------------------- contact listener

namespace {
// The event of a touching pair: who, and the relative velocity at the first contact point
// (between the bodies' centres for triggers and for ends).
ContactEvent MakeEvent(b2Contact* contact, Collider2D* a, Collider2D* b, bool begin) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  ContactEvent e;
  e.begin = begin;
  e.sensor = fa->IsSensor() || fb->IsSensor();
  e.a = a;
  e.b = b;
  e.rbA = a->attachedRigidbody();
  e.rbB = b->attachedRigidbody();
  b2Body* ba = fa->GetBody();
  b2Body* bb = fb->GetBody();
  b2Vec2 at = 0.5f * (ba->GetWorldCenter() + bb->GetWorldCenter());
  if (begin && !e.sensor) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    e.pointCount = std::clamp(contact->GetManifold()->pointCount, 0, 2);
    for (int i = 0; i < e.pointCount; ++i) {
      e.points[static_cast<std::size_t>(i)] = wm.points[i];
      e.separations[static_cast<std::size_t>(i)] = wm.separations[i];
    }
    e.normal = wm.normal;
    if (e.pointCount > 0) at = wm.points[0];
  }
  e.relativeVelocity = bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at);
  return e;
}
}  // namespace

void Listener::BeginContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b) return;
  PairState& pair = s_.pairs[PairKey(a->id_, b->id_)];
  if (pair.touching++ > 0) return;
  s_.events.push_back(MakeEvent(contact, a, b, true));
}

void Listener::EndContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b) return;
  auto it = s_.pairs.find(PairKey(a->id_, b->id_));
  if (it == s_.pairs.end() || --it->second.touching > 0) return;
  s_.pairs.erase(it);
  s_.events.push_back(MakeEvent(contact, a, b, false));
}

bool Listener::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  const Collider2D* a = ColliderOf(fa);
  const Collider2D* b = ColliderOf(fb);
  if (!a || !b) return true;
  return (s_.matrix[static_cast<std::size_t>(a->layer_)] >> b->layer_) & 1u;
}

void Listener::SayGoodbye(b2Joint* joint) {
  if (auto* j = reinterpret_cast<FixedJoint2D*>(joint->GetUserData().pointer)) j->joint_ = nullptr;
}

void Listener::SayGoodbye(b2Fixture* fixture) {
  Collider2D* c = ColliderOf(fixture);
  if (!c) return;
  for (std::size_t i = 0; i < c->fixtures_.size(); ++i)
    if (c->fixtures_[i] == fixture) {
      if (i < c->slots_.size()) {
        s_.index.Remove(c->slots_[i]);
        c->slots_.erase(c->slots_.begin() + static_cast<std::ptrdiff_t>(i));
      }
      c->fixtures_.erase(c->fixtures_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

// ---------------------------------------------------------------- the system

PhysicsSystem::PhysicsSystem() : s_(std::make_unique<State>()) {
  s_->world = World::TryCurrent();
  s_->b2 = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
  s_->listener = std::make_unique<Listener>(*s_);
  s_->b2->SetContactListener(s_->listener.get());
  s_->b2->SetContactFilter(s_->listener.get());
  s_->b2->SetDestructionListener(s_->listener.get());
  s_->matrix.fill(0xFFFFFFFFu);
  b2BodyDef ground;
  s_->ground = s_->b2->CreateBody(&ground);
  const auto& project = Project::Data();
  if (project.is_object() && project.contains("physics")) ApplySettings(project["physics"]);
}

PhysicsSystem::~PhysicsSystem() {
  // Components that outlive the physics (their world is going away) just lose their bodies.
  for (Rigidbody2D* rb : s_->bodies) {
    rb->body_ = nullptr;
    rb->system_ = nullptr;
    rb->attached_.clear();
  }
  for (Collider2D* c : s_->colliders) {
    c->body_ = c->ownBody_ = nullptr;
    c->rigidbody_ = nullptr;
    c->fixtures_.clear();
    c->slots_.clear();
    c->system_ = nullptr;
  }
  for (FixedJoint2D* j : s_->joints) {
    j->joint_ = nullptr;
    j->system_ = nullptr;
  }
  s_->b2->SetContactListener(nullptr);
  s_->b2->SetDestructionListener(nullptr);
  s_->b2.reset();
}

PhysicsSystem* PhysicsSystem::Current() {
  World* w = World::TryCurrent();
  return w ? w->GetSubsystem<PhysicsSystem>() : nullptr;
}

Vec2 PhysicsSystem::gravity() const { return FromB2(s_->b2->GetGravity()); }
void PhysicsSystem::SetGravity(Vec2 g) {
  s_->b2->SetGravity(physics_detail::ToB2(g));
  for (Rigidbody2D* rb : s_->bodies)
    if (rb->body_) rb->body_->SetAwake(true);
}

int PhysicsSystem::bodyCount() const { return static_cast<int>(s_->bodies.size()); }
int PhysicsSystem::colliderCount() const {
  int n = 0;
  for (const Collider2D* c : s_->colliders) n += c->fixtures_.empty() ? 0 : 1;
  return n;
}
int PhysicsSystem::jointCount() const {
  int n = 0;
  for (const FixedJoint2D* j : s_->joints) n += j->joint_ ? 1 : 0;
  return n;
}
int PhysicsSystem::touchingPairCount() const { return static_cast<int>(s_->pairs.size()); }

// ---------------------------------------------------------------- settings

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) {
    Log::Error("IgnoreLayerCollision: layers are numbered 0 to 31, got " + std::to_string(a) + " and " +
               std::to_string(b));
    return;
  }
  auto& m = s_->matrix;
  std::uint32_t before = m[static_cast<std::size_t>(a)];
  if (ignore) {
    m[static_cast<std::size_t>(a)] &= ~(1u << b);
    m[static_cast<std::size_t>(b)] &= ~(1u << a);
  } else {
    m[static_cast<std::size_t>(a)] |= 1u << b;
    m[static_cast<std::size_t>(b)] |= 1u << a;
  }
  if (m[static_cast<std::size_t>(a)] != before) RefilterLayer(a, b);
}

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
  return ((s_->matrix[static_cast<std::size_t>(a)] >> b) & 1u) == 0;
}

LayerMask PhysicsSystem::GetLayerCollisionMask(int layer) const {
  if (layer < 0 || layer >= 32) return LayerMask();
  return LayerMask(s_->matrix[static_cast<std::size_t>(layer)]);
}

void PhysicsSystem::RefilterLayer(int a, int b) {
  for (Collider2D* c : s_->colliders)
    if (c->layer_ == a || c->layer_ == b) Refilter(*c);
}

void PhysicsSystem::Refilter(Collider2D& c) {
  for (b2Fixture* f : c.fixtures_) f->Refilter();
  // Sleeping bodies would keep their old contacts' effect (resting on what they now pass through).
  if (!c.body_) return;
  if (c.body_->GetType() == b2_dynamicBody)
    c.body_->SetAwake(true);
  else
    WakeAround(*s_->b2, c.body_);
}

bool PhysicsSystem::ApplySettings(const nlohmann::json& physics, std::string_view file) {
  const std::string where = std::string(file) + ": physics";
  if (physics.is_null()) return true;
  if (!physics.is_object()) {
    Log::Error(where + " should be an object of settings; the physics defaults stay");
    return false;
  }
  bool ok = true;
  auto fail = [&](const std::string& what) {
    Log::Error(where + ": " + what);
    ok = false;
  };
  auto layerOf = [](const nlohmann::json& j) {
    if (j.is_string()) return Layers::NameToLayer(j.get<std::string>());
    if (j.is_number_integer()) {
      int n = j.get<int>();
      return n >= 0 && n < 32 ? n : -1;
    }
    return -1;
  };
  s_->matrix.fill(0xFFFFFFFFu);
  for (auto& [key, value] : physics.items()) {
    if (key == "gravity") {
      if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number())
        SetGravity({value[0].get<float>(), value[1].get<float>()});
      else
        fail("'gravity' should be [x, y]; keeping " + std::to_string(gravity().x) + ", " + std::to_string(gravity().y));
    } else if (key == "ignore") {
      if (!value.is_array()) {
        fail("'ignore' should be a list of [layerA, layerB] pairs; every layer collides with every layer");
        continue;
      }
      for (std::size_t i = 0; i < value.size(); ++i) {
        const auto& pair = value[i];
        int a = pair.is_array() && pair.size() == 2 ? layerOf(pair[0]) : -1;
        int b = pair.is_array() && pair.size() == 2 ? layerOf(pair[1]) : -1;
        if (a < 0 || b < 0) {
          fail("'ignore' item " + std::to_string(i) + " (" + pair.dump() +
               ") should be two known layer names or numbers 0-31; it is skipped");
          continue;
        }
        IgnoreLayerCollision(a, b, true);
      }
    } else if (key == "queriesHitTriggers" || key == "queriesStartInColliders") {
      if (!value.is_boolean()) {
        fail("'" + key + "' should be true or false");
        continue;
      }
      (key == "queriesHitTriggers" ? queriesHitTriggers : queriesStartInColliders) = value.get<bool>();
    } else if (key == "velocityIterations" || key == "positionIterations") {
      if (!value.is_number_integer() || value.get<int>() < 1 || value.get<int>() > 100) {
        fail("'" + key + "' should be a whole number from 1 to 100");
        continue;
      }
      (key == "velocityIterations" ? velocityIterations : positionIterations) = value.get<int>();
    } else {
      Log::Warning(where + ": unknown setting '" + key + "' is ignored");
    }
  }
  // Colliders made before now follow the new matrix.
  for (Collider2D* c : s_->colliders) Refilter(*c);
  return ok;
}

// ---------------------------------------------------------------- registration

void PhysicsSystem::AdoptExisting() {
  if (s_->adopted) return;
  s_->adopted = true;
  if (!s_->world) return;
  // Components enabled before the physics was added to their world.
  for (Rigidbody2D* rb : s_->world->FindObjectsOfType<Rigidbody2D>())
    if (!rb->system_ && Usable(*rb)) Register(*rb);
  for (Collider2D* c : s_->world->FindObjectsOfType<Collider2D>())
    if (!c->system_ && Usable(*c)) Register(*c);
  for (FixedJoint2D* j : s_->world->FindObjectsOfType<FixedJoint2D>())
    if (!j->system_ && Usable(*j)) Register(*j);
}

void PhysicsSystem::Register(Rigidbody2D& rb) {
  if (rb.system_) return;
  if (s_->b2->IsLocked()) return;
  Transform& t = rb.transform();
  Pose pose = PoseOf(t);
  b2BodyDef def;
  def.type = ToB2(rb.bodyType);
  def.position = physics_detail::ToB2(pose.position);
  def.angle = pose.angle;
  def.linearVelocity = physics_detail::ToB2(rb.pendingVelocity_);
  def.angularVelocity = rb.pendingAngularVelocity_ * kDeg2Rad;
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
  rb.applied_ = {rb.bodyType,    rb.mass,           rb.gravityScale, rb.linearDrag,        rb.angularDrag,
                 rb.useAutoMass, rb.freezeRotation, rb.simulated,    rb.collisionDetection};
  rb.syncedVersion_ = t.version();
  rb.syncedPosition_ = pose.position;
  rb.syncedAngle_ = pose.angle;
  rb.movePosition_.reset();
  rb.moveAngle_.reset();
  // Colliders on this object and below (down to another body) now move with this body.
  for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>())
    if (c->system_ == this && c->rigidbody_ != &rb && FindBodyFor(*c) == &rb) {
      Detach(*c);
      Attach(*c);
    }
  RefreshMass(rb);
  for (FixedJoint2D* j : s_->joints)
    if (!j->joint_) TryCreateJoint(*j, false);
  FlushEvents();
}

void PhysicsSystem::Unregister(Rigidbody2D& rb) {
  if (rb.system_ != this) return;
  std::vector<Collider2D*> colliders = rb.attached_;
  for (Collider2D* c : colliders) Detach(*c);
  if (rb.body_) {
    rb.pendingVelocity_ = FromB2(rb.body_->GetLinearVelocity());
    rb.pendingAngularVelocity_ = rb.body_->GetAngularVelocity() * kRad2Deg;
    s_->b2->DestroyBody(rb.body_);  // its joints say goodbye and wait for it again
  }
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
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (const auto& comp : t->gameObject().Components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()))
        if (rb->body_ && rb->system_ == this && !rb->DestroyRequested()) return rb;
  return nullptr;
}

// ---------------------------------------------------------------- colliders

void PhysicsSystem::Attach(Collider2D& c) {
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
  c.appliedToBody_ = ToBodySpace(t, ref);
  BuildFixtures(c);
  if (rb) {
    RefreshMass(*rb);
    rb->body_->SetAwake(true);
  } else {
    WakeAround(*s_->b2, c.body_);
  }
}

void PhysicsSystem::Detach(Collider2D& c) {
  if (!c.body_) return;
  DestroyFixtures(c);
  if (Rigidbody2D* rb = c.rigidbody_) {
    auto& list = rb->attached_;
    list.erase(std::remove(list.begin(), list.end(), &c), list.end());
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
  s_->key.clear();
  s_->key.insert(s_->key.end(), {c.offset.x, c.offset.y});
  c.WriteShapeKey(s_->key);
  c.appliedKey_ = s_->key;

  std::span<const ShapeSpec> shapes = list.used();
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
    DestroyFixtures(c);
    for (const ShapeSpec& spec : shapes) {
      b2FixtureDef def;
      def.shape = &spec.shape();
      def.density = std::max(0.0f, c.density);
      def.friction = std::max(0.0f, c.friction);
      def.restitution = std::max(0.0f, c.bounciness);
      def.isSensor = c.isTrigger;
      def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
      b2Fixture* f = c.body_->CreateFixture(&def);
      c.fixtures_.push_back(f);
      c.slots_.push_back(s_->index.Add(f, &c));
    }
  }
  c.appliedTrigger_ = c.isTrigger;
  c.appliedDensity_ = c.density;
  c.appliedFriction_ = c.friction;
  c.appliedBounciness_ = c.bounciness;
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
  if (!c.body_) {
    for (int slot : c.slots_) s_->index.Remove(slot);
    c.slots_.clear();
    c.fixtures_.clear();
    return;
  }
  for (int slot : c.slots_) s_->index.Remove(slot);
  c.slots_.clear();
  std::vector<b2Fixture*> fixtures;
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
  b->ResetMassData();
  if (rb.useAutoMass) return;
  b2MassData md;
  b->GetMassData(&md);
  float m = std::max(rb.mass, 1e-4f);
  float cc = b2Dot(md.center, md.center);
  b2MassData out;
  out.mass = m;
  out.center = md.center;
  out.I = 0.0f;
  bool hasArea = false;
  for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) hasArea |= f->GetDensity() > 0;
  if (hasArea && md.mass > 0) out.I = (md.I - md.mass * cc) * (m / md.mass) + m * cc;
  b->SetMassData(&out);
}

void PhysicsSystem::ApplyBodySettings(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  if (!b) return;
  auto& a = rb.applied_;
  if (a.bodyType != rb.bodyType) {
    b->SetType(ToB2(rb.bodyType));  // ends its contacts; they begin again as they touch
    rb.movePosition_.reset();
    rb.moveAngle_.reset();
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
  RefreshMass(rb);
  if (b->GetType() != b2_staticBody) b->SetAwake(true);
}

void PhysicsSystem::SyncBody(Rigidbody2D& rb, bool settings) {
  if (!rb.body_) return;
  if (settings && rb.SettingsChanged()) ApplyBodySettings(rb);
  Transform& t = rb.transform();
  std::uint64_t v = t.version();
  if (v == rb.syncedVersion_) return;
  rb.syncedVersion_ = v;
  Pose p = PoseOf(t);
  if (SamePose(p.position, p.angle, rb.syncedPosition_, rb.syncedAngle_)) return;
  // Moved by code: teleport, keeping the body's angle continuous.
  float angle = rb.syncedAngle_ + AngleDelta(p.angle, rb.syncedAngle_);
  b2Body* b = rb.body_;
  b->SetTransform(physics_detail::ToB2(p.position), angle);
  rb.syncedPosition_ = p.position;
  rb.syncedAngle_ = angle;
  Reindex(rb);
  if (b->GetType() == b2_dynamicBody)
    b->SetAwake(true);
  else
    WakeAround(*s_->b2, b);
}

void PhysicsSystem::SyncCollider(Collider2D& c, bool settings) {
  if (!c.system_) return;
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
    Pose ref = c.rigidbody_ ? PoseOf(c.rigidbody_->transform()) : PoseOf(t);
    if (c.ownBody_ && !SamePose(ref.position, ref.angle, c.ownPosition_, c.ownAngle_)) {
      c.ownBody_->SetTransform(physics_detail::ToB2(ref.position), ref.angle);
      c.ownPosition_ = ref.position;
      c.ownAngle_ = ref.angle;
      Reindex(c, true);
      WakeAround(*s_->b2, c.ownBody_);
    }
    Affine2D toBody = ToBodySpace(t, ref);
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
  }
  if (settings &&
      (c.density != c.appliedDensity_ || c.friction != c.appliedFriction_ || c.bounciness != c.appliedBounciness_))
    UpdateMaterial(c);
}

void PhysicsSystem::SyncAll(bool force) {
  AdoptExisting();
  if (s_->b2->IsLocked()) return;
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

void PhysicsSystem::SyncForQuery() { SyncAll(false); }

void PhysicsSystem::SyncTransforms() {
  SyncAll(true);
  FlushEvents();
}

// ---------------------------------------------------------------- joints

void PhysicsSystem::TryCreateJoint(FixedJoint2D& j, bool warn) {
  if (j.joint_ || j.broken_ || j.system_ != this || s_->b2->IsLocked()) return;
  Rigidbody2D* own = j.GetComponent<Rigidbody2D>();
  if (!own) {
    if (warn && !j.warned_)
      Log::Warning(j.gameObject().ToString() + ": FixedJoint2D needs a Rigidbody2D on the same object");
    j.warned_ |= warn;
    return;
  }
  if (!own->body_ || own->system_ != this) return;
  b2Body* other = s_->ground;
  if (j.connectedBody.raw()) {
    Rigidbody2D* cb = j.connectedBody.get();
    if (!cb || !cb->body_ || cb->system_ != this) return;  // gone, or not in the simulation yet
    other = cb->body_;
  }
  if (other == own->body_) return;
  b2WeldJointDef def;
  def.Initialize(own->body_, other, own->body_->GetPosition());
  def.collideConnected = j.enableCollision;
  if (j.frequency > 0) b2AngularStiffness(def.stiffness, def.damping, j.frequency, j.dampingRatio, own->body_, other);
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&j);
  j.joint_ = s_->b2->CreateJoint(&def);
}

void PhysicsSystem::DestroyJoint(FixedJoint2D& j) {
  if (j.joint_) s_->b2->DestroyJoint(j.joint_);
  j.joint_ = nullptr;
}

void PhysicsSystem::CheckJointBreaks(float dt) {
  const float inv = 1.0f / dt;
  for (std::size_t i = 0; i < s_->joints.size(); ++i) {
    FixedJoint2D& j = *s_->joints[i];
    if (!j.joint_) continue;
    j.lastInvDt_ = inv;
    if (!std::isfinite(j.breakForce) && !std::isfinite(j.breakTorque)) continue;
    float force = j.joint_->GetReactionForce(inv).Length();
    float torque = std::fabs(j.joint_->GetReactionTorque(inv));
    if (force > j.breakForce || torque > j.breakTorque) {
      DestroyJoint(j);
      j.broken_ = true;
      j.world().Destroy(&j);
    }
  }
}

// ---------------------------------------------------------------- the step

void PhysicsSystem::FixedStep(float dt) {
  if (!(dt > 0) || s_->b2->IsLocked()) return;
  SyncAll(true);
  FlushEvents();

  // Moves over this step become velocities.
  for (Rigidbody2D* rb : s_->bodies) {
    if (!rb->body_ || (!rb->movePosition_ && !rb->moveAngle_)) continue;
    b2Body* b = rb->body_;
    if (b->GetType() == b2_staticBody) {
      rb->movePosition_.reset();
      rb->moveAngle_.reset();
      continue;
    }
    rb->savedVelocity_ = FromB2(b->GetLinearVelocity());
    rb->savedAngularVelocity_ = b->GetAngularVelocity();
    b2Vec2 v = b->GetLinearVelocity();
    float w = b->GetAngularVelocity();
    if (rb->movePosition_) v = (1.0f / dt) * (physics_detail::ToB2(*rb->movePosition_) - b->GetPosition());
    if (rb->moveAngle_) {
      float turn = AngleDelta(*rb->moveAngle_, b->GetAngle());
      rb->moveAngle_ = b->GetAngle() + turn;
      w = turn / dt;
    }
    b->SetLinearVelocity(v);
    b->SetAngularVelocity(w);
    b->SetAwake(true);
  }

  s_->stepping = true;
  s_->b2->Step(dt, velocityIterations, positionIterations);
  s_->stepping = false;

  for (Rigidbody2D* rb : s_->bodies) {
    if (!rb->body_ || (!rb->movePosition_ && !rb->moveAngle_)) continue;
    b2Body* b = rb->body_;
    b2Vec2 p = rb->movePosition_ ? physics_detail::ToB2(*rb->movePosition_) : b->GetPosition();
    float a = rb->moveAngle_ ? *rb->moveAngle_ : b->GetAngle();
    if (b2DistanceSquared(p, b->GetPosition()) > 1e-12f || std::fabs(a - b->GetAngle()) > 1e-7f) b->SetTransform(p, a);
    b->SetLinearVelocity(physics_detail::ToB2(rb->savedVelocity_));
    b->SetAngularVelocity(rb->savedAngularVelocity_);
    rb->movePosition_.reset();
    rb->moveAngle_.reset();
  }

  WriteBack();
  CheckJointBreaks(dt);
  FlushEvents();
}

void PhysicsSystem::WriteBack() {
  auto& order = s_->writeOrder;
  order.clear();
  bool nested = false;
  for (Rigidbody2D* rb : s_->bodies) {
    b2Body* b = rb->body_;
    if (!b || b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
    if (SamePose(FromB2(b->GetPosition()), b->GetAngle(), rb->syncedPosition_, rb->syncedAngle_)) continue;
    int depth = 0;
    for (const Transform* t = rb->transform().parent(); t; t = t->parent()) ++depth;
    nested |= depth > 0;
    order.emplace_back(depth, rb);
  }
  // Parents first, so that a child body's pose is not moved again by its parent's.
  if (nested) std::stable_sort(order.begin(), order.end(), [](auto& x, auto& y) { return x.first < y.first; });
  for (auto& [depth, rb] : order) {
    b2Body* b = rb->body_;
    Transform& t = rb->transform();
    Vec2 p = FromB2(b->GetPosition());
    float angle = b->GetAngle();
    t.SetPosition({p.x, p.y, t.position().z});
    if (std::fabs(AngleDelta(angle, rb->syncedAngle_)) > 1e-7f) {
      Quat q = t.rotation();
      if (std::fabs(q.x) < 1e-6f && std::fabs(q.y) < 1e-6f)
        t.SetRotation(Quat::RotationZ(angle * kRad2Deg));
      else
        t.SetRotation(Quat::RotationZ(AngleDelta(angle, t.Angle2D() * kDeg2Rad) * kRad2Deg) * q);
    }
    rb->syncedPosition_ = p;
    rb->syncedAngle_ = angle;
    Reindex(*rb);
  }
  for (auto& [depth, rb] : order) rb->syncedVersion_ = rb->transform().version();
}

// ---------------------------------------------------------------- contact delivery

void PhysicsSystem::FlushEvents() {
  if (s_->delivering || s_->stepping || s_->events.empty()) return;
  struct Guard {
    State& s;
    ~Guard() {
      s.events.clear();
      s.delivering = false;
    }
  } guard{*s_};
  s_->delivering = true;
  // Index loop: callbacks may end more contacts (disabling colliders), which queue behind.
  for (std::size_t i = 0; i < s_->events.size(); ++i) DeliverEvent(i);
}

void PhysicsSystem::DeliverEvent(std::size_t index) {
  const ContactEvent e = s_->events[index];  // a copy: the queue may grow meanwhile
  for (int side = 0; side < 2; ++side) {
    Collider2D* self = side == 0 ? e.a : e.b;
    Collider2D* other = side == 0 ? e.b : e.a;
    Rigidbody2D* selfBody = side == 0 ? e.rbA : e.rbB;
    Rigidbody2D* otherBody = side == 0 ? e.rbB : e.rbA;
    GameObject* targets[2] = {&self->gameObject(), nullptr};
    if (selfBody && &selfBody->gameObject() != targets[0]) targets[1] = &selfBody->gameObject();

    Collision2D col;
    if (!e.sensor) {
      col.collider = other;
      col.otherCollider = self;
      col.rigidbody = otherBody;
      col.otherRigidbody = selfBody;
      col.gameObject = &other->gameObject();
      col.transform = &other->transform();
      b2Vec2 rel = side == 0 ? e.relativeVelocity : -e.relativeVelocity;
      col.relativeVelocity = FromB2(rel);
      col.contactCount = e.pointCount;
      Vec2 n = FromB2(side == 0 ? -e.normal : e.normal);  // from the other toward this one
      for (int k = 0; k < e.pointCount; ++k) {
        auto& cp = col.contacts[static_cast<std::size_t>(k)];
        cp.point = FromB2(e.points[static_cast<std::size_t>(k)]);
        cp.normal = n;
        cp.separation = e.separations[static_cast<std::size_t>(k)];
      }
    }
    for (GameObject* target : targets) {
      if (!target) continue;
      // Index loop: a callback may add components.
      for (std::size_t k = 0; k < target->Components().size(); ++k) {
        Component* comp = target->Components()[k].get();
        if (!Deliverable(*comp)) continue;
        if (e.sensor) {
          if (e.begin)
            comp->OnTriggerEnter2D(*other);
          else
            comp->OnTriggerExit2D(*other);
        } else {
          if (e.begin)
            comp->OnCollisionEnter2D(col);
          else
            comp->OnCollisionExit2D(col);
        }
      }
    }
  }
}

}  // namespace engine
