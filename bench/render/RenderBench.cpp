// A busy frame drawn by the headless picture backend at 540x960 (the window's renderer on an
// offscreen window; MARROWBY_PICTURES=software for SDL's software renderer): 200 sprites, 10 particle
// systems, 5 texts and a 600-point rope. Reports the time of one whole frame (simulation
// and drawing) and of its parts.
//
//   bench_render                       the benchmarks
//   MARROWBY_BENCH_SHOT=busy.png bench_render   also writes a picture of the scene
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Random.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace {

using namespace engine;

struct BusyScene {
  World world;
  RenderSystem* render = nullptr;
  std::vector<Transform*> movers;

  explicit BusyScene(bool drawEveryFrame) {
    Log::SetMinimumLevel(LogLevel::Warning);
    Random::Seed(3);
    world.NewScene("Bench");
    RenderOptions o;
    o.headless = true;
    o.width = 540;
    o.height = 960;
    o.drawEveryFrame = drawEveryFrame;
    render = &AddRendering(world, o);

    GameObject* cam = world.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    auto* c = cam->AddComponent<Camera>();
    c->orthographicSize = 9.6f;  // the game's view: 10.8 x 19.2 units
    c->backgroundColor = *Color::Parse("#3d5a80");

    GameObject* bg = world.CreateObject("Background");
    auto* bgs = bg->AddComponent<SpriteRenderer>();
    bgs->sprite = SpriteRef("background_vault");
    bgs->sortingOrder = -100;

    const char* sprites[] = {"robber", "saw",  "obstacle_box", "crown",         "star_full",  "bomb",
                             "cactus", "hook", "spikes",       "laser_emitter", "cannonball", "freezer"};
    for (int i = 0; i < 200; ++i) {
      GameObject* go = world.CreateObject("Sprite");
      go->transform().SetPosition({Random::Range(-5.0f, 5.0f), Random::Range(-9.0f, 9.0f), 0});
      go->transform().SetEulerAngles({0, 0, Random::Range(0.0f, 360.0f)});
      float s = Random::Range(0.6f, 1.2f);
      go->transform().SetLocalScale({s, s, 1});
      auto* sr = go->AddComponent<SpriteRenderer>();
      sr->sprite = SpriteRef(sprites[i % 12]);
      sr->sortingOrder = i % 7;
      if (i % 5 == 0) movers.push_back(&go->transform());
    }
    for (int i = 0; i < 10; ++i) {
      GameObject* go = world.CreateObject("Sparks");
      go->SetActive(false);
      go->transform().SetPosition({-4.5f + i, -6.0f + (i % 3) * 5.0f, 0});
      auto* ps = go->AddComponent<ParticleSystem>();
      ps->rateOverTime = 40;
      ps->startLifetime = MinMax(0.6f, 1.2f);
      ps->startSpeed = MinMax(1, 3);
      ps->startSize = MinMax(0.15f, 0.35f);
      ps->gravityModifier = 0.3f;
      ps->startColor = *Color::Parse("#ffd166");
      ps->colorOverLifetimeEnd = Color::White().WithAlpha(0);
      ps->sortingOrder = 50;
      if (i % 2) ps->sprite = SpriteRef("sparkle");
      ps->material.shader = "Additive";
      go->SetActive(true);
    }
    GameObject* rope = world.CreateObject("Rope");
    auto* line = rope->AddComponent<LineRenderer>();
    std::vector<Vec3> pts;
    for (int i = 0; i < 600; ++i) {
      float t = i / 599.0f;
      pts.push_back({-5 + 10 * t, std::sin(t * 12) * 3 + std::sin(t * 40) * 0.3f, 0});
    }
    line->SetPositions(pts);
    line->startWidth = line->endWidth = 0.18f;
    line->startColor = *Color::Parse("#8d5524");
    line->endColor = *Color::Parse("#c68642");
    line->sortingOrder = 100;

    render->AddOverlay([](DrawList& dl) {
      TextStyle big;
      big.font = "LatinBold";
      big.size = 56;
      big.align = HAlign::Center;
      big.outlineWidth = 3;
      dl.Text("LEVEL 12", RectF{20, 860, 500, 80}, big);
      TextStyle small;
      small.size = 28;
      small.align = HAlign::Center;
      small.valign = VAlign::Middle;
      dl.Text("Robbers left: 7", RectF{20, 800, 500, 50}, small);
      dl.Text("Draw a rope from the start platform to the finish", RectF{40, 40, 460, 100}, small);
      small.font = "CJK";
      dl.Text("拖动绳子到终点", RectF{40, 140, 460, 50}, small);
      small.align = HAlign::Right;
      dl.Text("★ 3", RectF{400, 920, 120, 40}, small);
    });
    world.Step(1.0f / 60);  // wake everything; pictures get rasterised on the first draw
    render->CaptureFrame();
  }

  void Move(float t) {
    for (size_t i = 0; i < movers.size(); ++i) movers[i]->SetEulerAngles({0, 0, t * 90 + i * 10.0f});
  }

  // One moving frame, and a screenshot of it when asked.
  void Frame(float& t, bool capture) {
    Move(t += 1.0f / 60);
    world.Step(1.0f / 60);
    if (capture) benchmark::DoNotOptimize(render->CaptureFrame());
  }
};

void BM_BusyFrame(benchmark::State& state) {
  BusyScene scene(true);
  float t = 0;
  for (auto _ : state) scene.Frame(t, false);
  state.counters["commands"] = static_cast<double>(scene.render->stats().commands);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Real time: the software GL draws on threads of its own (LP_NUM_THREADS), which the CPU time of
// this thread would leave out.
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// A screenshot of the busy frame each time: the lists built, drawn off-screen and read back
// into memory (what --screenshot costs, without writing the PNG).
void BM_BusyCapture(benchmark::State& state) {
  BusyScene scene(false);
  float t = 0;
  for (auto _ : state) scene.Frame(t, true);
}
BENCHMARK(BM_BusyCapture)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frames without drawing (headless play): the simulation's share.
void BM_BusyFrameNotDrawn(benchmark::State& state) {
  BusyScene scene(false);
  float t = 0;
  for (auto _ : state) scene.Frame(t, false);
}
BENCHMARK(BM_BusyFrameNotDrawn)->Unit(benchmark::kMillisecond);

// Building the world's draw list only (sorting, sprite quads, rope strip, particles).
void BM_BuildWorldList(benchmark::State& state) {
  BusyScene scene(false);
  DrawList list;
  for (auto _ : state) {
    scene.render->BuildWorld(list);
    benchmark::DoNotOptimize(list.size());
  }
  state.counters["commands"] = static_cast<double>(list.size());
}
BENCHMARK(BM_BuildWorldList)->Unit(benchmark::kMicrosecond);

// A screenshot of the busy frame when asked for (to look at the scene).
struct Shot {
  Shot() {
    if (const char* path = std::getenv("MARROWBY_BENCH_SHOT")) {
      BusyScene scene(false);
      scene.world.StepFrames(30);
      scene.render->SaveScreenshot(path);
    }
  }
} shot;

}  // namespace
