// The fixed step: moves become velocities, the simulation steps, poses go back to the
// transforms and joints pulled too hard break.
#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsInternal.hpp"
#include "engine/physics/PhysicsSystem.hpp"

// Box2D times each part of its step for its own profile (b2World::GetProfile), asking the
// system clock about ten times a step. Nothing here reads that profile, so the timer that
// Box2D links against is replaced by this one, which never asks: every b2Timer reads 0 ms.
// Box2D's calls go through the shared library's symbol table, so the definitions here are the
// ones the whole program uses (the physics tests check that a step's profile stays 0).
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }

namespace engine {

using namespace physics_detail;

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

void PhysicsSystem::CheckJointBreaks(float dt) {
  const float inv = 1.0f / dt;
  for (std::size_t i = 0; i < s_->joints.size(); ++i) {
    FixedJoint2D& j = *s_->joints[i];
    if (!j.joint_) continue;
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

}  // namespace engine
