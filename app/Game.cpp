#include "app/Game.hpp"

#include <chrono>
#include <csignal>
#include <thread>

#include "engine/core/Project.hpp"
#include "engine/core/World.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/platform/Random.hpp"
#include "engine/platform/Settings.hpp"
#include "game/Registration.hpp"

namespace app {

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

void DefineSettings() {
  engine::Settings::Define("game.firstScene", "Empty", "the scene opened at start-up");
}
}  // namespace

int Run(const Options& options) {
  if (options.dataDir) engine::Paths::SetDataDir(*options.dataDir);
  if (options.contentDir) engine::Paths::SetContentDir(*options.contentDir);
  engine::Log::OpenFile(engine::Paths::InData("marrowby.log"));
  DefineSettings();
  game::DefineSettings();
  engine::Settings::Load(engine::Paths::InData("settings.ini"));

  std::uint64_t seed = options.seed.value_or(
      options.headless ? 1 : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  engine::Random::Seed(seed);
  engine::Log::Info("Marrowby starting" + std::string(options.headless ? " (headless)" : "") + ", data in " +
                    engine::Paths::DataDir() + ", seed " + std::to_string(seed));

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  engine::World world;
  game::RegisterComponents();
  engine::Project::Load();
  game::PresentationOptions presentation;
  presentation.headless = options.headless;
  game::AddSubsystems(world, presentation);

  std::string first = options.scene.value_or(engine::Settings::Get("game.firstScene"));
  world.LoadSceneAsync(first);

  using Clock = std::chrono::steady_clock;
  constexpr float kHeadlessFrame = 1.0f / 60.0f;
  constexpr auto kFrameBudget = std::chrono::microseconds(16667);  // 60 frames per second at most
  auto last = Clock::now();
  long long frame = 0;
  while (!g_stop && !world.QuitRequested()) {
    if (options.frames && frame >= *options.frames) break;
    if (options.headless) {
      world.Step(kHeadlessFrame);
    } else {
      auto now = Clock::now();
      float dt = std::chrono::duration<float>(now - last).count();
      last = now;
      world.Step(dt);
      auto spent = Clock::now() - now;
      if (spent < kFrameBudget) std::this_thread::sleep_for(kFrameBudget - spent);
    }
    ++frame;
  }
  int status = 0;
  if (options.screenshot) {
    auto* render = world.GetSubsystem<engine::RenderSystem>();
    if (render && render->SaveScreenshot(*options.screenshot)) {
      engine::Log::Info("Screenshot written to " + *options.screenshot);
    } else {
      engine::Log::Error("Could not write the screenshot " + *options.screenshot);
      status = 1;
    }
  }
  engine::Preferences::Save();
  engine::Log::Info("Marrowby stopped after " + std::to_string(frame) + " frames");
  engine::Log::CloseFile();
  return status;
}

}  // namespace app
