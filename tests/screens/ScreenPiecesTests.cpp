// The small pieces screens are built from: the canvas's match and the camera's width for the
// screen's shape, the notch adjusters, the count-down, the frame-time label and the action
// dispatcher of animation events.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/FieldTraits.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Ui.hpp"
#include "game/Registration.hpp"
#include "game/ui/AnimationTrigger.hpp"
#include "game/ui/Counter.hpp"
#include "game/ui/FPSDisplay.hpp"
#include "game/ui/Notch.hpp"
#include "game/ui/ScreenShapeFit.hpp"
#include "game/ui/SpriteFill.hpp"
#include "tests/platform/PlatformTest.hpp"

namespace {

// Tries each piece alone in a headless world that the fixture builds anew for every test. A test
// sets the screen through Screen(), puts the component on an object beside the part it drives (a
// scaler, a camera, a rect or a text), then calls it directly or steps the world and reads that
// part back. SetUp has to come first: it registers the component types that some tests look up by
// name and adds the render system that Screen() needs.
class ScreenPieces : public marrowby_test::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    game::RegisterComponents();
    game::AddSubsystems(world, {.headless = true});
    world.NewScene("Pieces");
  }
  // Needs the subsystems of SetUp, as the render system is used without a check. A call without
  // insets clears those of an earlier call. Nothing is fitted here: a test calls the component or
  // steps the world afterwards.
  void Screen(int width, int height, engine::ScreenInsets insets = {}) {
    auto* render = world.GetSubsystem<engine::RenderSystem>();
    render->SetHeadlessSize(width, height);
    render->SetInsets(insets);
  }
  engine::World world;
};

// The match turns just above a width-to-height ratio of 9/16 = 0.5625. 1080x1920 is exactly that
// and gives 0, 1081x1920 is one pixel wider (0.563) and gives 1; 1080x2340 (0.46) and 1536x2048
// (0.75) lie well to either side. The inverse flag swaps the two results.
TEST_F(ScreenPieces, TheCanvasMatchesWidthUpTo9By16AndHeightBeyond) {
  struct Case {
    int width, height;
    bool inverse;
    float match;
  } cases[] = {
      {1080, 1920, false, 0},  // exactly 9:16 keeps the width
      {1080, 1920, true, 1},  {1080, 2340, false, 0}, {1080, 2340, true, 1},
      {1536, 2048, false, 1}, {1536, 2048, true, 0},  {1081, 1920, false, 1},
  };
  for (const Case& c : cases) {
    Screen(c.width, c.height);
    engine::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    // Neither of the expected results, so the check passes only if the fit has written the value.
    scaler->matchWidthOrHeight = 0.5f;
    auto* fit = canvas->AddComponent<game::CanvasScalerMatchToAspectRation>();
    fit->inverseScale = c.inverse;
    // Called by hand after inverseScale is set, so the flag counts in the result without waiting
    // for a step.
    fit->CalculateAndSetAspectRatio();
    EXPECT_EQ(scaler->matchWidthOrHeight, c.match) << c.width << "x" << c.height << (c.inverse ? " inverse" : "");
    world.Destroy(canvas);
    world.Step(1.0f / 60);
  }
  // A window turned to landscape is fitted again.
  Screen(1080, 1920);
  // This time nothing calls the fit by hand: the component has to do it within the step, first for
  // the upright screen and then for the ratio 1920/1080 = 1.78.
  engine::GameObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
  canvas->AddComponent<game::CanvasScalerMatchToAspectRation>();
  world.Step(1.0f / 60);
  EXPECT_EQ(scaler->matchWidthOrHeight, 0);
  Screen(1920, 1080);
  world.Step(1.0f / 60);
  EXPECT_EQ(scaler->matchWidthOrHeight, 1);
}

