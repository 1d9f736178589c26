/*
 * Assembles the program from the engine's parts and the game's. Three steps are offered to
 * start-up: making components known to templates, declaring settings, and adding the running
 * services to a world. Settings have to be declared before the services are added, since the
 * screen insets are taken from them there. The services are added in a deliberate order, with
 * window events ahead of input and input ahead of the UI.
 */
#include "game/Registration.hpp"

#include <algorithm>

#include "engine/audio/Audio.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/SdlEvents.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Ui.hpp"
#include "game/ads/AdsNetwork.hpp"
#include "game/ads/AdsRegistration.hpp"
#include "game/ads/testnetwork/TestAdNetwork.hpp"
#include "game/audio/AudioRegistration.hpp"
#include "game/consent/ConsentRegistration.hpp"
#include "game/consent/PrivacyPolicy.hpp"
#include "game/hazards/HazardsRegistration.hpp"
#include "game/hints/HintsRegistration.hpp"
#include "game/level/LevelRegistration.hpp"
#include "game/localisation/GameLanguage.hpp"
#include "game/localisation/LocalisationRegistration.hpp"
#include "game/progress/Registration.hpp"
#include "game/progress/SaveLoadUtility.hpp"
#include "game/ui/FPSDisplay.hpp"
#include "game/ui/StorePage.hpp"
#include "game/ui/UI_MainMenu.hpp"
#include "game/ui/UiRegistration.hpp"

namespace game {

// The engine's components come first, then the game's. A new group of components needs its call
// here before templates that name it are loaded.
void RegisterComponents() {
  engine::RegisterPhysicsComponents();
  engine::RegisterRenderComponents();
  engine::RegisterInputComponents();
  engine::RegisterUiComponents();
  engine::RegisterAudioComponents();
  RegisterProgressComponents();
  RegisterLocalisationComponents();
  RegisterGameUiComponents();
  RegisterAdsComponents();
  RegisterConsentComponents();
  RegisterGameAudioComponents();
  RegisterHazardComponents();
  RegisterLevelComponents();
  RegisterHintComponents();
}

// Each owner declares its own settings, so defaults live beside the code that uses them and this
// list only gathers them.
void DefineSettings() {
  SaveLoadUtility::DefineSettings();
  GameLanguage::DefineSettings();
  DefineAdsSettings();
  DefineTestAdNetworkSettings();
  PrivacyPolicy::DefineSettings();
  engine::Screen::DefineSettings();
  FPSDisplay::DefineSettings();
  StorePage::DefineSettings();
  UI_MainMenu::DefineSettings();
  UI_OptionsPanel::DefineSettings();
}

void AddSubsystems(engine::World& world, const PresentationOptions& options) {
  world.AddSubsystem<engine::PhysicsSystem>();
  engine::RenderOptions render;
  render.headless = options.headless;
  render.width = options.width;
  render.height = options.height;
  // Reads settings, so DefineSettings must have run by now.
  render.insets = engine::Screen::InsetsFromSettings();
  // Kept as a reference for the lambda below, which asks for the window at each call instead of
  // storing a pointer now. The render system must therefore live as long as that lambda.
  engine::RenderSystem& screen = engine::AddRendering(world, render);
  // Before input: the window's events reach the input of the frame they arrive in.
  engine::AddSdlEvents(world, [&screen] { return screen.sdlWindow(); });
  engine::AddInput(world);
  // AddUi would add a missing input system itself; adding input first keeps its place after the
  // window events.
  engine::AddUi(world);
  engine::AddAudio(world, options.headless);
  FPSDisplay::AddIfAsked(world, options.headless);

  // Particles that collide (sparks, acid drops, ice) ask the physics world where they hit.
  engine::SetParticleCollisionQuery([](engine::Vec2 from, engine::Vec2 to, float radius, engine::LayerMask mask) {
    engine::ParticleHit h;
    engine::Vec2 d = to - from;
    float length = d.Magnitude();
    // A particle that barely moved has no usable direction, and dividing by its length would blow
    // up, so the default result is returned.
    if (length < 1e-6f) return h;
    // The cast wants a unit direction and a distance: a move from (0, 0) to (3, 4) has length 5
    // and direction (0.6, 0.8). Point-like particles get a radius of at least 0.001.
    auto hit = engine::Physics2D::CircleCast(from, std::max(radius, 0.001f), d / length, length, mask);
    if (hit) h = {true, hit.point, hit.normal, hit.fraction, &hit.collider->gameObject()};
    return h;
  });
}

}  // namespace game
