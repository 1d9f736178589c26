#pragma once
// Level-play scenes built in code for the finish, crown and death tests: a world with physics
// (and, when asked, silent sound and headless drawing), the fixture content of
// tests/fixtures/finish, the level record, a start platform with its robber container, a rope,
// and the finish platform from its template.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics2D.hpp"
#include "game/level/robbers/DeathCause.hpp"
#include "game/level/robbers/IRobberDeathAudio.hpp"
#include "game/progress/LevelData.hpp"

namespace game {
class FinishingPointBehaviour;
class LineFollowerBehaviour;
class PathDrawer;
class RobberStateManager;
class StartingPointBehaviour;
}  // namespace game

namespace finishtest {

inline constexpr int kRobbersLayer = 9;
inline constexpr int kHazardsLayer = 11;
inline constexpr float kFrame = 0.02f;  // one frame of this length runs exactly one physics step

// Writes down which death sound the robber asked for.
class FakeDeathAudio : public engine::Component, public game::IRobberDeathAudio {
 public:
  std::vector<std::string> played;
  void PlayJuicyDeathSound() override { played.push_back("juicy"); }
  void PlayLaserDeathSound() override { played.push_back("laser"); }
  void PlayTaserDeathSound() override { played.push_back("taser"); }
  void PlayFreezeDeathSound() override { played.push_back("freeze"); }
  void PlayAcidDeathSound() override { played.push_back("acid"); }
  void PlayCactusDeathSound() override { played.push_back("cactus"); }
  void PlaySpikeDeathSound() override { played.push_back("spike"); }
};

// The level outcomes raised while it listens.
struct Outcomes {
  struct Completed {
    int robbers, score;
    bool crown;
  };
  std::vector<Completed> completed;
  std::vector<int> lost;
};

class FinishScene : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  engine::World& world() { return *world_; }
  void Step(int frames = 1) { world_->StepFrames(frames, kFrame); }
  double Now() const { return world_->time().time; }

  // The level being played: robbers and the three star requirements.
  void Level(int robbers, int one, int two, int three);
  // The start platform (before the finish platform, which looks for it at creation) with
  // `waiting` robbers left to release and an empty robber container.
  game::StartingPointBehaviour& StartPlatform(int waiting = 0);
  // The finish platform of the fixture template, at `position`.
  game::FinishingPointBehaviour& FinishPlatform(engine::Vec2 position = {10, 0});
  // A rope along `points` (set after the drawer's first frame).
  game::PathDrawer& Rope(const std::vector<engine::Vec2>& points);
  // A robber of the fixture template under the start platform's container (or the scene's
  // root) at `position`, with a FakeDeathAudio on its death-audio object.
  engine::GameObject* Robber(engine::Vec2 position = {0, 0});
  game::RobberStateManager& State(engine::GameObject* robber);
  game::LineFollowerBehaviour& Follower(engine::GameObject* robber);
  FakeDeathAudio& Sounds(engine::GameObject* robber);
  // The level's death effects (pieces, traces, bursts).
  engine::GameObject* Effects();
  // A static box collider with a tag (a hazard without code).
  engine::GameObject* TaggedBox(const std::string& tag, engine::Vec2 center, engine::Vec2 size, bool trigger = false);
  // Adds silent sound to the world (for the sources that must report playing).
  void WithSound();

  // Objects by name, live ones only.
  std::vector<engine::GameObject*> Named(const std::string& name) const;

  std::unique_ptr<engine::World> world_;
  game::LevelData level_;
  game::StartingPointBehaviour* start_ = nullptr;
  Outcomes outcomes_;
  std::vector<std::string> log_;  // warnings and errors written during the test
};

}  // namespace finishtest
