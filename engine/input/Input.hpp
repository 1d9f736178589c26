#pragma once
// Pointer and key input.
//
// One pointer is tracked: the first finger, or the left mouse button. Positions are in
// screen pixels with the origin at the BOTTOM-LEFT corner of the screen and y going up
// (the way the camera's screen-to-world conversion and the UI layout expect them). A
// window backend that gets top-left coordinates converts them with
// InputEvent::PointerFromWindow (y' = windowHeight - y).
//
// Feeding: whoever owns the platform's event queue (the SDL window, a test, an InputScript)
// calls InputSystem::Push between frames. Pushed events are applied at the start of the next
// frame (World step 1, Subsystem::BeginFrame), in order. A frame never sees two changes of
// the same thing: when the pointer went down this frame and an up is queued behind it (a tap
// shorter than a frame), the up and everything after it wait for the next frame. So "went
// down this frame" and "went up this frame" are never both true, and neither is ever lost.
// The same holds for each key.
//
// Frame order: add the subsystem that pumps the platform's events BEFORE the InputSystem (or
// pump before World::Step), so events reach the frame they arrived in.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Result.hpp"

namespace engine {

// Keys the game reads. Escape is also the device's back key.
enum class Key : std::uint8_t {
  Unknown = 0,
  Escape,
  Return,
  Space,
  Backspace,
  Tab,
  Left,
  Right,
  Up,
  Down,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};
// "Escape", "R", "F11", "1" (digits are named by their digit), ...; "" for Unknown.
std::string_view KeyName(Key key);
// The key with this name (case-insensitive; "Back" is Escape, "Alpha1" and "1" are both Alpha1).
std::optional<Key> KeyFromName(std::string_view name);

struct InputEvent {
  enum class Type : std::uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Quit };
  Type type = Type::PointerMove;
  float x = 0, y = 0;      // pointer events: screen pixels, origin bottom-left
  Key key = Key::Unknown;  // key events

  static InputEvent PointerDown(float x, float y) { return {Type::PointerDown, x, y, Key::Unknown}; }
  static InputEvent PointerMove(float x, float y) { return {Type::PointerMove, x, y, Key::Unknown}; }
  static InputEvent PointerUp(float x, float y) { return {Type::PointerUp, x, y, Key::Unknown}; }
  static InputEvent KeyDown(Key k) { return {Type::KeyDown, 0, 0, k}; }
  static InputEvent KeyUp(Key k) { return {Type::KeyUp, 0, 0, k}; }
  static InputEvent Quit() { return {Type::Quit, 0, 0, Key::Unknown}; }
  // A pointer event from window coordinates (origin top-left, y down).
  static InputEvent PointerFromWindow(Type type, float x, float yTopDown, float windowHeight) {
    return {type, x, windowHeight - yTopDown, Key::Unknown};
  }
};

// A malformed input script: the message names the script and the line.
class InputScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Converts a world point to screen pixels (origin bottom-left); the game passes the main
// camera's conversion.
using WorldToScreen = std::function<Vec2(Vec2 world)>;
// Finds the UI element a script's 'tap' names (a path of object names, "Hud/Restart") and
// gives the centre of its rect in screen pixels (origin bottom-left), or why it cannot be
// tapped (no such element, inactive, not a UI element). The program supplies it: the input
// system knows nothing of what the names mean.
using ElementToScreen = std::function<Result<Vec2>(std::string_view path)>;

// Timed pointer actions for headless runs, one per line:
//   press X Y             finger down at X Y
//   move X Y              finger (or hovering mouse) moves to X Y
//   release               finger up where it is
//   wait S                S seconds pass
//   hold S                S seconds pass with the finger down (an error if it is up)
//   drag X1 Y1 X2 Y2 S    press at X1 Y1, then move in even steps (one per 1/60 s) to X2 Y2
//                         over S seconds; the finger stays down (follow with release)
//   key NAME              taps a key (down, then up the next frame): "key Escape"
//   tap PATH              presses and releases (the next frame) at the centre of a UI element,
//                         where it is on screen in the frame of the tap: PATH is the names of
//                         objects from a root object down, joined by '/' ("tap Hud/Restart");
//                         names may hold spaces. The ElementToScreen given to Play finds it; an
//                         element it cannot find is an error in the log, and the script goes on
//   screen                the following coordinates are screen pixels (origin bottom-left)
//   world                 the following coordinates are world units (the default), converted
//                         with the WorldToScreen given to Play when the action happens
//   # ...                 a comment (also after an action); blank lines are ignored
// Actions without a wait between them happen in the same frame (the input system then
// spreads a press and a release over two frames). A script is checked as a whole: a press
// while the finger is down, a release or hold while it is up, a negative time, an unknown
// word or a missing number is an InputScriptError naming the line.
//
// A script is bounded so that any file can be held and played: its text, the number of its
// actions (each step of a drag counts), each wait, hold and drag, the whole of it, and its
// coordinates (finite numbers within a million units or pixels of the origin).
class InputScript {
 public:
  static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;  // 1 MiB
  static constexpr std::size_t kMaxActions = 100000;
  static constexpr double kMaxWaitSeconds = 1e6;  // a wait or a hold: the longest level run
  static constexpr double kMaxDragSeconds = 600;  // a drag: 36,000 steps
  static constexpr double kMaxTotalSeconds = 1e7;
  static constexpr float kMaxCoordinate = 1e6f;

