#pragma once
// A tiny game room for the hint tests: the fixture template "HintRoom" (camera, a rope, the
// hint's hand with its trail, and a canvas with the hint button, its no-advert notice and the
// attention hand) in a headless world with input and the UI event system, with the fake
// advertising service.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Math.hpp"
#include "engine/core/World.hpp"
#include "game/progress/LevelData.hpp"
#include "tests/fixtures/FakeRewardedAds.hpp"

namespace engine {
class InputSystem;
class SkeletonAnimation;
}  // namespace engine

namespace game {
class HintButton;
class HintPathFollower;
class PathDrawer;
class PathHintController;
}  // namespace game

namespace hinttest {

using FakeAds = marrowby_test::FakeRewardedAds;

inline constexpr float kFrame = 1.0f / 60.0f;

class HintRoom : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the room for a level run and runs its first frame; Close ends the run (the scene
  // goes, the level data stays).
  void Open();
  void Close();
  void Frames(int n = 1);
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  // A finger's tap on the middle of the hint button.
  void TapButton();

  bool ButtonShown() const;
  bool AttentionShown() const;
  engine::Vec2 HandPosition() const;
  bool HandVisible() const;

  // Whether a rewarded video is ready when the room opens.
  bool advertReady = true;
  game::LevelData level;
  FakeAds* ads = nullptr;

  std::unique_ptr<engine::World> world_;
  engine::InputSystem* input = nullptr;
  game::PathHintController* controller = nullptr;
  game::HintButton* button = nullptr;
  game::HintPathFollower* hand = nullptr;
  game::PathDrawer* rope = nullptr;
  engine::SkeletonAnimation* attention = nullptr;
};

}  // namespace hinttest
