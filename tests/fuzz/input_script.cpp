// Fuzz target: a pointer script (--input FILE), parsed and then played for a few
// seconds of frames by an input system of its own.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.hpp"
#include "engine/input/Input.hpp"

namespace {

// Frames a script is played for at most: ten seconds at 1/60 s.
constexpr int kMaxFrames = 600;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartQuietly();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    engine::InputScript script = engine::InputScript::Parse(fuzz::AsText(data, size), "fuzz.txt");
    double last = 0;
    for (const auto& action : script.actions()) {
      if (action.time < last) fuzz::Broken("the actions of a script go back in time");
      last = action.time;
    }
    if (script.duration() < last) fuzz::Broken("a script ends before its last action");

    engine::InputSystem input;
    input.Play(std::move(script), [](engine::Vec2 world) { return world * 10.0f; });
    for (int frame = 0; frame < kMaxFrames && input.ScriptRunning(); ++frame) input.BeginFrame();
  } catch (const engine::InputScriptError&) {
    // A malformed script, reported as the parser promises.
  }
  return 0;
}
