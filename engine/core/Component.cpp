#include "engine/core/Component.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }
const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (gameObject_) world().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

RoutineHandle Component::StartCoroutine(Routine routine) { return world().StartRoutine(*this, std::move(routine)); }
void Component::StopCoroutine(const RoutineHandle& handle) { world().StopRoutine(handle); }
void Component::StopAllCoroutines() { world().StopRoutines(*this); }

void Component::Invoke(std::function<void()> call, float delaySeconds, std::string name) {
  world().AddInvoke(*this, std::move(call), delaySeconds, false, std::move(name));
}
void Component::InvokeRealtime(std::function<void()> call, float delaySeconds, std::string name) {
  world().AddInvoke(*this, std::move(call), delaySeconds, true, std::move(name));
}
void Component::CancelInvoke() { world().CancelInvokes(*this, {}, true); }
void Component::CancelInvoke(std::string_view name) { world().CancelInvokes(*this, name, false); }
bool Component::IsInvoking(std::string_view name) const { return world().HasInvoke(*this, name); }

}  // namespace engine