// The camera's size is half the height it shows, so size = CameraWidth / (width / height). On
// 540x960 that is 5.4 / 0.5625 = 9.6.
TEST_F(ScreenPieces, TheCameraShowsTwiceItsWidthAcrossForEachLevelSize) {
  Screen(540, 960);
  engine::GameObject* view = world.CreateObject("Camera");
  auto* camera = view->AddComponent<engine::Camera>();
  auto* fit = view->AddComponent<game::FitCameraWidth>();
  // Read before any step or call: adding the component already fits the camera, so the screen's
  // size has to be set before it.
  EXPECT_NEAR(camera->orthographicSize, 9.6f, 1e-4f);  // 5.4 across a 9:16 screen
  // Medium is 5.4 * 1.25 and Large 5.4 * 1.5. Small comes after Large so that it has to bring the
  // width back down, and the value outside the enum follows it, so the width left standing is 5.4.
  struct Case {
    game::LevelSize size;
    float width;
  } cases[] = {{game::LevelSize::Medium, 6.75f},
               {game::LevelSize::Large, 8.1f},
               {game::LevelSize::Small, 5.4f},
               {static_cast<game::LevelSize>(7), 5.4f}};  // no size: the width stays
  for (const Case& c : cases) {
    fit->CalculateCameraSize(c.size);
    EXPECT_FLOAT_EQ(fit->CameraWidth, c.width);
    EXPECT_NEAR(camera->orthographicHalfWidth(), c.width, 1e-4f);
  }
  Screen(1536, 2048);
  world.Step(1.0f / 60);  // a screen of another shape is fitted again
  // 1536 / 2048 = 0.75, so the size becomes 7.2 while the width across is unchanged.
  EXPECT_NEAR(camera->orthographicSize, 5.4f / 0.75f, 1e-4f);
}

// The size is the larger of the minimum and CameraWidth / ratio. 540x960 needs 10 / 0.5625 =
// 17.778, just under the minimum of 17.78; 1080x2340 needs 10 / 0.4615 = 21.667 and gets it;
// 1536x2048 needs only 13.33, so the minimum holds and more than the width shows.
TEST_F(ScreenPieces, WithAMinimumHeightTheCameraKeepsTheWidthOnlyWhereItShowsMore) {
  engine::GameObject* view = world.CreateObject("Camera");
  auto* camera = view->AddComponent<engine::Camera>();
  auto* fit = view->AddComponent<game::FitCameraWidth>();
  fit->CameraWidth = 10;
  fit->minimumOrthographicSize = 17.78f;
  struct Case {
    int width, height;
    float size;
  } cases[] = {{540, 960, 17.78f}, {1080, 2340, 21.6667f}, {1536, 2048, 17.78f}};
  for (const Case& c : cases) {
    Screen(c.width, c.height);
    fit->CalculateCameraSize();
    // The tolerance has to stay below 0.002, the gap between 17.778 and 17.78, or the first case
    // could not tell the minimum from the fitted width.
    EXPECT_NEAR(camera->orthographicSize, c.size, 1e-3f) << c.width << "x" << c.height;
    EXPECT_GE(camera->orthographicHalfWidth(), 10 - 1e-3f);
  }
}

TEST_F(ScreenPieces, NotchAdjustersMoveOrHideTheirElementOnlyOnANotchedScreen) {
  struct Case {
    const char* component;
    float notchedY;  // NAN: hidden
  } cases[] = {{"Notch_Menu_Logo", -121},
               {"Notch_SkinsPanel_BackButton", -68},
               {"Notch_GameRoom_TopPanel", -70},
               {"Notch_LevelPicker_BackButton", -18},
               {"Notch_Levels_Label", NAN}};
  for (bool notched : {false, true}) {
    // Set before the elements are made, because an adjuster acts as it is attached.
    Screen(1080, 2340, notched ? engine::ScreenInsets{.top = 132} : engine::ScreenInsets{});
    EXPECT_EQ(game::NotchFinder::IsNotch(), notched);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.component) + (notched ? " notched" : " plain"));
      engine::GameObject* canvas = world.CreateObject("Canvas");
      canvas->AddComponent<engine::Canvas>();
      engine::GameObject* element = world.CreateObject("Element", &canvas->transform());
      auto* rect = element->AddComponent<engine::RectTransform>();
      rect->SetAnchoredPosition({40, -200});
      // Found by name so that one table can drive five unrelated component types.
      const engine::ComponentType* type = engine::Registry::Find(c.component);
      ASSERT_NE(type, nullptr);
      // Attached last, with the canvas above it and the rect already placed, since the result is
      // read straight afterwards without a step.
      element->Attach(type->create());
      // NAN is unequal even to itself, so it has to be asked for with isnan. A hidden element
      // keeps its position of -200.
      const bool hidden = std::isnan(c.notchedY);
      EXPECT_EQ(element->activeSelf(), !(notched && hidden));
      EXPECT_EQ(rect->anchoredPosition().x, 40);
      EXPECT_EQ(rect->anchoredPosition().y, notched && !hidden ? c.notchedY : -200);
      world.Destroy(canvas);
      world.Step(1.0f / 60);
    }
  }
  // A notch at the side only shortens no height: no adjustment.
  Screen(2340, 1080, {.left = 132});
  EXPECT_FALSE(game::NotchFinder::IsNotch());
}

