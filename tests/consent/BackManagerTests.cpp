// The back key reaches the topmost live screen only, skipping screens destroyed without
// leaving the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "game/ui/BackManager.hpp"

namespace {

class Screen : public engine::Component, public game::IBackAction {
 public:
  // Points to the fixture's list and is null until Open sets it, so a screen must not be
  // registered before that.
  std::vector<std::string>* heard = nullptr;
  void OnBackAction() override { heard->push_back(gameObject().name()); }
};

class BackKey : public ::testing::Test {
 protected:
  // The manager is shared by the whole process; entries left by one test would point into a world
  // that no longer exists.
  void SetUp() override { game::BackManager::ResetForNewRun(); }
  void TearDown() override { game::BackManager::ResetForNewRun(); }
  Screen* Open(const std::string& name) {
    auto* screen = world.CreateObject(name)->AddComponent<Screen>();
    screen->heard = &heard;
    EXPECT_TRUE(back().RegisterObject(screen));
    return screen;
  }
  game::BackManager& back() { return *game::BackManager::instance(); }
  void Press() {
    // Key down and key up each get their own frame, so every call is a separate press and not one
    // key held down.
    input.Push(engine::InputEvent::KeyDown(engine::Key::Escape));
    world.Step(1.0f / 60.0f);
    input.Push(engine::InputEvent::KeyUp(engine::Key::Escape));
    world.Step(1.0f / 60.0f);
  }
  engine::World world;
  // Needs the world above it, as members are initialised in the order they are declared.
  engine::InputSystem& input = engine::AddInput(world);
  std::vector<std::string> heard;
};

TEST_F(BackKey, OnlyTheTopmostLiveScreenHearsEachPress) {
  Screen* menu = Open("Menu");
  Screen* options = Open("Options");
  EXPECT_FALSE(back().RegisterObject(options)) << "twice is refused";
  Press();
  EXPECT_EQ(heard, std::vector<std::string>{"Options"});

  EXPECT_TRUE(back().UnregisterObject(options));
  EXPECT_FALSE(back().UnregisterObject(options));
  Press();
  EXPECT_EQ(heard, (std::vector<std::string>{"Options", "Menu"}));

  // A popup destroyed with its scene, still registered: the same press goes to the one below.
  Open("Popup");
  Screen* gone = Open("Gone");
  world.Destroy(&gone->gameObject());
  world.Step(1.0f / 60.0f);
  // Gone has already left the world, while Popup is only marked for destruction. Calling the
  // manager directly keeps it that way; Press would step the world and finish the destruction
  // first. Both kinds of entry must be passed over to reach Menu.
  world.Destroy(&world.Find("Popup")->GetComponent<Screen>()->gameObject());  // destroyed this very frame
  back().InvokeBackAction();
  EXPECT_EQ(heard, (std::vector<std::string>{"Options", "Menu", "Menu"}));
  EXPECT_EQ(back().Count(), 1u) << "the dead entries were dropped";

  world.Destroy(&menu->gameObject());
  world.Step(1.0f / 60.0f);
  Press();
  EXPECT_EQ(heard.size(), 3u) << "with no live screen nothing happens";
  EXPECT_EQ(back().Count(), 0u);
}

}  // namespace
