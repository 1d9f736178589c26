#include "app/Game.hpp"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include "app/Trace.hpp"
#include "app/UiElements.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Tween.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/platform/Random.hpp"
#include "engine/platform/Result.hpp"
#include "engine/platform/Settings.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "game/Registration.hpp"
#include "game/ads/AdsController.hpp"
#include "game/consent/RODO.hpp"
#include "game/level/GameEvents.hpp"
#include "game/localisation/GameLanguage.hpp"
#include "game/localisation/LanguageController.hpp"
#include "game/progress/Catalogues.hpp"
#include "game/progress/UserPreferences.hpp"
#include "game/ui/BackManager.hpp"
#include "game/ui/ScenesManager.hpp"
#include "game/ui/UI_MainMenu.hpp"

// A run of the game, top to bottom: start-up, the level to play, the script that drives the
// pointer, the frames, and the report at the end.

namespace app {

namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

using Clock = std::chrono::steady_clock;

// When the program's own code began; the start of Run when nobody noted it.
std::optional<Clock::time_point> g_programStart;

// The line --timings writes to standard error: the moments the program began, its first frame
// ended and its run ended, in microseconds of the monotonic clock (CLOCK_MONOTONIC, so that
// whoever started the process can set them against its own clock), and the start-up in
// milliseconds.
void WriteTimings(Clock::time_point program, Clock::time_point firstFrame, Clock::time_point end) {
  auto us = [](Clock::time_point t) {
    return static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count());
  };
  const double startMs = std::chrono::duration<double, std::milli>(firstFrame - program).count();
  std::fprintf(stderr,
               "{\"timings\":{\"program_us\":%lld,\"first_frame_us\":%lld,\"end_us\":%lld,"
               "\"program_to_first_frame_ms\":%.3f}}\n",
               us(program), us(firstFrame), us(end), startMs);
}

// The main menu is up and no loading screen covers it.
bool MenuTakesTaps(const engine::World& world) {
  return world.activeScene().name() == "MainMenu" && world.FindObjectOfType<game::UI_MainMenu>() &&
         !world.FindObjectOfType<game::LoadingScreenController>();
}

// With --timings, a second line once the main menu took taps (a start with no level): its moment
// on the same clock, and the milliseconds from the program's start.
void WriteMenuTiming(Clock::time_point program, Clock::time_point menu) {
  const long long us =
      static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(menu.time_since_epoch()).count());
  std::fprintf(stderr, "{\"menu\":{\"interactive_us\":%lld,\"program_to_interactive_ms\":%.3f}}\n", us,
               std::chrono::duration<double, std::milli>(menu - program).count());
}

// The game's data folder under the user's data home: ~/.local/share/marrowby.
constexpr const char* kDataFolder = "marrowby";

// Headless runs step the world by a fixed 1/60 s.
constexpr float kHeadlessFrame = 1.0f / 60.0f;

// A level run without a bound of its own ends after this much game time.
constexpr double kDefaultMaxSeconds = 600;

// The script that drives the pointer; none when the player's own mouse does.
using PointerScript = std::optional<engine::InputScript>;

// A run that cannot start: the reason on standard error, exit status 2.
int Refuse(const std::string& reason) {
  std::fprintf(stderr, "marrowby: %s\n", reason.c_str());
  return 2;
}

// A headless level run whose level could not be loaded ends with this exit status.
constexpr int kLevelNotLoaded = 3;

// --- Start-up ---

// The data and content folders, the log file in the data folder, then the settings.
void OpenDataAndSettings(const Options& options) {
  engine::Paths::SetAppFolder(kDataFolder);
  if (options.dataDir) engine::Paths::SetDataDir(*options.dataDir);
  if (options.contentDir) engine::Paths::SetContentDir(*options.contentDir);
  // A run reads its own content folder: nothing read before it (another run in the same
  // process, from another folder) stands in for it.
  engine::Resources::ClearCache();
  engine::Log::OpenFile(engine::Paths::InData("marrowby.log"));
  engine::Files::RemoveUnfinishedWrites(engine::Paths::DataDir());
  engine::Settings::Define("game.firstScene", "Loading", "the scene opened at start-up");
  game::DefineSettings();
  engine::Settings::Load(engine::Paths::InData("settings.ini"));
  // The language asked for on the command line comes before the one in the file.
  game::GameLanguage::SetCommandLineChoice(options.language.value_or(""));
}

