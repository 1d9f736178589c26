// Whole levels: one frame of the busiest level of each world with robbers on the rope, whole
// headless runs of every level of both catalogues with its recorded solution (simulated seconds
// per wall second), and the spread of frame times over a run of the busiest level (its worst
// frame and 99th percentile). The levels are taken from the catalogues when the program starts,
// so a new level or world is measured without a change here.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "app/Game.hpp"
#include "app/LevelRun.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/render/Camera.hpp"
#include "game/Registration.hpp"
#include "game/level/robbers/StartingPointBehaviour.hpp"
#include "game/progress/Catalogues.hpp"
#include "game/progress/UserPreferences.hpp"

namespace {

std::string TempDataDir() {
  auto dir = std::filesystem::temp_directory_path() / ("marrowby-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir.string();
}

// The busiest level of a world (the one with the most pieces): its solution is played until
// robbers slide on the rope, then single frames are timed.
void BM_FrameOfBusiestLevelWithRobbersOnTheRope(benchmark::State& state, app::LevelChoice choice) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  engine::Paths::SetDataDir(TempDataDir());
  engine::Paths::SetContentDir(MARROWBY_CONTENT_DIR);
  game::Catalogues::Reset();
  game::UserPreferences::ResetForNewRun();
  engine::World world;
  game::RegisterComponents();
  engine::Project::Load();
  game::AddSubsystems(world, {.headless = true});
  game::Catalogues::LoadAllProgress();
  engine::Result<game::LevelData*> found = app::FindLevel(choice);
  if (!found) {
    state.SkipWithError(found.error().c_str());
    return;
  }
  game::LevelData* level = *found;
  game::Catalogues::CurrentLevel().levelData = level;
  game::Catalogues::CurrentLevel().worldsList = &game::Catalogues::Get(game::WorldType::Standard);
  world.LoadSceneAsync("GameRoom");
  world.StepFrames(2);
  world.GetSubsystem<engine::InputSystem>()->Play(engine::InputScript::Parse(app::SolveScript(*level, 600)),
                                                  [](engine::Vec2 w) {
                                                    auto p = engine::Camera::main()->WorldToScreenPoint({w.x, w.y, 0});
                                                    return engine::Vec2{p.x, p.y};
                                                  });
  auto* start = world.FindObjectOfType<game::StartingPointBehaviour>();
  int robbersOnRope = 0;
  for (int i = 0; i < 60 * 60 && start; ++i) {
    world.Step(1.0f / 60.0f);
    start = world.FindObjectOfType<game::StartingPointBehaviour>();
    robbersOnRope = start && start->RobbersContainer ? start->RobbersContainer->childCount() : 0;
    if (robbersOnRope >= 6) break;
  }
  for (auto _ : state) world.Step(1.0f / 60.0f);
  state.counters["robbers_on_rope"] = robbersOnRope;
  state.SetLabel(choice.text);
  game::Catalogues::Reset();
}

// One whole run per level; the counter is simulated seconds per wall second.
void BM_WholeLevelRun(benchmark::State& state, std::string name) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  engine::Paths::SetContentDir(MARROWBY_CONTENT_DIR);
  game::Catalogues::Reset();
  app::RunReport report;
  for (auto _ : state) {
    app::Options o;
    o.headless = true;
    o.level = name;
    o.solve = true;
    o.dataDir = TempDataDir();
    o.maxSeconds = 240;
    app::Run(o, {}, &report);
  }
  state.SetLabel(report.ToJson());
  state.counters["sim_per_wall"] = report.wallSeconds > 0 ? report.simSeconds / report.wallSeconds : 0;
}

