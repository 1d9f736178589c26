#include "game/Registration.hpp"

#include "engine/audio/Audio.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Ui.hpp"
#include "game/progress/Registration.hpp"
#include "game/progress/SaveLoadUtility.hpp"

namespace game {

void RegisterComponents() {
  engine::RegisterPhysicsComponents();
  engine::RegisterRenderComponents();
  engine::RegisterInputComponents();
  engine::RegisterUiComponents();
  engine::RegisterAudioComponents();
  RegisterProgressComponents();
}

void DefineSettings() { SaveLoadUtility::DefineSettings(); }

void AddSubsystems(engine::World& world, const PresentationOptions& options) {
  world.AddSubsystem<engine::PhysicsSystem>();
  engine::RenderOptions render;
  render.headless = options.headless;
  render.width = options.width;
  render.height = options.height;
  engine::AddRendering(world, render);  // before input: the window pumps its events into it
  engine::AddInput(world);
  engine::AddUi(world);
  engine::AddAudio(world, options.headless);
}

}  // namespace game
