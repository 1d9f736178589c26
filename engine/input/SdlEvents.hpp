#pragma once
// Reads the events of the game's SDL window into the world's InputSystem.
//
// At the start of each frame (World step 1, Subsystem::BeginFrame) the pump takes every
// waiting SDL event: the left mouse button or the first finger is the pointer (window units
// turned into the drawable's pixels, origin bottom-left), keys are keys, closing the window
// asks the world to quit. F11 toggles the window's desktop fullscreen (the pump does it; the
// key still reaches the input, but the game must not toggle again). Without a window it reads
// nothing.
//
// Frame order: add the pump BEFORE the InputSystem, so that events reach the frame they
// arrived in.
//
//   auto& render = AddRendering(world, options);
//   AddSdlEvents(world, [&render] { return render.sdlWindow(); });
//   AddInput(world);
#include <functional>

#include "engine/core/World.hpp"

struct SDL_Window;

namespace engine {

class SdlEventPump final : public Subsystem {
 public:
  // Gives the window whose events are read, or null while there is none.
  using WindowSource = std::function<SDL_Window*()>;
  SdlEventPump(World& world, WindowSource window);
  void BeginFrame() override;

 private:
  World& world_;
  WindowSource window_;
  long long finger_ = -1;  // the tracked finger, -1 for none
  bool mouseDown_ = false;
};

// Adds the event pump to the world (or returns the one it has).
SdlEventPump& AddSdlEvents(World& world, SdlEventPump::WindowSource window);

}  // namespace engine