// The frames of a whole run of the busiest level, each timed from the end of the one before
// (the first, which starts the process's world, is left out). The counters are medians over
// the runs: the worst frame, the 99th percentile and the median frame, in microseconds, and
// the number of the worst frame in its run; the frame that loads the level (frame 2); and the
// worst frame while the level is played, after that one and before the frame of its outcome
// (which also writes the progress and opens the win panel).
void BM_FrameTimesOfBusiestLevel(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  engine::Paths::SetContentDir(MARROWBY_CONTENT_DIR);
  std::vector<double> worst, p99, median, worstFrame, worstPlaying, worstPlayingFrame, loading;
  app::RunReport report;
  for (auto _ : state) {
    game::Catalogues::Reset();
    app::Options o;
    o.headless = true;
    o.level = "hard:1-5";
    o.solve = true;
    o.dataDir = TempDataDir();
    o.maxSeconds = 240;
    std::vector<double> frames;
    frames.reserve(2048);
    Clock::time_point last{};
    app::Run(
        o,
        [&](engine::World&) {
          Clock::time_point now = Clock::now();
          if (last != Clock::time_point{})
            frames.push_back(std::chrono::duration<double, std::micro>(now - last).count());
          last = now;
        },
        &report);
    if (frames.empty()) {
      state.SkipWithError("the run had no frames");
      return;
    }
    auto top = std::max_element(frames.begin(), frames.end());
    worst.push_back(*top);
    worstFrame.push_back(static_cast<double>(top - frames.begin() + 2));
    // frames[0] is frame 2, which loads the level; the last one is the outcome's.
    auto playing = frames.size() > 2 ? std::max_element(frames.begin() + 1, frames.end() - 1) : frames.begin();
    worstPlaying.push_back(*playing);
    worstPlayingFrame.push_back(static_cast<double>(playing - frames.begin() + 2));
    loading.push_back(frames.front());
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    p99.push_back(sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)]);
    median.push_back(sorted[sorted.size() / 2]);
  }
  auto mid = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  state.SetLabel(report.ToJson());
  state.counters["worst_frame_us"] = mid(worst);
  state.counters["p99_frame_us"] = mid(p99);
  state.counters["median_frame_us"] = mid(median);
  state.counters["worst_frame_number"] = mid(worstFrame);
  state.counters["worst_playing_frame_us"] = mid(worstPlaying);
  state.counters["worst_playing_frame_number"] = mid(worstPlayingFrame);
  state.counters["level_load_frame_us"] = mid(loading);
  game::Catalogues::Reset();
}
BENCHMARK(BM_FrameTimesOfBusiestLevel)->Iterations(7)->Unit(benchmark::kMillisecond);

// The pieces of a level's template: every object placed from a template of its own.
int PiecesOf(const game::LevelData& level) {
  auto text = engine::Files::ReadAll(engine::Paths::ContentDir() + "/templates/" + level.levelTemplate + ".json");
  if (!text) return 0;
  int pieces = 0;
  for (std::size_t at = text->find("\"template\""); at != std::string::npos; at = text->find("\"template\"", at + 1))
    ++pieces;
  return pieces;
}

// A whole run for every level of both catalogues, and a frame of each world's busiest level.
void RegisterLevelBenchmarks() {
  engine::Paths::SetContentDir(MARROWBY_CONTENT_DIR);
  game::Catalogues::Reset();
  for (auto [type, mode] :
       {std::pair{game::WorldType::Standard, "standard"}, std::pair{game::WorldType::Hard, "hard"}}) {
    const game::WorldsList& list = game::Catalogues::Get(type);
    for (std::size_t w = 0; w < list.worlds.size(); ++w) {
      const auto& levels = list.worlds[w].levels;
      std::size_t busiest = 0;
      int most = -1;
      for (std::size_t l = 0; l < levels.size(); ++l) {
        std::string name = std::string(mode) + ":" + std::to_string(w + 1) + "-" + std::to_string(l + 1);
        benchmark::RegisterBenchmark(("BM_WholeLevelRun/" + name).c_str(), BM_WholeLevelRun, name)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        if (int pieces = PiecesOf(levels[l]); pieces > most) {
          most = pieces;
          busiest = l;
        }
      }
      if (levels.empty()) continue;
      app::LevelChoice choice{type, static_cast<int>(w + 1), static_cast<int>(busiest + 1),
                              std::string(mode) + ":" + std::to_string(w + 1) + "-" + std::to_string(busiest + 1)};
      benchmark::RegisterBenchmark(("BM_FrameOfBusiestLevelWithRobbersOnTheRope/" + choice.text).c_str(),
                                   BM_FrameOfBusiestLevelWithRobbersOnTheRope, choice)
          ->Unit(benchmark::kMicrosecond)
          ->Iterations(300);
    }
  }
  game::Catalogues::Reset();
}

}  // namespace

int main(int argc, char** argv) {
  RegisterLevelBenchmarks();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(TempDataDir(), ignored);  // the runs' saves and logs
  return 0;
}