TEST_F(ScreenPieces, ACounterShowsEachNumberDownToOneASecondApartOnRealTime) {
  engine::GameObject* object = world.CreateObject("Count");
  object->AddComponent<engine::RectTransform>();
  auto* text = object->AddComponent<engine::Text>();
  auto* counter = object->AddComponent<game::Counter>();
  counter->startValue = 3;
  counter->countTime = 3;
  // At a quarter of the speed a count on game time would take four seconds a number and still show
  // 3 at frame 62.
  engine::Time::SetTimeScale(0.25f);  // the game slowed down: the count is not
  std::vector<std::string> shown;
  for (int frame = 0; frame < 6 * 60; ++frame) {
    world.Step(1.0f / 60);
    // Keeps only the changes, so 360 frames shrink to the sequence of texts, and a number that
    // came back would show up as an extra entry.
    if (shown.empty() || shown.back() != text->text) shown.push_back(text->text);
    // Frame 59 is the 60th step, one second in. The next checks fall at 63 and 123 steps, 1.05 and
    // 2.05 seconds, a little past each change so that rounding in the summed sixtieths does not
    // matter.
    if (frame == 59) {
      EXPECT_EQ(text->text, "3");
    }
    if (frame == 62) {
      EXPECT_EQ(text->text, "2");
    }
    if (frame == 122) {
      EXPECT_EQ(text->text, "1");
    }
  }
  // The loop runs on for about three seconds after the last number is due to end, long enough to
  // catch a count that went on to 0.
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_EQ(counter->value, 1);
  EXPECT_FLOAT_EQ(counter->time, 1);

  // A count from 1 (or from nothing) shows it and never goes below.
  for (int start : {1, 0}) {
    // The new counter shares the object and its text with the finished ones, so these must not
    // write over what it shows.
    counter = object->AddComponent<game::Counter>();
    counter->startValue = start;
    world.StepFrames(5 * 60);
    EXPECT_EQ(counter->value, start);
    EXPECT_EQ(text->text, std::to_string(start));
  }
}

TEST_F(ScreenPieces, TheFrameTimeLabelReadsAndColoursTheSmoothedRate) {
  Screen(1080, 1920);
  engine::GameObject* object = world.CreateObject("FPS");
  auto* display = object->AddComponent<game::FPSDisplay>();
  world.Step(1.0f / 60);
  // 1920 * 0.02 = 38.4, kept as 38 whole pixels. The rect counts from the bottom, hence 1882 for
  // its lower edge.
  EXPECT_EQ(display->rect, (engine::RectF{0, 1920 - 38, 1080, 38}));  // 2% of the height, at the top
  // 1920 * 0.06 = 115.2, kept as 115.
  EXPECT_EQ(display->style.size, 115);                                // 6% of the height
  // The colour changes between 60 and 55, between 50 and 45, and between 30 and 20: 50 is still
  // yellow and 30 still orange. The milliseconds are 1000 / fps to one decimal, as in 1000 / 45 =
  // 22.2.
  struct Case {
    float fps;
    const char* label;
    engine::Color color;
  } cases[] = {
      {45, "22.2 ms (45 fps)", display->orangeColor}, {60, "16.7 ms (60 fps)", display->greenColor},
      {55, "18.2 ms (55 fps)", display->yellowColor}, {50, "20.0 ms (50 fps)", display->yellowColor},
      {30, "33.3 ms (30 fps)", display->orangeColor}, {20, "50.0 ms (20 fps)", display->redColor},
  };
  for (const Case& c : cases) {
    // Written directly and read without a step, so the smoothing does not touch the value.
    display->deltaTime = 1.0f / c.fps;
    EXPECT_EQ(display->Label(), c.label);
    EXPECT_EQ(display->LabelColor(), c.color) << c.label;
  }
  // Each frame moves the time a tenth of the way to the frame's own time.
  display->deltaTime = 0.02f;
  // 0.02 + (0.03 - 0.02) * 0.1 = 0.021.
  world.Step(0.03f);
  EXPECT_NEAR(display->deltaTime, 0.021f, 1e-5f);
  // The table above takes its colours from the component itself, so their actual values are pinned
  // here.
  EXPECT_EQ(display->orangeColor, (engine::Color{1, 0.647f, 0, 1}));
  EXPECT_EQ(display->yellowColor, (engine::Color{0.949f, 1, 0, 1}));
}

