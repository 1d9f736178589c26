// A world's physics coming and going, and its counts for tests and tools.
#include "engine/physics/PhysicsSystem.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Project.hpp"
#include "engine/physics/PhysicsInternal.hpp"

namespace engine {

using namespace physics_detail;

// Builds the Box2D world with its listener, matrix and ground body, and takes it down again. The
// project settings come last because applying them needs the world and overwrites the default
// gravity and matrix. The destructor first clears the components' raw pointers into the world,
// then frees it.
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
  // Frees the remaining bodies, fixtures and joints together, so pointers to them must already be
  // cleared.
  s_->b2.reset();
}

PhysicsSystem* PhysicsSystem::Current() {
  World* w = World::TryCurrent();
  // Null covers both no current world and a world without physics.
  return w ? w->GetSubsystem<PhysicsSystem>() : nullptr;
}

int PhysicsSystem::jointCount() const {
  int n = 0;
  // A registered joint may have no Box2D joint, for example after breaking, and then does not
  // count.
  for (const FixedJoint2D* j : s_->joints) n += j->joint_ ? 1 : 0;
  return n;
}
int PhysicsSystem::touchingPairCount() const { return static_cast<int>(s_->pairs.size()); }

}  // namespace engine
