// One routing call of the rope router that moves the rope's end 75 units (the most one
// call covers with the default 0.5-unit step) through a level of 50 box obstacles, each with
// its corner markers. The layout is drawn from a fixed seed, so every run routes the same.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Random.hpp"
#include "game/level/rope/ControllPointsContainer.hpp"
#include "game/level/rope/PathControllPoint.hpp"
#include "game/level/rope/Raycast2DPath.hpp"

namespace {

using engine::Vec2;

constexpr int kObstacleLayer = 8;
constexpr int kObstacles = 50;
constexpr float kMarkerGap = 0.1f;
constexpr float kDrag = 75.0f;

struct Level {
  std::unique_ptr<engine::World> world;
  game::Raycast2DPath* router = nullptr;
};

struct Box {
  Vec2 min, max;
};

bool Overlaps(const Box& a, const Box& b, float margin) {
  return a.min.x - margin < b.max.x && b.min.x - margin < a.max.x && a.min.y - margin < b.max.y &&
         b.min.y - margin < a.max.y;
}

void AddObstacle(engine::World& world, const Box& box) {
  const Vec2 center = (box.min + box.max) * 0.5f;
  engine::GameObject* obstacle = world.CreateObject("Obstacle");
  obstacle->transform().SetPosition(center);
  obstacle->SetLayer(kObstacleLayer);
  obstacle->AddComponent<engine::BoxCollider2D>()->SetSize(box.max - box.min);
  const Vec2 corners[] = {{box.min.x - kMarkerGap, box.max.y + kMarkerGap},
                          {box.max.x + kMarkerGap, box.max.y + kMarkerGap},
                          {box.max.x + kMarkerGap, box.min.y - kMarkerGap},
                          {box.min.x - kMarkerGap, box.min.y - kMarkerGap}};
  for (Vec2 corner : corners) {
    engine::GameObject* marker = world.CreateObject("Corner", &obstacle->transform());
    marker->transform().SetPosition(corner);
    marker->AddComponent<game::PathControllPoint>();
  }
  obstacle->AddComponent<game::ControllPointsContainer>();
}

// 50 boxes, 0.6 to 2.5 units a side, scattered over x 3..80 and y -8..8, at least a marker
// gap and a little more apart, none covering the start of the rope or the finger's spot.
Level MakeLevel() {
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  engine::Project::Apply(nlohmann::json::parse(R"({"layers": {"8": "Obstacles"}})"), "bench-project.json");
  Level level;
  level.world = std::make_unique<engine::World>();
  level.world->AddSubsystem<engine::PhysicsSystem>();
  engine::Random::Seed(20240611);
  std::vector<Box> placed;
  const Box keepClear{{-1, -1}, {2.5f, 1}};
  const Box fingerClear{{73, -1}, {79, 2}};
  while (static_cast<int>(placed.size()) < kObstacles) {
    const Vec2 size{engine::Random::Range(0.6f, 2.5f), engine::Random::Range(0.6f, 2.5f)};
    const Vec2 center{engine::Random::Range(3.0f, 80.0f), engine::Random::Range(-8.0f, 8.0f)};
    const Box box{center - size * 0.5f, center + size * 0.5f};
    bool free = !Overlaps(box, keepClear, 0.5f) && !Overlaps(box, fingerClear, 0.5f);
    for (const Box& other : placed) free = free && !Overlaps(box, other, 0.5f);
    if (free) placed.push_back(box);
  }
  for (const Box& box : placed) AddObstacle(*level.world, box);
  engine::GameObject* rope = level.world->CreateObject("Rope");
  level.router = rope->AddComponent<game::Raycast2DPath>();
  level.router->rayCastMask = engine::LayerMask::Of(kObstacleLayer);
  return level;
}

void BM_CalculatePath75UnitsPast50Obstacles(benchmark::State& state) {
  Level level = MakeLevel();
  const Vec2 start{0, 0};
  const Vec2 end{1, 0.5f};
  const Vec2 finger = end + Vec2{kDrag, 0};
  std::vector<Vec2> rope;
  rope.reserve(64);
  for (auto _ : state) {
    rope.assign({start, end});
    level.router->CalculatePath(rope, finger);
    benchmark::DoNotOptimize(rope.data());
    benchmark::ClobberMemory();
  }
  // A drag whose end stops short of the finger would measure less work than it says.
  if (!(rope.back() == finger)) state.SkipWithError("the rope's end did not reach the finger");
  state.counters["bends"] = static_cast<double>(rope.size()) - 2;
  state.counters["endX"] = rope.back().x;
  state.counters["endY"] = rope.back().y;
}
BENCHMARK(BM_CalculatePath75UnitsPast50Obstacles)->Unit(benchmark::kMicrosecond);

}  // namespace
