/*
 * Holds the parts of Component that need the full GameObject and World types: most calls are
 * passed on to the world, with this component as the owner. It also fills the per-class records
 * that spare the world repeated casts and calls to empty hooks.
 */
#include "engine/core/Component.hpp"

#include <atomic>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace engine {

namespace detail {
// Numbers follow the order of first use, so they can differ between runs. The counter is atomic
// because two types may get their slots on different threads at once.
int NewTypeSlot() {
  static std::atomic<int> next{0};
  return next.fetch_add(1);
}
}  // namespace detail

std::int32_t ComponentClass::Learn(int slot, Component* c, std::int32_t (*learn)(Component*)) {
  // Slot 5 in a table of 2 grows it to 6, with slots 2 to 4 marked unknown. A failed cast is
  // stored too, so it isn't tried again.
  if (static_cast<std::size_t>(slot) >= offsets_.size()) offsets_.resize(slot + 1, detail::kCastUnknown);
  return offsets_[slot] = learn(c);
}

Component::~Component() = default;

void Component::FixedUpdate() {
  // class_ is null until the component joins a world.
  if (class_) class_->emptyFixedUpdate = true;
}
void Component::Update() {
  if (class_) class_->emptyUpdate = true;
}
void Component::LateUpdate() {
  if (class_) class_->emptyLateUpdate = true;
}

Transform& Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }
const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the world is told, so hooks run from there see the new state.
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
// The last argument selects all calls, whatever their name.
void Component::CancelInvoke() { world().CancelInvokes(*this, {}, true); }
void Component::CancelInvoke(std::string_view name) { world().CancelInvokes(*this, name, false); }
bool Component::IsInvoking(std::string_view name) const { return world().HasInvoke(*this, name); }

}  // namespace engine
