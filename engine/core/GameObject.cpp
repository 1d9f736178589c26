/*
 * Owns a scene object's components and keeps activeInHierarchy_ equal to its own flag combined
 * with its parent's, reporting attachments and changes to the world.
 */
#include "engine/core/GameObject.hpp"

#include "engine/core/World.hpp"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
  // The transform bypasses Attach and is marked awoken and started here, so the world gets no
  // attach call for it.
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  t->gameObject_ = this;
  t->awoken_ = true;
  t->started_ = true;
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  world_->OnComponentAttached(*raw);
  return raw;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Transform* p = transform_->parent();
  bool parentActive = p ? p->gameObject().activeInHierarchy() : true;
  UpdateActiveInHierarchy(parentActive);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  // The flags of the whole subtree settle before the world hears of the change, so it sees a
  // consistent state.
  if (!SetHierarchyFlag(parentActive)) return;
  world_->OnActiveChanged(*this);
}

bool GameObject::SetHierarchyFlag(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // No change here means none below, so the walk stops.
  if (now == activeInHierarchy_) return false;
  activeInHierarchy_ = now;
  for (Transform* c : transform_->children()) c->gameObject().SetHierarchyFlag(now);
  return true;
}

}  // namespace engine
