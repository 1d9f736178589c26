/*
 * Runs a list of timed value changes that the world advances once per frame. Add stores a shared
 * state that the returned handle also points to, so settings chained on the handle still reach the
 * tween before it first moves. Advance turns elapsed time into eased progress and passes it to
 * apply, which the Value functions build to mix start and end. Stopping only sets a flag; Advance
 * removes stopped and finished entries after its loop.
 */
#include "engine/core/Tween.hpp"

#include <algorithm>

#include "engine/core/World.hpp"

namespace engine {

TweenHandle TweenRunner::Add(const GameObject& owner, float duration, std::function<void(float, bool)> apply) {
  auto s = std::make_shared<TweenState>();
  s->ownerAlive = owner.AliveToken();
  s->owner = &owner;
  s->duration = duration;
  s->apply = std::move(apply);
  s->createdFrame = owner.world().time().frameCount;
  tweens_.push_back(s);
  return TweenHandle(s);
}

void TweenRunner::Advance(float dt, float unscaledDt, std::uint64_t frame) {
  // Index loop: callbacks may start new tweens.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    // Holds its own reference, because a callback that adds a tween may reallocate the list.
    std::shared_ptr<TweenState> s = tweens_[i];
    if (s->stopped || s->finished) continue;
    // Tested before the owner pointer is used, which may refer to a freed object once the token
    // reads false.
    if (!*s->ownerAlive) {
      s->stopped = true;
      continue;
    }
    if (frame <= s->createdFrame) continue;  // starts moving on the frame after it was made
    if (s->owner->DestroyRequested()) continue;
    // Elapsed time includes the delay: with delay 0.5 and duration 2, an elapsed 1.5 gives t =
    // 0.5. A duration of 0 ends with the first update.
    s->elapsed += s->realtime ? unscaledDt : dt;
    if (s->elapsed < s->delay) continue;
    float t = s->duration > 0 ? (s->elapsed - s->delay) / s->duration : 1.0f;
    bool last = t >= 1.0f;
    float eased = last ? 1.0f : Evaluate(s->ease, t);
    if (s->apply) s->apply(eased, last);
    // apply may itself stop the tween, and then the completion callback is skipped.
    if (last && !s->stopped) {
      s->finished = true;
      if (s->onComplete) s->onComplete();
    }
  }
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](auto& s) { return s->stopped || s->finished; }),
                tweens_.end());
}

// Only marks the entries, so a callback can call it while Advance is walking the list.
void TweenRunner::StopAll(const GameObject& owner) {
  for (auto& s : tweens_)
    if (s->owner == &owner) s->stopped = true;
}

bool TweenRunner::IsTweening(const GameObject& owner) const {
  for (auto& s : tweens_)
    if (s->owner == &owner && !s->stopped && !s->finished) return true;
  return false;
}

namespace Tween {
// The last update delivers the end value itself, not from + (to - from) * 1; curves that
// overshoot (back, elastic) pass beyond it on the way.
TweenHandle Value(const GameObject& owner, float from, float to, float time, std::function<void(float)> update) {
  return owner.world().tweens().Add(owner, time, [from, to, update = std::move(update)](float p, bool last) {
    if (update) update(last ? to : from + (to - from) * p);
  });
}
TweenHandle Value(const GameObject& owner, Vec2 from, Vec2 to, float time, std::function<void(Vec2)> update) {
  return owner.world().tweens().Add(owner, time, [from, to, update = std::move(update)](float p, bool last) {
    if (update) update(last ? to : from + (to - from) * p);
  });
}
TweenHandle Value(const GameObject& owner, Vec3 from, Vec3 to, float time, std::function<void(Vec3)> update) {
  return owner.world().tweens().Add(owner, time, [from, to, update = std::move(update)](float p, bool last) {
    if (update) update(last ? to : from + (to - from) * p);
  });
}
TweenHandle Value(const GameObject& owner, Color from, Color to, float time, std::function<void(Color)> update) {
  return owner.world().tweens().Add(owner, time, [from, to, update = std::move(update)](float p, bool last) {
    if (update) update(last ? to : Color::Lerp(from, to, p));
  });
}
void Stop(const GameObject& owner) { owner.world().tweens().StopAll(owner); }
bool IsTweening(const GameObject& owner) { return owner.world().tweens().IsTweening(owner); }
}  // namespace Tween

}  // namespace engine