TEST_F(ScreenPieces, AnAnimationEventRunsTheFirstActionOfExactlyItsName) {
  engine::GameObject* object = world.CreateObject("Animated");
  auto* trigger = object->AddComponent<game::AnimationTrigger>();
  trigger->actions.resize(3);
  std::vector<int> ran;
  // Two equal names and one that differs only in case: the second must never run, the third only
  // for its own spelling.
  const char* names[] = {"Shake", "Shake", "shake"};
  for (int i = 0; i < 3; ++i) {
    trigger->actions[static_cast<std::size_t>(i)].triggerName = names[i];
    // The index is captured by value, so each handler reports its own place in the list.
    trigger->actions[static_cast<std::size_t>(i)].onTrigger.Add([&ran, i] { ran.push_back(i); });
  }
  EXPECT_TRUE(trigger->TriggerAction("Shake"));
  EXPECT_EQ(ran, (std::vector<int>{0}));
  // The animation's entry point has to end in the same lookup as TriggerAction.
  trigger->OnAnimationEvent("shake");
  EXPECT_EQ(ran, (std::vector<int>{0, 2}));
  EXPECT_FALSE(trigger->TriggerAction("SHAKE"));
  EXPECT_FALSE(trigger->TriggerAction(""));
  EXPECT_EQ(ran, (std::vector<int>{0, 2}));
}

// A component whose UI action counts its calls.
class Hits final : public engine::Component {
 public:
  // Kept in each component, so the targets of two copies can be told apart.
  int count = 0;
  void Hit() { ++count; }
};

TEST_F(ScreenPieces, ALaidOutActionCallsItsTargetInTheCopyNotInTheTemplate) {
  // The type and its method are registered before the template is read, as the template refers to
  // both by name.
  engine::Registry::Register<Hits>("Hits");
  engine::UiActions::Register("Hits", "Hit", &Hits::Hit);
  // "Go" stands second, so the lookup has to pass over another action first. Its target is given
  // as the name of a child.
  const auto source = engine::Template::Parse(R"({"name": "Animated", "components": [
      {"type": "AnimationTrigger", "actions": [
        {"triggerName": "Other", "triggerAction": []},
        {"triggerName": "Go", "triggerAction": [{"target": "Target", "component": "Hits", "method": "Hit"}]}]}],
      "children": [{"name": "Target", "components": [{"type": "Hits"}]}]})",
                                              "Animated", "content/templates/Animated.json");
  ASSERT_TRUE(source);
  engine::GameObject* first = world.Instantiate(*source);
  engine::GameObject* second = world.Instantiate(*source);
  // The later copy is triggered while the earlier one holds a child of the same name, so a target
  // bound to the wrong copy would show in the counts.
  EXPECT_TRUE(second->GetComponent<game::AnimationTrigger>()->TriggerAction("Go"));
  EXPECT_EQ(second->transform().FindPath("Target")->gameObject().GetComponent<Hits>()->count, 1);
  EXPECT_EQ(first->transform().FindPath("Target")->gameObject().GetComponent<Hits>()->count, 0);
}

TEST_F(ScreenPieces, AFillSetThroughItsFillableClampsToFull) {
  engine::GameObject* object = world.CreateObject("Bar");
  object->AddComponent<engine::SpriteRenderer>();
  // Held as the base type, so the test depends only on what Fillable offers.
  game::Fillable& fill = *object->AddComponent<game::SpriteFill>();
  fill.SetFill(1.5f);
  EXPECT_EQ(fill.Fill(), 1);
}

}  // namespace
