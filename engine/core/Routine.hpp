#pragma once
// Timed sequences: C++20 coroutines owned by a component and resumed by the frame loop.
//
//   engine::Routine Blink() {
//     for (int i = 0; i < 3; ++i) {
//       SetVisible(false);
//       co_await engine::WaitForSeconds(0.2f);
//       SetVisible(true);
//       co_await engine::NextFrame();
//     }
//   }
//   ...
//   StartCoroutine(Blink());   // runs at once up to the first wait
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Component;

// What a suspended routine waits for.
struct WaitSpec {
  enum class Kind { NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until, While };
  Kind kind = Kind::NextFrame;
  float seconds = 0;
  std::function<bool()> condition;
};

struct NextFrame {
  WaitSpec Spec() const { return {WaitSpec::Kind::NextFrame, 0, {}}; }
};
struct WaitForEndOfFrame {
  WaitSpec Spec() const { return {WaitSpec::Kind::EndOfFrame, 0, {}}; }
};
// Game seconds: follow the time scale.
struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  WaitSpec Spec() const { return {WaitSpec::Kind::GameSeconds, seconds, {}}; }
};
struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  WaitSpec Spec() const { return {WaitSpec::Kind::RealSeconds, seconds, {}}; }
};
// Goes on at once when the condition already holds; otherwise resumes on the first frame
// where it holds.
struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  WaitSpec Spec() const { return {WaitSpec::Kind::Until, 0, condition}; }
};
// Goes on at once when the condition does not hold; otherwise resumes on the first frame
// where it no longer holds.
struct WaitWhile {
  std::function<bool()> condition;
  explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
  WaitSpec Spec() const { return {WaitSpec::Kind::While, 0, condition}; }
};

class RoutineHandle;
struct RoutineState;

class Routine {
 public:
  struct promise_type {
    WaitSpec wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct Awaiter {
      WaitSpec spec;
      // A condition wait whose condition is already met does not wait at all.
      bool await_ready() const {
        if (spec.kind == WaitSpec::Kind::Until) return !spec.condition || spec.condition();
        if (spec.kind == WaitSpec::Kind::While) return !spec.condition || !spec.condition();
        return false;
      }
      void await_suspend(std::coroutine_handle<promise_type> h) noexcept { h.promise().wait = std::move(spec); }
      void await_resume() const noexcept {}
    };
    template <class W>
    Awaiter await_transform(W w) {
      return Awaiter{w.Spec()};
    }
    // Waiting for another routine (started with StartCoroutine) to end.
    Awaiter await_transform(const RoutineHandle& other);
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
};

// A started routine. Empty when the routine was not valid.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  // True while the routine has not finished and has not been stopped.
  bool Running() const;
  const std::weak_ptr<RoutineState>& State() const { return state_; }

 private:
  std::weak_ptr<RoutineState> state_;
};

// Kept by the world's scheduler.
struct RoutineState {
  std::coroutine_handle<Routine::promise_type> handle;
  Component* owner = nullptr;
  std::uint64_t waitFrame = 0;  // frame in which the current wait began
  std::uint64_t waitPass = 0;   // resume pass in which it began
  double waitUntil = 0;         // game or real time at which a timed wait ends
  bool finished = false;
  bool stopped = false;
  bool resuming = false;
  ~RoutineState() {
    if (handle) handle.destroy();
  }
};

inline bool RoutineHandle::Running() const {
  auto s = state_.lock();
  return s && !s->finished && !s->stopped;
}

inline Routine::promise_type::Awaiter Routine::promise_type::await_transform(const RoutineHandle& other) {
  auto weak = other.State();
  return Awaiter{{WaitSpec::Kind::While, 0, [weak] { return RoutineHandle(weak).Running(); }}};
}

}  // namespace engine
