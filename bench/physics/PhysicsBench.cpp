// Physics queries against a level-sized field of 200 static boxes (a seeded random layout),
// the load the rope router puts on them, and one physics step of a busy level.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/platform/Log.hpp"

namespace {

using engine::Vec2;

constexpr int kBoxes = 200;
constexpr int kRays = 1024;

struct Ray {
  Vec2 origin, direction;
};

// 200 boxes of 0.5 to 3 units, turned at random, over 100 × 60 units, on 4 layers.
struct Field {
  std::unique_ptr<engine::World> world;
  engine::PhysicsSystem* physics = nullptr;
  std::vector<Ray> rays;
  std::vector<Ray> shortRays;
  std::vector<Vec2> points;
  engine::GameObject* mover = nullptr;

  explicit Field(int dynamicBalls = 0) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    engine::RegisterPhysicsComponents();
    world = std::make_unique<engine::World>();
    physics = &world->AddSubsystem<engine::PhysicsSystem>();
    std::mt19937 rng(20240611u);
    std::uniform_real_distribution<float> x(-50, 50), y(-30, 30), size(0.5f, 3), angle(0, 180), unit(-1, 1);
    for (int i = 0; i < kBoxes; ++i) {
      engine::GameObject* o = world->CreateObject("Box" + std::to_string(i));
      o->SetLayer(8 + i % 4);
      o->transform().SetPosition({x(rng), y(rng), 0});
      o->transform().SetRotation(engine::Quat::RotationZ(angle(rng)));
      o->AddComponent<engine::BoxCollider2D>()->SetSize({size(rng), size(rng)});
      if (i == 0) mover = o;
    }
    for (int i = 0; i < dynamicBalls; ++i) {
      engine::GameObject* o = world->CreateObject("Ball" + std::to_string(i));
      o->transform().SetPosition({x(rng), y(rng) + 40, 0});
      o->AddComponent<engine::Rigidbody2D>();
      o->AddComponent<engine::CircleCollider2D>();
    }
    for (int i = 0; i < kRays; ++i) {
      Vec2 o{x(rng), y(rng)};
      Vec2 d = Vec2{unit(rng), unit(rng)}.Normalized();
      if (d == Vec2{}) d = {1, 0};
      rays.push_back({o, d});
      shortRays.push_back({o, d * 0.5f});
      points.push_back(o);
    }
    engine::Physics2D::SyncTransforms();
  }
};

Field& SharedField() {
  static Field field;
  return field;
}

// The bend and unwrap rays of the rope router: 100 units long, nearest hit.
void BM_Raycast100(benchmark::State& state) {
  Field& f = SharedField();
  std::size_t i = 0, hits = 0;
  for (auto _ : state) {
    const Ray& r = f.rays[i++ % kRays];
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(r.origin, r.direction, 100);
    hits += hit ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.counters["hit%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast100);

// The step rays of the rope router: half a unit.
void BM_RaycastShort(benchmark::State& state) {
  Field& f = SharedField();
  std::size_t i = 0;
  for (auto _ : state) {
    const Ray& r = f.shortRays[i++ % kRays];
    benchmark::DoNotOptimize(engine::Physics2D::Raycast(r.origin, r.direction, r.direction.Magnitude()));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_RaycastShort);

// Only one layer of four counts as an obstacle.
void BM_Raycast100OneLayer(benchmark::State& state) {
  Field& f = SharedField();
  std::size_t i = 0;
  for (auto _ : state) {
    const Ray& r = f.rays[i++ % kRays];
    benchmark::DoNotOptimize(engine::Physics2D::Raycast(r.origin, r.direction, 100, engine::LayerMask::Of(8)));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_Raycast100OneLayer);

void BM_RaycastAll100(benchmark::State& state) {
  Field& f = SharedField();
  engine::RaycastHit2D results[8];
  std::size_t i = 0;
  for (auto _ : state) {
    const Ray& r = f.rays[i++ % kRays];
    benchmark::DoNotOptimize(engine::Physics2D::RaycastAll(r.origin, r.direction, 100, results));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_RaycastAll100);

// The laser and freezer sweeps: a circle over 10 units, up to 5 hits.
void BM_CircleCast10(benchmark::State& state) {
  Field& f = SharedField();
  engine::RaycastHit2D results[5];
  std::size_t i = 0;
  for (auto _ : state) {
    const Ray& r = f.rays[i++ % kRays];
    benchmark::DoNotOptimize(engine::Physics2D::CircleCast(r.origin, 0.5f, r.direction, 10, results));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_CircleCast10);

void BM_OverlapPoint(benchmark::State& state) {
  Field& f = SharedField();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(engine::Physics2D::OverlapPoint(f.points[i++ % kRays]));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_OverlapPoint);

// The first query after something moved checks every collider's transform once.
void BM_RaycastAfterAMove(benchmark::State& state) {
  Field& f = SharedField();
  std::size_t i = 0;
  for (auto _ : state) {
    f.mover->transform().SetPosition({static_cast<float>(i % 7), 0, 0});
    const Ray& r = f.rays[i++ % kRays];
    benchmark::DoNotOptimize(engine::Physics2D::Raycast(r.origin, r.direction, 100));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_RaycastAfterAMove);

// One 20 ms physics step with the 200 boxes and 30 balls falling among them.
void BM_Step(benchmark::State& state) {
  Field f(30);
  for (auto _ : state) f.physics->FixedStep(0.02f);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_Step);

}  // namespace
