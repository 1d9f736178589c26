#pragma once
// Value tweens: a float or vector animated from a start to an end value over a
// time, after an optional delay, with an easing curve. Each new value goes to the
// update callback; the last update delivers the end value exactly, then the
// completion callback runs. A tween belongs to a scene object and ends with it.
//
//   Tween::Value(gameObject(), 0.0f, 1.0f, 0.3f).SetEase(Ease::OutBack)
//       .OnUpdate([this](float v) { SpawnScale(v); });
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Easing.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class GameObject;

struct TweenState {
  std::shared_ptr<bool> ownerAlive;
  const GameObject* owner = nullptr;
  float duration = 1.0f;
  float delay = 0.0f;
  Ease ease = Ease::Linear;
  bool realtime = false;
  float elapsed = 0.0f;
  std::uint64_t createdFrame = 0;
  // Eased progress (beyond [0, 1] for back and elastic curves) and whether it is the last update.
  std::function<void(float, bool)> apply;
  std::function<void()> onComplete;
  bool stopped = false;
  bool finished = false;
};

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<TweenState> s) : state_(std::move(s)) {}
  TweenHandle& SetEase(Ease e) {
    if (state_) state_->ease = e;
    return *this;
  }
  TweenHandle& SetDelay(float seconds) {
    if (state_) state_->delay = seconds;
    return *this;
  }
  // Runs on real time rather than game time (menus while the game is paused).
  TweenHandle& SetRealtime(bool on = true) {
    if (state_) state_->realtime = on;
    return *this;
  }
  TweenHandle& OnComplete(std::function<void()> f) {
    if (state_) state_->onComplete = std::move(f);
    return *this;
  }
  bool Running() const { return state_ && !state_->stopped && !state_->finished; }
  void Stop() {
    if (state_) state_->stopped = true;
  }

 private:
  std::shared_ptr<TweenState> state_;
};

// The world's list of running tweens.
class TweenRunner {
 public:
  TweenHandle Add(const GameObject& owner, float duration, std::function<void(float, bool)> apply);
  void Advance(float dt, float unscaledDt, std::uint64_t frame);
  void StopAll(const GameObject& owner);
  bool IsTweening(const GameObject& owner) const;
  std::size_t Count() const { return tweens_.size(); }

 private:
  std::vector<std::shared_ptr<TweenState>> tweens_;
};

namespace Tween {
// A float tween; `update` receives each value. Whole numbers are fine: they are floats here.
TweenHandle Value(const GameObject& owner, float from, float to, float time, std::function<void(float)> update);
TweenHandle Value(const GameObject& owner, Vec2 from, Vec2 to, float time, std::function<void(Vec2)> update);
TweenHandle Value(const GameObject& owner, Vec3 from, Vec3 to, float time, std::function<void(Vec3)> update);
TweenHandle Value(const GameObject& owner, Color from, Color to, float time, std::function<void(Color)> update);
// Stops every tween of the object; none of them completes.
void Stop(const GameObject& owner);
bool IsTweening(const GameObject& owner);
}  // namespace Tween

}  // namespace engine