// The one random source: the seed asked for; without one, a headless run plays the same every
// time and a window gets a fresh seed.
std::uint64_t SeedRandom(const Options& options) {
  std::uint64_t seed = options.seed.value_or(
      options.headless ? 1 : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  engine::Random::Seed(seed);
  return seed;
}

void StartUp(const Options& options) {
  OpenDataAndSettings(options);
  std::uint64_t seed = SeedRandom(options);
  engine::Log::Info("Marrowby starting" + std::string(options.headless ? " (headless)" : "") + ", data in " +
                    engine::Paths::DataDir() + ", seed " + std::to_string(seed));

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  // A new run: the shared records are read afresh.
  game::Catalogues::Reset();
  game::UserPreferences::ResetForNewRun();
  game::LanguageController::ResetForNewRun();
  game::AdsController::ResetForNewRun();
  game::BackManager::ResetForNewRun();
}

// The game's components, the project and the subsystems (windowed or headless).
void BuildWorld(engine::World& world, bool headless, WindowSize window) {
  game::RegisterComponents();
  engine::Project::Load();
  game::PresentationOptions presentation;
  presentation.headless = headless;
  presentation.width = window.width;
  presentation.height = window.height;
  game::AddSubsystems(world, presentation);
}

// --- The level to play ---

// The one asked for with --level, or the last unlocked Standard level. It becomes the
// current level.
engine::Result<game::LevelData*> ChooseLevel(const Options& options) {
  game::Catalogues::LoadAllProgress();
  game::ScriptableLevelData& current = game::Catalogues::CurrentLevel();
  if (options.level) {
    engine::Result<LevelChoice> choice = ParseLevelChoice(*options.level);
    if (!choice) return engine::Fail(choice.error());
    engine::Result<game::LevelData*> level = FindLevel(*choice);
    if (!level) return engine::Fail(level.error());
    current.levelData = *level;
    current.worldsList = &game::Catalogues::Get(choice->type);
  } else {
    game::WorldsList& standard = game::Catalogues::Get(game::WorldType::Standard);
    current.levelData = standard.GetLastUnlockedLevel();
    current.worldsList = &standard;
  }
  return current.levelData;
}

// --- The script that drives the pointer ---

// The level's recorded solution, held for `maxSeconds` (--solve), or a script file (--input).
engine::Result<PointerScript> LoadPointerScript(const Options& options, const game::LevelData* level,
                                                double maxSeconds) {
  try {
    if (options.solve) {
      if (level->pathHint.GetPathVectorGroup().empty())
        engine::Log::Warning("Level " + *options.level + " has no recorded solution to play");
      return PointerScript(engine::InputScript::Parse(SolveScript(*level, static_cast<float>(maxSeconds)),
                                                      "the solution of " + *options.level));
    }
    if (options.input) {
      auto text = engine::Files::ReadAtMost(*options.input, engine::InputScript::kMaxBytes);
      if (!text) return engine::Fail("cannot read the input script '" + *options.input + "': " + text.error());
      return PointerScript(engine::InputScript::Parse(*text, *options.input));
    }
  } catch (const engine::InputScriptError& e) {
    return engine::Fail(e.what());
  }
  return PointerScript();
}

// --- The frames ---

// Consent for the adverts, once the first scene is in. The game's own start asks for it on
// the main menu; a run of one level (--level: checks, solutions, benchmarks) never shows the
// question and starts the adverts only when consent is stored or not needed.
void AskForConsent(const Options& options) {
  if (options.level && game::RODO::ConsentCounts()) game::RODO::OnRodoAccepted();
}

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
    game::GameEvents::LevelNotPlayable.Add(this, [this](const std::string& why) { NotLoaded(why); });
  }
  ~OutcomeWatcher() {
    game::GameEvents::LevelCompleted.Remove(this);
    game::GameEvents::LevelLost.Remove(this);
    game::GameEvents::LevelNotPlayable.Remove(this);
  }
  void NotLoaded(const std::string& why) {
    if (!report.notLoaded.empty()) return;  // the first reason is the one that counts
    report.outcome = "not loaded";
    report.notLoaded = why;
    ended = true;
  }
};

engine::Vec2 WorldToScreen(engine::Vec2 w) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return w;
  engine::Vec3 p = camera->WorldToScreenPoint({w.x, w.y, 0});
  return {p.x, p.y};
}

// One frame in a window: the time since the last frame, then a rest so that frames come at
// most 60 times a second.
void StepPaced(engine::World& world, Clock::time_point& last) {
  constexpr auto kFrameBudget = std::chrono::microseconds(16667);
  auto now = Clock::now();
  float dt = std::chrono::duration<float>(now - last).count();
  last = now;
  world.Step(dt);
  auto spent = Clock::now() - now;
  if (spent < kFrameBudget) std::this_thread::sleep_for(kFrameBudget - spent);
}

