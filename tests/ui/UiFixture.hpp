#pragma once
// A headless world with the UI on a fixed 1080 x 1920 screen (a canvas without a scaler
// then has one canvas unit per pixel), and short ways to build UI elements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Ui.hpp"

namespace uitest {

// Notes the pointer events an object receives, as "name:Down", "name:Click", ...
class EventLog : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler {
 public:
  std::vector<std::string>* out = nullptr;
  void OnPointerDown(engine::PointerEventData&) override { Note("Down"); }
  void OnPointerUp(engine::PointerEventData&) override { Note("Up"); }
  void OnPointerClick(engine::PointerEventData&) override { Note("Click"); }
  void OnPointerEnter(engine::PointerEventData&) override { Note("Enter"); }
  void OnPointerExit(engine::PointerEventData&) override { Note("Exit"); }
  void Note(const char* what) {
    if (out) out->push_back(gameObject().name() + ":" + what);
  }
};

struct RectPlan {
  engine::Vec2 anchorMin{0.5f, 0.5f};
  engine::Vec2 anchorMax{0.5f, 0.5f};
  engine::Vec2 pivot{0.5f, 0.5f};
  engine::Vec2 position{0, 0};
  engine::Vec2 size{100, 100};
};

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0);
  engine::RectTransform* MakeRect(const std::string& name, engine::GameObject* parent, const RectPlan& plan);
  // An element at a screen rect (x, y, w, h), for a parent that covers the screen.
  engine::RectTransform* MakeAt(const std::string& name, engine::GameObject* parent, engine::UiRect screen);
  engine::Image* MakeImage(const std::string& name, engine::GameObject* parent, engine::UiRect screen);
  engine::Button* MakeButton(const std::string& name, engine::GameObject* parent, engine::UiRect screen,
                             int* clicks = nullptr);
  std::vector<std::string> Names(const std::vector<engine::RaycastResult>& hits) const;

  void Frame(float dt = 1.0f / 60.0f) { world.Step(dt); }
  void Press(engine::Vec2 p) {
    input.Push(engine::InputEvent::PointerDown(p.x, p.y));
    Frame();
  }
  void MoveTo(engine::Vec2 p) {
    input.Push(engine::InputEvent::PointerMove(p.x, p.y));
    Frame();
  }
  void Release(engine::Vec2 p) {
    input.Push(engine::InputEvent::PointerUp(p.x, p.y));
    Frame();
  }
  void Tap(engine::Vec2 p) {
    Press(p);
    Release(p);
  }
  // Plays a script in screen pixels to its end (plus a frame).
  void Play(const std::string& script);

  engine::World world;
  engine::InputSystem& input = engine::AddInput(world);
  engine::EventSystem& ui = engine::AddUi(world);
  std::vector<std::string> events;
};

}  // namespace uitest
