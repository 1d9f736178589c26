// Contacts: the Box2D listener queues the pairs that begin and end touching, and after the
// step they are delivered to the components of both objects.
#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/physics/PhysicsInternal.hpp"
#include "engine/physics/PhysicsSystem.hpp"

namespace engine {

using namespace physics_detail;

namespace {

bool Deliverable(const Component& c) {
  const GameObject& o = c.gameObject();
  return c.enabled() && o.activeInHierarchy() && !c.DestroyRequested() && !o.DestroyRequested();
}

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
  // Taken now, because by the time of delivery the collider may be on another body or on none.
  e.rbA = a->attachedRigidbody();
  e.rbB = b->attachedRigidbody();
  b2Body* ba = fa->GetBody();
  b2Body* bb = fb->GetBody();
  b2Vec2 at = 0.5f * (ba->GetWorldCenter() + bb->GetWorldCenter());
  // Sensors have no contact points, and at an end the points are no longer of use, so both keep
  // pointCount at 0.
  if (begin && !e.sensor) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    // Kept within the two places of the event's arrays.
    e.pointCount = std::clamp(contact->GetManifold()->pointCount, 0, 2);
    for (int i = 0; i < e.pointCount; ++i) {
      e.points[static_cast<std::size_t>(i)] = wm.points[i];
      e.separations[static_cast<std::size_t>(i)] = wm.separations[i];
    }
    e.normal = wm.normal;
    if (e.pointCount > 0) at = wm.points[0];
  }
  // Velocity of b as seen from a, spin included. With a at rest and b falling at 3, it is (0, -3).
  e.relativeVelocity = bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at);
  return e;
}

}  // namespace

void Listener::BeginContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b) return;
  PairState& pair = s_.pairs[PairKey(a->id_, b->id_)];
  // Colliders may have several fixtures, and only the first touching pair counts as the beginning.
  // A two-part collider landing on a floor goes from 0 to 1 with an event, then from 1 to 2
  // without.
  if (pair.touching++ > 0) return;
  s_.events.push_back(MakeEvent(contact, a, b, true));
}

void Listener::EndContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b) return;
  auto it = s_.pairs.find(PairKey(a->id_, b->id_));
  // The reverse of BeginContact: 2 to 1 is silent, and 1 to 0 removes the pair and queues the end.
  // A pair that is not known is ignored.
  if (it == s_.pairs.end() || --it->second.touching > 0) return;
  s_.pairs.erase(it);
  s_.events.push_back(MakeEvent(contact, a, b, false));
}

bool Listener::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  const Collider2D* a = ColliderOf(fa);
  const Collider2D* b = ColliderOf(fb);
  if (!a || !b) return true;
  // For layers 2 and 5 this reads bit 5 of matrix[2]. Box2D may give the fixtures in either order,
  // so the matrix has to hold the same answer at bit 2 of matrix[5]. layer_ is the copy made at
  // the last sync, not the object's live layer.
  return (s_.matrix[static_cast<std::size_t>(a->layer_)] >> b->layer_) & 1u;
}

void Listener::SayGoodbye(b2Joint* joint) {
  // The joint went with one of its bodies. The component stays in the joints list, and
  // TryCreateJoint can make it again.
  if (auto* j = reinterpret_cast<FixedJoint2D*>(joint->GetUserData().pointer)) j->joint_ = nullptr;
}

void Listener::SayGoodbye(b2Fixture* fixture) {
  Collider2D* c = ColliderOf(fixture);
  if (!c) return;
  for (std::size_t i = 0; i < c->fixtures_.size(); ++i)
    if (c->fixtures_[i] == fixture) {
      if (i < c->slots_.size()) {
        // Frees the index entry before the fixture is gone, and erases the same position from both
        // lists to keep them parallel.
        s_.index.Remove(c->slots_[i]);
        c->slots_.erase(c->slots_.begin() + static_cast<std::ptrdiff_t>(i));
      }
      c->fixtures_.erase(c->fixtures_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

// ---------------------------------------------------------------- contact delivery

void PhysicsSystem::FlushEvents() {
  // A call from inside a callback returns at once; the loop already running reaches what was
  // added. During a step events only gather, as the Box2D world is locked.
  if (s_->delivering || s_->stepping || s_->events.empty()) return;
  struct Guard {
    State& s;
    // Runs even if a callback throws, so delivery cannot stay blocked.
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
  // Each object is told from its own side: first a as self and b as other, then the reverse.
  for (int side = 0; side < 2; ++side) {
    Collider2D* self = side == 0 ? e.a : e.b;
    Collider2D* other = side == 0 ? e.b : e.a;
    Rigidbody2D* selfBody = side == 0 ? e.rbA : e.rbB;
    Rigidbody2D* otherBody = side == 0 ? e.rbB : e.rbA;
    GameObject* targets[2] = {&self->gameObject(), nullptr};
    // The body's object hears of contacts of colliders on its children, but is not told twice when
    // the collider sits on the same object.
    if (selfBody && &selfBody->gameObject() != targets[0]) targets[1] = &selfBody->gameObject();

    Collision2D col;
    if (!e.sensor) {
      col.collider = other;
      col.otherCollider = self;
      col.rigidbody = otherBody;
      col.otherRigidbody = selfBody;
      col.gameObject = &other->gameObject();
      col.transform = &other->transform();
      // The event stores b minus a, so the sign turns on the second side; each receiver gets the
      // other's velocity relative to its own.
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
        // Fetched again on each turn, because adding a component may move the vector's storage.
        Component* comp = target->Components()[k].get();
        // Checked right before each call, since an earlier callback of the same event may have
        // disabled or destroyed this component.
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
