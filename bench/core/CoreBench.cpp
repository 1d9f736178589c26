// A frame of the engine with many live components, and template copies.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Tween.hpp"
#include "engine/core/World.hpp"

namespace {

// Changes its transform in both the per-frame and the fixed update, so a frame has real transform
// work to do in each.
class Spinner : public engine::Component {
 public:
  float angle = 0;
  void Update() override {
    angle += 90.0f * engine::Time::deltaTime();
    transform().SetLocalEulerAngles({0, 0, angle});
  }
  void FixedUpdate() override { transform().Translate({0.0f, 0.001f, 0}); }
};

// Holds one endless routine that mostly waits: at 1/60 s a step, 0.1 s is about six frames between
// wake-ups.
class Waiter : public engine::Component {
 public:
  void Start() override { StartCoroutine(Loop()); }
  engine::Routine Loop() {
    for (;;) co_await engine::WaitForSeconds(0.1f);
  }
};

// 1000 components on 500 objects (half nested one level), 100 running routines.
void BM_FrameOf1000Components(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < 250; ++i) {
    engine::GameObject* parent = world.CreateObject("Parent");
    parent->AddComponent<Spinner>();
    parent->AddComponent<Spinner>();
    engine::GameObject* child = world.CreateObject("Child", &parent->transform());
    child->AddComponent<Spinner>();
    // Parents carry 500 spinners and children 250 more; this last slot adds 100 waiters and 150
    // spinners, which makes 1000.
    if (i < 100)
      child->AddComponent<Waiter>();
    else
      child->AddComponent<Spinner>();
  }
  // One step outside the timed loop keeps first-frame work, such as starting the routines, out of
  // the figure.
  world.Step(1.0f / 60.0f);
  for (auto _ : state) world.Step(1.0f / 60.0f);
  // An item is one component in one frame.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameOf1000Components)->Unit(benchmark::kMicrosecond);

void BM_FrameWith200Tweens(benchmark::State& state) {
  engine::World world;
  float sink = 0;
  engine::GameObject* o = world.CreateObject("Tweened");
  for (auto _ : state) {
    state.PauseTiming();
    // A new batch is made only when no tween is left, with the clock paused, so creation is not
    // timed and batches do not pile up.
    if (engine::Tween::IsTweening(*o) == false)
      for (int i = 0; i < 200; ++i)
        engine::Tween::Value(*o, 0.0f, 1.0f, 1.0f, [&sink](float v) { sink += v; }).SetEase(engine::Ease::OutBack);
    state.ResumeTiming();
    world.Step(1.0f / 60.0f);
  }
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_FrameWith200Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace
