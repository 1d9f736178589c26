#pragma once
// The frame time over the game, for measuring on a device: "16.7 ms (60 fps)" in the top
// left corner, green at 60 frames a second or more, yellow at 50, orange at 30, red below.
// The time is smoothed (each frame moves it a tenth of the way to the frame's real time).
//
// It ships in every build, hidden: a release build is the one whose frame times mean
// something, and hidden it costs one subtraction a frame. The setting "debug.frameTime"
// shows it from the start; in a window F3 shows and hides it. It survives scene loads.
#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/render/Draw.hpp"

namespace engine {
class World;
}

namespace game {

class FPSDisplay final : public engine::Component {
 public:
  static constexpr const char* kSetting = "debug.frameTime";

  float deltaTime = 0;  // smoothed seconds per frame
  engine::RectF rect;   // the label's box, screen pixels
  engine::TextStyle style;
  engine::Color greenColor{0, 1, 0, 1};
  engine::Color yellowColor{0.949f, 1, 0, 1};
  engine::Color orangeColor{1, 0.647f, 0, 1};
  engine::Color redColor{1, 0, 0, 1};
  bool shown = false;
  bool toggleWithKey = false;  // F3 shows and hides it

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }

  // What the label reads and its colour now.
  std::string Label() const;
  engine::Color LabelColor() const;
  // Draws the label (when shown) into `list`.
  void Draw(engine::DrawList& list) const;

  static void DefineSettings();
  // Adds the display to `world` when it can be shown: in a window (hidden unless the setting
  // asks; F3 toggles it), or headless when the setting asks (it then shows in screenshots).
  static FPSDisplay* AddIfAsked(engine::World& world, bool headless);

 private:
  int overlay_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
