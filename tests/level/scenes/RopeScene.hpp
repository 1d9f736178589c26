#pragma once
// A tiny level for the rope and robber tests: the fixture template "RopeLevel" (camera, rope,
// start platform with counter, crowd and pulse, finish platform with its anchor, robbers'
// container) in a headless world with physics, input and the UI event system.
//
// Screen: 540 x 960 pixels showing 10 world units from bottom to top (96 pixels per unit),
// centred on the origin. Start platform at (0, -3.5) with a draw radius of 1; finish platform's
// trigger (2 x 1) at (0, 3.5) with its anchor at (0, 3.7).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/World.hpp"
#include "game/progress/LevelData.hpp"

namespace engine {
class Camera;
class InputSystem;
class EventSystem;
class Transform;
}  // namespace engine

namespace game {
class FinishingPointBehaviour;
class PathDrawer;
class StartingPointBehaviour;
}  // namespace game

namespace ropetest {

inline constexpr float kFrame = 1.0f / 60.0f;
inline const engine::Vec2 kStart{0, -3.5f};
inline const engine::Vec2 kFinish{0, 3.5f};
inline const engine::Vec2 kAnchor{0, 3.7f};
// Away from both platforms and from any UI.
inline const engine::Vec2 kElsewhere{2, 0};

// The stand-in rope router: the start point, the bends, then the target (or, when the end is
// stuck, that point instead, as if an obstacle held the rope back).
struct TestRouter {
  std::vector<engine::Vec2> bends;
  std::optional<engine::Vec2> stuckEnd;
  int calls = 0;
};

class RopeLevel : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates the level (robbers waiting on the start platform) and runs its first frame. Another
  // template of the same shape (a camera, a rope, "Start", "Finish", "Robbers") may stand in.
  void Load(int robbers = 5, const std::string& levelTemplate = "RopeLevel");

  engine::World& world() { return *world_; }
  engine::Vec2 ToScreen(engine::Vec2 world) const;
  engine::Vec2 ToWorld(engine::Vec2 screen) const;

  void Press(engine::Vec2 world);
  void PressScreen(engine::Vec2 screen);
  void Move(engine::Vec2 world);
  void Release(engine::Vec2 world);
  void Frames(int n = 1);
  // Press at the start, move to `to`, release there: three frames.
  void DrawRope(engine::Vec2 to);
  // A rope fastened on the finish platform.
  void AnchorRope();

  int RobbersOnRope() const;
  std::string Counter() const;
  int CrowdShown(const std::string& platform) const;
  float LineAlpha() const;

  std::unique_ptr<engine::World> world_;
  engine::InputSystem* input = nullptr;
  engine::Camera* camera = nullptr;
  game::PathDrawer* rope = nullptr;
  game::StartingPointBehaviour* start = nullptr;
  game::FinishingPointBehaviour* finish = nullptr;
  engine::Transform* robbers = nullptr;
  TestRouter router;
  game::LevelData level;
  // Events of the rope, in the order raised: "started", "changed" is left out.
  std::vector<std::string> ropeEvents;
};

}  // namespace ropetest
