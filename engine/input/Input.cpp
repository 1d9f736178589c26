/*
 * Turns queued input events into per-frame state: what changed this frame, what is held and where
 * the pointer is. Each BeginFrame clears the last frame's changes, lets AdvanceScript queue the
 * script actions that are due, then hands the queue to Apply one event at a time until it is empty
 * or an event has to wait. Live and scripted input share that queue, so both follow the same
 * rules. The functions in namespace Input read the result from the current world's InputSystem.
 */
#include "engine/input/Input.hpp"

#include <algorithm>
#include <cctype>

#include "engine/platform/Log.hpp"

namespace engine {

namespace {

struct KeyEntry {
  Key key;
  std::string_view name;
};

// KeyName and KeyFromName both search this table, so a key without a row has no name.
constexpr KeyEntry kKeyNames[] = {
    {Key::Escape, "Escape"}, {Key::Return, "Return"}, {Key::Space, "Space"}, {Key::Backspace, "Backspace"},
    {Key::Tab, "Tab"},       {Key::Left, "Left"},     {Key::Right, "Right"}, {Key::Up, "Up"},
    {Key::Down, "Down"},     {Key::A, "A"},           {Key::B, "B"},         {Key::C, "C"},
    {Key::D, "D"},           {Key::E, "E"},           {Key::F, "F"},         {Key::G, "G"},
    {Key::H, "H"},           {Key::I, "I"},           {Key::J, "J"},         {Key::K, "K"},
    {Key::L, "L"},           {Key::M, "M"},           {Key::N, "N"},         {Key::O, "O"},
    {Key::P, "P"},           {Key::Q, "Q"},           {Key::R, "R"},         {Key::S, "S"},
    {Key::T, "T"},           {Key::U, "U"},           {Key::V, "V"},         {Key::W, "W"},
    {Key::X, "X"},           {Key::Y, "Y"},           {Key::Z, "Z"},         {Key::Alpha0, "0"},
    {Key::Alpha1, "1"},      {Key::Alpha2, "2"},      {Key::Alpha3, "3"},    {Key::Alpha4, "4"},
    {Key::Alpha5, "5"},      {Key::Alpha6, "6"},      {Key::Alpha7, "7"},    {Key::Alpha8, "8"},
    {Key::Alpha9, "9"},      {Key::F1, "F1"},         {Key::F2, "F2"},       {Key::F3, "F3"},
    {Key::F4, "F4"},         {Key::F5, "F5"},         {Key::F6, "F6"},       {Key::F7, "F7"},
    {Key::F8, "F8"},         {Key::F9, "F9"},         {Key::F10, "F10"},     {Key::F11, "F11"},
    {Key::F12, "F12"},
};

// The casts to unsigned char matter: std::tolower is undefined for negative values, which a plain
// char can hold for non-ASCII bytes.
bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

std::string_view KeyName(Key key) {
  for (auto& e : kKeyNames)
    if (e.key == key) return e.name;
  return {};
}

std::optional<Key> KeyFromName(std::string_view name) {
  if (SameText(name, "Back") || SameText(name, "Esc")) return Key::Escape;
  if (SameText(name, "Enter")) return Key::Return;
  // Turns "alpha7" into "7", which the table lists as Alpha7. The size test leaves exactly one
  // character after the prefix.
  if (name.size() == 6 && SameText(name.substr(0, 5), "Alpha")) name = name.substr(5);
  for (auto& e : kKeyNames)
    if (SameText(e.name, name)) return e.key;
  return std::nullopt;
}

// ------------------------------------------------------------------ InputSystem

void InputSystem::BeginFrame() {
  pointerDown_ = pointerUp_ = false;
  keyDown_.fill(false);
  keyUp_.fill(false);
  // Saved before any event is applied, so pointerDelta covers all moves of this frame together.
  previousPosition_ = pointerPosition_;
  // Runs before the queue is drained, so actions that are due can take effect in this same frame.
  AdvanceScript();
  while (!queue_.empty()) {
    // A refused event stays at the front and holds back all events behind it, even those of other
    // keys, which keeps the order of arrival.
    if (!Apply(queue_.front())) break;
    queue_.pop_front();
  }
}

bool InputSystem::Apply(const InputEvent& e) {
  using T = InputEvent::Type;
  switch (e.type) {
    case T::PointerDown:
      if (pointerHeld_) {  // a second finger or button while one is held: only a move
        pointerPosition_ = {e.x, e.y};
        return true;
      }
      if (pointerUp_) return false;  // released this frame already: press next frame
      pointerHeld_ = true;
      pointerDown_ = true;
      pointerPosition_ = pressPosition_ = {e.x, e.y};
      return true;
    case T::PointerMove:
      pointerPosition_ = {e.x, e.y};
      return true;
    case T::PointerUp:
      if (!pointerHeld_) return true;  // an up without a down (the press began off-window)
      if (pointerDown_) return false;  // pressed this frame: release next frame
      pointerHeld_ = false;
      pointerUp_ = true;
      pointerPosition_ = {e.x, e.y};
      return true;
    case T::KeyDown: {
      auto i = static_cast<std::size_t>(e.key);
      if (e.key == Key::Unknown || i >= kKeys) return true;
      if (keyHeld_[i]) return true;  // key repeat
      // For down, up, down of one key queued together, frame 1 applies the first down, frame 2 the
      // up and frame 3 the second down.
      if (keyUp_[i]) return false;
      keyHeld_[i] = keyDown_[i] = true;
      return true;
    }
    case T::KeyUp: {
      auto i = static_cast<std::size_t>(e.key);
      if (e.key == Key::Unknown || i >= kKeys) return true;
      if (!keyHeld_[i]) return true;
      if (keyDown_[i]) return false;
      keyHeld_[i] = false;
      keyUp_[i] = true;
      return true;
    }
    case T::Quit:
      if (!quit_) Log::Info("input: the window asked to close");
      quit_ = true;
      if (world_) world_->Quit();
      return true;
  }
  return true;
}

bool InputSystem::anyKeyDown() const {
  return std::any_of(keyDown_.begin(), keyDown_.end(), [](bool b) { return b; });
}

// Drops a running script without calling onScriptFinished; that callback and the world pointer are
// kept.
void InputSystem::Reset() {
  queue_.clear();
  pointerDown_ = pointerUp_ = pointerHeld_ = false;
  pointerPosition_ = previousPosition_ = pressPosition_ = {};
  keyDown_.fill(false);
  keyUp_.fill(false);
  keyHeld_.fill(false);
  quit_ = false;
  script_.reset();
}

void InputSystem::Play(InputScript script, WorldToScreen worldToScreen, ElementToScreen elementToScreen) {
  // Both checks come before script_ is touched, so a refused script leaves a running one playing.
  if (script.usesWorldCoordinates() && !worldToScreen)
    throw InputScriptError(script.name() +
                           ": uses world coordinates but no world-to-screen conversion was given "
                           "(add a 'screen' line for pixel coordinates)");
  if (script.usesTaps() && !elementToScreen)
    throw InputScriptError(script.name() + ": taps UI elements by name but no way to find them was given");
  auto p = std::make_unique<Playback>();
  p->script = std::move(script);
  p->worldToScreen = std::move(worldToScreen);
  p->elementToScreen = std::move(elementToScreen);
  script_ = std::move(p);
}

void InputSystem::AdvanceScript() {
  if (!script_) return;
  Playback& p = *script_;
  // The first frame of a script is its time 0; each later frame adds that frame's time.
  if (p.started) p.clock += world_ ? world_->time().unscaledDeltaTime : 1.0 / 60.0;
  p.started = true;
  constexpr double kSlack = 1e-6;  // sums of frame times drift a little
  const auto& actions = p.script.actions();
  // Needs the actions in order of time, as it stops at the first one not yet due. With 1/60 s
  // frames an action at 0.5 s comes due 30 frames after the script's first, even if the summed
  // clock falls just short.
  while (p.next < actions.size() && actions[p.next].time <= p.clock + kSlack) {
    const auto& a = actions[p.next++];
    using T = InputEvent::Type;
    if (!a.element.empty()) {
      Result<Vec2> centre = p.elementToScreen(a.element);
      if (!centre) {
        Log::Error(p.script.name() + " line " + std::to_string(a.line) + ": cannot tap '" + a.element +
                   "': " + centre.error() + "; the script goes on without that tap");
        continue;
      }
      Push(InputEvent::PointerDown(centre->x, centre->y));
      Push(InputEvent::PointerUp(centre->x, centre->y));
      continue;
    }
    // Key actions and releases also reach this line with worldCoordinates set, even when no
    // converter was given; testing worldToScreen avoids calling an empty std::function, which
    // would throw.
    Vec2 at = a.worldCoordinates && p.worldToScreen ? p.worldToScreen(a.point) : a.point;
    switch (a.type) {
      case T::PointerDown:
        Push(InputEvent::PointerDown(at.x, at.y));
        break;
      case T::PointerMove:
        Push(InputEvent::PointerMove(at.x, at.y));
        break;
      case T::PointerUp: {
        // Released where the pointer will be once the queue ahead of it is applied.
        Vec2 where = pointerPosition_;
        // For a press at 100 200 and a release in the same frame, the press is still in the queue,
        // so the release goes to 100 200 and not to the older pointerPosition_.
        for (auto& q : queue_)
          if (q.type == T::PointerDown || q.type == T::PointerMove) where = {q.x, q.y};
        Push(InputEvent::PointerUp(where.x, where.y));
        break;
      }
      case T::KeyDown:
        Push(InputEvent::KeyDown(a.key));
        Push(InputEvent::KeyUp(a.key));
        break;
      case T::KeyUp:
        Push(InputEvent::KeyUp(a.key));
        break;
      case T::Quit:
        Push(InputEvent::Quit());
        break;
    }
  }
  // Both parts are needed: a script that ends with "wait 2" has no actions left during those two
  // seconds but is still running.
  if (p.next >= actions.size() && p.clock + kSlack >= p.script.duration()) {
    // Moving script_ out leaves it empty before the callback runs, so the callback can start
    // another script with Play. The local keeps the finished Playback, which p and actions refer
    // to, alive until then.
    auto done = std::move(script_);
    if (onScriptFinished) onScriptFinished();
  }
}

// ------------------------------------------------------------------ shortcuts

InputSystem& AddInput(World& world) {
  if (auto* s = world.GetSubsystem<InputSystem>()) return *s;
  return world.AddSubsystem<InputSystem>(&world);
}

void RegisterInputComponents() {}

namespace Input {
// Looked up afresh on each call; null when there is no current world or it has no InputSystem.
InputSystem* System() {
  World* w = World::TryCurrent();
  return w ? w->GetSubsystem<InputSystem>() : nullptr;
}
bool GetPointerDown() {
  auto* s = System();
  return s && s->pointerDown();
}
bool GetPointerUp() {
  auto* s = System();
  return s && s->pointerUp();
}
bool GetPointer() {
  auto* s = System();
  return s && s->pointerHeld();
}
Vec2 PointerPosition() {
  auto* s = System();
  return s ? s->pointerPosition() : Vec2{};
}
bool GetKeyDown(Key key) {
  auto* s = System();
  return s && s->keyDown(key);
}
bool GetKey(Key key) {
  auto* s = System();
  return s && s->keyHeld(key);
}
}  // namespace Input

}  // namespace engine
