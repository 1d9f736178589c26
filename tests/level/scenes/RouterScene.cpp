#include "RouterScene.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/Layers.hpp"
#include "engine/core/Project.hpp"
#include "engine/platform/Log.hpp"
#include "game/level/rope/ControllPointsContainer.hpp"
#include "game/level/rope/PathControllPoint.hpp"
#include "game/level/rope/RopeRegistration.hpp"

namespace routertest {

using engine::Vec2;

RouterScene::RouterScene() {
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  engine::Project::Apply(nlohmann::json::parse(R"({"layers": {"8": "Obstacles", "9": "Decor"}})"),
                         "router-test-project.json");
  engine::RegisterPhysicsComponents();
  game::RegisterRopeComponents();
  world_ = std::make_unique<engine::World>();
  world_->AddSubsystem<engine::PhysicsSystem>();
}

RouterScene::~RouterScene() {
  world_.reset();
  engine::Log::SetMinimumLevel(engine::LogLevel::Info);
}

std::vector<Vec2> MarkerPositions(Vec2 center, Vec2 size) {
  const float hx = size.x * 0.5f + kMarkerGap;
  const float hy = size.y * 0.5f + kMarkerGap;
  return {center + Vec2{-hx, hy}, center + Vec2{hx, hy}, center + Vec2{hx, -hy}, center + Vec2{-hx, -hy}};
}

engine::GameObject* RouterScene::Obstacle(Vec2 center, Vec2 size, bool withContainer, int layer) {
  engine::GameObject* obstacle = world_->CreateObject("Obstacle");
  obstacle->transform().SetPosition(center);
  obstacle->SetLayer(layer);
  obstacle->AddComponent<engine::BoxCollider2D>()->SetSize(size);
  if (!withContainer) return obstacle;
  int index = 0;
  for (Vec2 corner : MarkerPositions(center, size)) {
    engine::GameObject* marker = world_->CreateObject("Corner" + std::to_string(index++), &obstacle->transform());
    marker->transform().SetPosition(corner);
    marker->AddComponent<game::PathControllPoint>();
  }
  // Added last: the container collects the markers that exist when it is created.
  obstacle->AddComponent<game::ControllPointsContainer>();
  return obstacle;
}

game::Raycast2DPath& RouterScene::Router() {
  if (!router_) {
    engine::GameObject* rope = world_->CreateObject("Rope");
    router_ = rope->AddComponent<game::Raycast2DPath>();
    router_->rayCastMask = ObstacleMask();
  }
  return *router_;
}

std::string RouterScene::Crossings(const Rope& rope) const {
  constexpr float kInset = 1e-3f;
  std::string out;
  for (std::size_t i = 1; i < rope.size(); ++i) {
    const Vec2 a = rope[i - 1];
    const Vec2 b = rope[i];
    const float length = Vec2::Distance(a, b);
    if (length <= 2 * kInset) continue;
    const Vec2 along = (b - a) / length;
    const engine::RaycastHit2D hit =
        engine::Physics2D::Linecast(a + along * kInset, b - along * kInset, ObstacleMask());
    if (hit) {
      char line[160];
      std::snprintf(line, sizeof line, "segment %zu (%.4f, %.4f)-(%.4f, %.4f) enters a collider at (%.4f, %.4f)\n",
                    i - 1, a.x, a.y, b.x, b.y, hit.point.x, hit.point.y);
      out += line;
    }
  }
  return out;
}

std::string Describe(const Rope& rope) {
  std::string out = "[";
  for (std::size_t i = 0; i < rope.size(); ++i) {
    char point[64];
    std::snprintf(point, sizeof point, "%s(%.4f, %.4f)", i ? ", " : "", rope[i].x, rope[i].y);
    out += point;
  }
  return out + "]";
}

}  // namespace routertest
