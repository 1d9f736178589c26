#include "app/Game.hpp"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "engine/core/Project.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/platform/Random.hpp"
#include "engine/platform/Settings.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "game/Registration.hpp"
#include "game/level/GameEvents.hpp"
#include "game/progress/Catalogues.hpp"
#include "game/progress/UserPreferences.hpp"

namespace app {

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

void DefineSettings() { engine::Settings::Define("game.firstScene", "GameRoom", "the scene opened at start-up"); }

// A level run without a bound of its own ends after this much game time.
constexpr double kDefaultMaxSeconds = 600;

// Hears how a level run ended.
struct OutcomeWatcher {
  RunReport& report;
  bool ended = false;
  explicit OutcomeWatcher(RunReport& r) : report(r) {
    game::GameEvents::LevelCompleted.Add(this, [this](int robbers, int score, bool crown) {
      report.outcome = "completed";
      report.robbers = robbers;
      report.stars = score;
      report.crown = crown;
      ended = true;
    });
    game::GameEvents::LevelLost.Add(this, [this](int robbers) {
      report.outcome = "lost";
      report.robbers = robbers;
      ended = true;
    });
  }
  ~OutcomeWatcher() {
    game::GameEvents::LevelCompleted.Remove(this);
    game::GameEvents::LevelLost.Remove(this);
  }
};

engine::Vec2 WorldToScreen(engine::Vec2 w) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return w;
  engine::Vec3 p = camera->WorldToScreenPoint({w.x, w.y, 0});
  return {p.x, p.y};
}
}  // namespace

int Run(const Options& options, const FrameHook& afterFrame, RunReport* reportOut) {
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

  // A new run: the shared records are read afresh.
  game::Catalogues::Reset();
  game::UserPreferences::ResetForNewRun();

  engine::World world;
  game::RegisterComponents();
  engine::Project::Load();
  game::PresentationOptions presentation;
  presentation.headless = options.headless;
  game::AddSubsystems(world, presentation);

  // The level to play: the one asked for, or the last unlocked Standard level.
  game::Catalogues::LoadAllProgress();
  game::ScriptableLevelData& current = game::Catalogues::CurrentLevel();
  std::optional<LevelChoice> choice;
  if (options.level) {
    std::string error;
    choice = ParseLevelChoice(*options.level, &error);
    game::LevelData* level = choice ? FindLevel(*choice, &error) : nullptr;
    if (!level) {
      std::fprintf(stderr, "marrowby: %s\n", error.c_str());
      return 2;
    }
    current.levelData = level;
    current.worldsList = &game::Catalogues::Get(choice->type);
  } else {
    game::WorldsList& standard = game::Catalogues::Get(game::WorldType::Standard);
    current.levelData = standard.GetLastUnlockedLevel();
    current.worldsList = &standard;
  }

  // The pointer, when a script drives it.
  double maxSeconds = options.maxSeconds.value_or(kDefaultMaxSeconds);
  std::optional<engine::InputScript> script;
  try {
    if (options.solve) {
      if (current.levelData->pathHint.GetPathVectorGroup().empty())
        engine::Log::Warning("Level " + *options.level + " has no recorded solution to play");
      script = engine::InputScript::Parse(SolveScript(*current.levelData, static_cast<float>(maxSeconds)),
                                          "the solution of " + *options.level);
    } else if (options.input) {
      auto text = engine::Files::ReadAll(*options.input);
      if (!text) {
        std::fprintf(stderr, "marrowby: cannot read the input script '%s'\n", options.input->c_str());
        return 2;
      }
      script = engine::InputScript::Parse(*text, *options.input);
    }
  } catch (const engine::InputScriptError& e) {
    std::fprintf(stderr, "marrowby: %s\n", e.what());
    return 2;
  }

  std::string first = options.level ? "GameRoom" : options.scene.value_or(engine::Settings::Get("game.firstScene"));
  engine::SceneLoad load = world.LoadSceneAsync(first);

  RunReport report;
  report.level = choice ? choice->text : "";
  OutcomeWatcher outcome(report);
  bool scriptStarted = false;

  using Clock = std::chrono::steady_clock;
  constexpr float kHeadlessFrame = 1.0f / 60.0f;
  constexpr auto kFrameBudget = std::chrono::microseconds(16667);  // 60 frames per second at most
  const auto started = Clock::now();
  auto last = started;
  long long frame = 0;
  double levelStart = 0;
  while (!g_stop && !world.QuitRequested()) {
    if (options.frames && frame >= *options.frames) break;
    // A headless level run ends with its outcome, unless a frame count was asked for (pictures of
    // the end). In a window the player goes on from the result panel.
    if (options.level && options.headless && !options.frames &&
        (outcome.ended || (load.done() && world.time().time - levelStart >= maxSeconds)))
      break;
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
    if (load.done() && !scriptStarted) {
      scriptStarted = true;
      levelStart = world.time().time;
      if (script)
        if (auto* input = world.GetSubsystem<engine::InputSystem>()) input->Play(*script, WorldToScreen);
    }
    if (afterFrame) afterFrame(world);
  }
  report.frames = frame;
  report.simSeconds = world.time().time - levelStart;
  report.wallSeconds = std::chrono::duration<double>(Clock::now() - started).count();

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
  if (options.level && options.headless) {
    std::printf("%s\n", report.ToJson().c_str());
    std::fflush(stdout);
  }
  if (reportOut) *reportOut = report;
  engine::Preferences::Save();
  engine::Log::Info("Marrowby stopped after " + std::to_string(frame) + " frames");
  engine::Log::CloseFile();
  return status;
}

}  // namespace app
