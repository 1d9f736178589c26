// A pointer script taps UI elements by name: the program finds the element and its place on
// the screen, and the tap reaches the button as a player's would.
#include <gtest/gtest.h>

#include <string>

#include "app/UiElements.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Log.hpp"
#include "engine/ui/Ui.hpp"

namespace {

using engine::Vec2;

// A 540 x 960 screen with a canvas "Hud" (one canvas unit per pixel) holding a panel with a
// button, a switched-off button and a plain object.
class TapByName : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    engine::RegisterUiComponents();
    ui.SetScreenSize({540, 960});
    engine::GameObject* hud = world.CreateObject("Hud");
    hud->AddComponent<engine::RectTransform>();
    hud->AddComponent<engine::Canvas>();
    engine::GameObject* panel = Element("Panel", hud, {100, 200, 300, 400});
    restart = Element("Restart", panel, {20, 30, 100, 50})->AddComponent<engine::Button>();
    restart->onClick.Add([this] { ++clicks; });
    Element("Skip", panel, {150, 30, 100, 50})->SetActive(false);
    world.CreateObject("Plain", &panel->transform());
    // A copy made from a template is found by the template's name.
    Element("LosePanel(Clone)", hud, {0, 0, 10, 10});
  }
  void TearDown() override { engine::Log::SetMinimumLevel(engine::LogLevel::Info); }
  // An element at (x, y, w, h) of its parent's rect, from the parent's lower-left corner.
  engine::GameObject* Element(const std::string& name, engine::GameObject* parent, engine::UiRect r) {
    engine::GameObject* go = world.CreateObject(name, &parent->transform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({r.width, r.height});
    rt->SetAnchoredPosition({r.x, r.y});
    go->AddComponent<engine::Image>();
    return go;
  }
  engine::World world;
  engine::InputSystem& input = engine::AddInput(world);
  engine::EventSystem& ui = engine::AddUi(world);
  engine::Button* restart = nullptr;
  int clicks = 0;
};

TEST_F(TapByName, FindsTheCentreOrSaysWhyNot) {
  struct Case {
    const char* path;
    const char* error;  // "" when found
  } cases[] = {
      {"Hud/Panel/Restart", ""},
      {"Hud/Panel/Skip", "'Hud/Panel/Skip' is inactive"},
      {"Hud/Panel/Plain", "'Hud/Panel/Plain' is not a UI element (it has no RectTransform)"},
      {"Hud/Panel/Next", "'Hud/Panel' has no child named 'Next'"},
      {"Menu/Panel", "there is no root object named 'Menu'"},
      {"Panel/Restart", "there is no root object named 'Panel'"},
      {"Hud/LosePanel", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto centre = app::UiElementCentre(world, c.path);
    EXPECT_EQ(centre.ok(), std::string(c.error).empty());
    EXPECT_EQ(centre.error(), c.error);
  }
  EXPECT_EQ(*app::UiElementCentre(world, "Hud/Panel/Restart"), Vec2(170, 255));
  EXPECT_EQ(*app::UiElementCentre(world, "Hud/LosePanel"), Vec2(5, 5));
}

// A panel fading away and the panel that replaces it have the same name: the element is looked
// for in each, and the active one is found.
TEST_F(TapByName, OfTwoObjectsOfTheSameNameTheOneWithTheActiveElementCounts) {
  for (bool nextShown : {false, true}) {
    engine::GameObject* canvas = world.CreateObject("LosePanel(Clone)");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* panel = Element("Panel", canvas, {0, 0, 540, 960});
    Element("Next", panel, {nextShown ? 300.0f : 10.0f, 100, 40, 40})->SetActive(nextShown);
  }
  auto centre = app::UiElementCentre(world, "LosePanel/Panel/Next");
  ASSERT_TRUE(centre.ok()) << centre.error();
  EXPECT_EQ(*centre, Vec2(320, 120));
}

TEST_F(TapByName, AScriptedTapClicksTheButtonWhereItIsNow) {
  auto find = [this](std::string_view path) { return app::UiElementCentre(world, path); };
  input.Play(engine::InputScript::Parse("tap Hud/Panel/Restart\nwait 0.1\ntap Hud/Panel/Skip\nwait 0.1\n"
                                        "tap Hud/Panel/Restart\nwait 0.1\n",
                                        "taps"),
             {}, find);
  world.StepFrames(3);
  EXPECT_EQ(clicks, 1);
  // The button moves: the next tap finds it where it is.
  restart->gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({200, 300});
  world.StepFrames(12);
  EXPECT_EQ(clicks, 2) << "the tap on the inactive element was left out, the script went on";
  EXPECT_EQ(input.pointerPosition(), Vec2(350, 525));
}

}  // namespace
