#pragma once
// Fixture of the physics tests: a world with physics, the test layers, scene helpers and a
// component that writes down every contact callback it gets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/platform/Log.hpp"

namespace marrowby_test {

// Writes "<own object> <what> <other object>" for each callback into a shared list.
class Recorder : public engine::Component {
 public:
  std::vector<std::string>* log = nullptr;
  std::vector<engine::Collision2D> enters;
  std::vector<engine::Collision2D> exits;

  void OnCollisionEnter2D(const engine::Collision2D& c) override {
    enters.push_back(c);
    Add("enter", *c.gameObject);
  }
  void OnCollisionExit2D(const engine::Collision2D& c) override {
    exits.push_back(c);
    Add("exit", *c.gameObject);
  }
  void OnTriggerEnter2D(engine::Collider2D& other) override { Add("trigger-enter", other.gameObject()); }
  void OnTriggerExit2D(engine::Collider2D& other) override { Add("trigger-exit", other.gameObject()); }

 private:
  void Add(const char* what, const engine::GameObject& other) {
    if (log) log->push_back(gameObject().name() + " " + what + " " + other.name());
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr int kObstacles = 8;
  static constexpr int kRobbers = 9;
  static constexpr int kHazards = 10;
  static constexpr float kStep = 0.02f;  // one frame of this length runs exactly one physics step

  void SetUp() override {
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view message) {
      if (level >= engine::LogLevel::Warning) warnings_.emplace_back(message);
    });
    ApplyProject(nlohmann::json::object());
    engine::RegisterPhysicsComponents();
    MakeWorld();
  }

  void TearDown() override {
    world_.reset();
    engine::Log::SetSink({});
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
  }

  // The project file with the test layers; `physics` becomes its "physics" entry.
  static void ApplyProject(const nlohmann::json& physics) {
    nlohmann::json project = {{"layers", {{"8", "Obstacles"}, {"9", "Robbers"}, {"10", "Hazards"}}},
                              {"tags", {"CUT", "SPIKE"}}};
    if (!physics.empty()) project["physics"] = physics;
    engine::Project::Apply(project, "test-project.json");
  }

  void MakeWorld() {
    world_.reset();
    world_ = std::make_unique<engine::World>();
    physics_ = &world_->AddSubsystem<engine::PhysicsSystem>();
  }

  engine::GameObject* Object(const std::string& name, engine::Vec2 position, float angleDegrees = 0,
                             engine::Transform* parent = nullptr) {
    engine::GameObject* o = world_->CreateObject(name, parent);
    o->transform().SetLocalPosition(position);
    if (angleDegrees != 0) o->transform().SetLocalRotation(engine::Quat::RotationZ(angleDegrees));
    return o;
  }

  // A static box (no body) of full `size`.
  engine::GameObject* Box(const std::string& name, engine::Vec2 position, engine::Vec2 size, int layer = 0,
                          bool trigger = false, float angleDegrees = 0) {
    engine::GameObject* o = Object(name, position, angleDegrees);
    o->SetLayer(layer);
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return o;
  }

  // A dynamic ball of radius 0.5.
  engine::GameObject* Ball(const std::string& name, engine::Vec2 position, int layer = 0) {
    engine::GameObject* o = Object(name, position);
    o->SetLayer(layer);
    o->AddComponent<engine::Rigidbody2D>();
    o->AddComponent<engine::CircleCollider2D>();
    return o;
  }

  Recorder* Record(engine::GameObject* o) {
    auto* r = o->AddComponent<Recorder>();
    r->log = &log_;
    return r;
  }

  void Step(int steps = 1) { world_->StepFrames(steps, kStep); }
  // Steps until `done` holds (at most `limit` steps); returns whether it did.
  template <class F>
  bool StepUntil(F done, int limit = 300) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  static engine::Vec2 Pos(const engine::GameObject* o) { return o->transform().position().xy(); }

  std::unique_ptr<engine::World> world_;
  engine::PhysicsSystem* physics_ = nullptr;
  std::vector<std::string> log_;
  std::vector<std::string> warnings_;
};

}  // namespace marrowby_test