  struct Action {
    double time = 0;  // seconds from the start of the script
    InputEvent::Type type = InputEvent::Type::PointerMove;
    Vec2 point{};
    bool worldCoordinates = true;
    Key key = Key::Unknown;
    std::string element;  // a tap (type PointerDown): the path of the element tapped
    int line = 0;         // the line it came from, for messages
  };

  // Parses a script; throws InputScriptError naming `name` and the line on a malformed line.
  static InputScript Parse(std::string_view text, std::string name = "input script");

  const std::vector<Action>& actions() const { return actions_; }
  const std::string& name() const { return name_; }
  double duration() const { return duration_; }  // the time of the last action or wait
  bool usesWorldCoordinates() const;
  bool usesTaps() const;

 private:
  std::string name_;
  std::vector<Action> actions_;
  double duration_ = 0;
};

class InputSystem : public Subsystem {
 public:
  // With a world, a Quit event asks that world to end (World::Quit) and scripts advance by its
  // frame time; without one (tests), scripts advance by 1/60 s per frame.
  explicit InputSystem(World* world = nullptr) : world_(world) {}

  // Queues an event for the start of the next frame.
  void Push(const InputEvent& event) { queue_.push_back(event); }
  // Applies queued events (and plays the running script). Step 1 of the frame.
  void BeginFrame() override;

  // Plays a script from the next frame on; replaces a running one. Throws InputScriptError
  // when the script uses world coordinates and no converter is given, or taps UI elements and
  // no way to find them is given.
  void Play(InputScript script, WorldToScreen worldToScreen = {}, ElementToScreen elementToScreen = {});
  bool ScriptRunning() const { return script_ != nullptr; }
  // Called once when a script has delivered its last action and its time has passed.
  std::function<void()> onScriptFinished;

  // --- the state of this frame ---
  bool pointerDown() const { return pointerDown_; }  // went down this frame
  bool pointerUp() const { return pointerUp_; }      // went up this frame
  bool pointerHeld() const { return pointerHeld_; }  // is down now
  Vec2 pointerPosition() const { return pointerPosition_; }
  // Movement of the pointer since the last frame, in pixels.
  Vec2 pointerDelta() const { return pointerPosition_ - previousPosition_; }
  // Where the pointer went down (the last press).
  Vec2 pressPosition() const { return pressPosition_; }
  bool keyDown(Key k) const { return Bit(keyDown_, k); }
  bool keyUp(Key k) const { return Bit(keyUp_, k); }
  bool keyHeld(Key k) const { return Bit(keyHeld_, k); }
  bool anyKeyDown() const;
  bool quitRequested() const { return quit_; }  // a Quit event arrived (sticky)

  // Clears all state and queued events (a scene change in tests).
  void Reset();

 private:
  static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
  static bool Bit(const std::array<bool, kKeys>& a, Key k) {
    auto i = static_cast<std::size_t>(k);
    return i < kKeys && a[i];
  }
  bool Apply(const InputEvent& e);  // false: it must wait for the next frame
  void AdvanceScript();

  World* world_;
  std::deque<InputEvent> queue_;
  bool pointerDown_ = false, pointerUp_ = false, pointerHeld_ = false;
  Vec2 pointerPosition_{}, previousPosition_{}, pressPosition_{};
  std::array<bool, kKeys> keyDown_{}, keyUp_{}, keyHeld_{};
  bool quit_ = false;

  struct Playback {
    InputScript script;
    WorldToScreen worldToScreen;
    ElementToScreen elementToScreen;
    std::size_t next = 0;
    double clock = 0;
    bool started = false;
  };
  std::unique_ptr<Playback> script_;
};

// Adds an InputSystem to the world (or returns the one it has).
InputSystem& AddInput(World& world);
// Input components for templates (none at the moment; kept so every library registers alike).
void RegisterInputComponents();

// Static reading of the current world's input. Without an InputSystem everything is
// false / zero.
namespace Input {
InputSystem* System();
bool GetPointerDown();
bool GetPointerUp();
bool GetPointer();
Vec2 PointerPosition();
bool GetKeyDown(Key key);
bool GetKey(Key key);
}  // namespace Input

}  // namespace engine
