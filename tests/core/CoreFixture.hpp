#pragma once
// Shared pieces of the engine core tests: a world on the fixture content folder and
// small components that record what happens to them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Log.hpp"

namespace coretest {

// Every call the engine makes, in order, as "name:Hook".
std::vector<std::string>& Journal();

class Recorder : public engine::Component {
 public:
  std::string label = "r";
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const std::string& what) { Journal().push_back(label + ":" + what); }
};

// A component with one setting of every kind the loader knows.
enum class Mood { Calm, Angry, Sleepy };

class Probe : public engine::Component {
 public:
  bool flag = false;
  int count = 0;
  float speed = 0;
  std::string text;
  engine::Vec2 offset;
  engine::Vec3 spot;
  engine::Color tint;
  Mood mood = Mood::Calm;
  std::vector<int> numbers;
  engine::LayerMask mask;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::Transform> anchor;
  engine::Ref<Recorder> recorder;
  std::vector<engine::Ref<engine::Transform>> points;
  engine::TemplateRef spawn;
};

// Registers the test components and points the engine at tests/fixtures/core.
void SetUpCoreContent();

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  engine::World world;
  // Steps one frame of `dt` seconds.
  void Frame(float dt = 1.0f / 60.0f) { world.Step(dt); }
};

}  // namespace coretest