// Steps the world until the game quits or is stopped, the asked number of frames is done, or a
// headless level run ends. The script starts once the first scene has loaded; the frame count
// and the times go into `report`, and the level's outcome when it has one.
void RunFrames(engine::World& world, const Options& options, const PointerScript& script, double maxSeconds,
               const FrameHook& afterFrame, RunReport& report) {
  std::string first = options.level ? "GameRoom" : options.scene.value_or(engine::Settings::Get("game.firstScene"));
  engine::SceneLoad load = world.LoadSceneAsync(first);
  OutcomeWatcher outcome(report);

  // A headless level run ends with its outcome, unless a frame count was asked for (pictures of
  // the end). In a window the player goes on from the win or lose panel. A headless level run whose
  // level cannot be loaded ends at once, whatever was asked.
  const bool levelRun = options.level && options.headless;
  const bool endsWithOutcome = levelRun && !options.frames;
  const auto started = Clock::now();
  auto last = started;
  long long frame = 0;
  double levelStart = 0;
  bool scriptStarted = false;
  while (!g_stop && !world.QuitRequested()) {
    if (levelRun && load.failed()) outcome.NotLoaded("the scene '" + first + "' could not be loaded");
    if (levelRun && !report.notLoaded.empty()) break;
    if (options.frames && frame >= *options.frames) break;
    if (endsWithOutcome && (outcome.ended || (load.done() && world.time().time - levelStart >= maxSeconds))) break;
    if (options.headless)
      world.Step(kHeadlessFrame);
    else
      StepPaced(world, last);
    ++frame;
    if (load.done() && !scriptStarted) {
      scriptStarted = true;
      levelStart = world.time().time;
      AskForConsent(options);
      if (script)
        if (auto* input = world.GetSubsystem<engine::InputSystem>())
          input->Play(*script, WorldToScreen, [&world](std::string_view path) { return UiElementCentre(world, path); });
    }
    if (afterFrame) afterFrame(world);
  }
  report.frames = frame;
  report.simSeconds = world.time().time - levelStart;
  report.wallSeconds = std::chrono::duration<double>(Clock::now() - started).count();
}

// A headless level run ends in the frame of its outcome, while the finish platform may still
// be lighting its last star. Before its picture is taken the run goes on until no tween is
// running (at most a few seconds); the report keeps the frames and time of the outcome.
void SettleForPicture(engine::World& world) {
  constexpr int kMostFrames = 3 * 60;
  for (int i = 0; i < kMostFrames && !world.QuitRequested(); ++i) {
    world.Step(kHeadlessFrame);
    if (world.tweens().Count() == 0) break;
  }
}

// --- The report ---

bool SaveScreenshot(engine::World& world, const std::string& file) {
  auto* render = world.GetSubsystem<engine::RenderSystem>();
  if (render && render->SaveScreenshot(file)) {
    engine::Log::Info("Screenshot written to " + file);
    return true;
  }
  engine::Log::Error("Could not write the screenshot " + file);
  return false;
}

// The picture of the last frame when asked for, and the JSON line of a headless level run.
// Returns the exit status: 1 when the picture could not be written.
int WriteReport(engine::World& world, const Options& options, const RunReport& report) {
  int status = 0;
  if (options.screenshot && !SaveScreenshot(world, *options.screenshot)) status = 1;
  if (options.level && options.headless) {
    std::printf("%s\n", report.ToJson().c_str());
    std::fflush(stdout);
  }
  return status;
}

void ShutDown(long long frames) {
  engine::Preferences::Save();
  engine::Files::FinishWrites();  // saves left to the background are on disk before the end
  engine::Log::Info("Marrowby stopped after " + std::to_string(frames) + " frames");
  engine::Log::CloseFile();
}

}  // namespace

void NoteProgramStart() { g_programStart = Clock::now(); }

int Run(const Options& options, const FrameHook& afterFrame, RunReport* reportOut) {
  const Clock::time_point programStart = g_programStart.value_or(Clock::now());
  StartUp(options);
  engine::World world;
  BuildWorld(world, options.headless, options.window);

  engine::Result<game::LevelData*> level = ChooseLevel(options);
  if (!level) return Refuse(level.error());
  const double maxSeconds = options.maxSeconds.value_or(kDefaultMaxSeconds);
  engine::Result<PointerScript> script = LoadPointerScript(options, *level, maxSeconds);
  if (!script) return Refuse(script.error());

  std::unique_ptr<TraceWriter> trace;
  if (options.trace) {
    auto opened = TraceWriter::Open(*options.trace, options.level.value_or(""));
    if (!opened) return Refuse(opened.error());
    trace = std::move(*opened);
  }
  FrameHook eachFrame = afterFrame;
  if (trace)
    eachFrame = [&trace, &afterFrame](engine::World& w) {
      trace->Frame(w);
      if (afterFrame) afterFrame(w);
    };

  std::optional<Clock::time_point> firstFrame, menuReady;
  if (options.timings)
    eachFrame = [&firstFrame, &menuReady, next = std::move(eachFrame)](engine::World& w) {
      if (!firstFrame) firstFrame = Clock::now();
      if (!menuReady && MenuTakesTaps(w)) menuReady = Clock::now();
      if (next) next(w);
    };

  RunReport report;
  report.level = options.level.value_or("");
  RunFrames(world, options, *script, maxSeconds, eachFrame, report);
  if (options.screenshot && options.level && options.headless && !options.frames && report.outcome != "unfinished")
    SettleForPicture(world);

  int status = 0;
  if (!report.notLoaded.empty()) {
    // No report line: there was no run to report on.
    std::fprintf(stderr, "marrowby: level %s could not be loaded: %s\n", report.level.c_str(),
                 report.notLoaded.c_str());
    status = kLevelNotLoaded;
  } else {
    status = WriteReport(world, options, report);
  }
  if (reportOut) *reportOut = report;
  ShutDown(report.frames);
  if (options.timings) {
    const Clock::time_point end = Clock::now();
    WriteTimings(programStart, firstFrame.value_or(end), end);
    if (menuReady) WriteMenuTiming(programStart, *menuReady);
  }
  return status;
}

}  // namespace app
