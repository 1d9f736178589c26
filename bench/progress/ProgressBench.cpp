// Saving and loading the progress of a 500-level catalogue (25 worlds of 20 levels):
// JSON, DES-CBC, Base64 and the atomic write with its flush to disk (a save leaves the last
// three to the background writer thread).
#include "game/progress/WorldsList.hpp"

#include "engine/platform/Files.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Paths.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

game::WorldsList MakeCatalogue() {
  game::WorldsList list;
  list.worldType = game::WorldType::Standard;
  for (int w = 1; w <= 25; ++w) {
    game::WorldData world;
    world.worldId = w;
    for (int l = 1; l <= 20; ++l) {
      game::LevelData level;
      level.worldId = w;
      level.levelTemplate = "Levels/Standard/" + std::to_string(w) + "-" + std::to_string(l);
      level.progress = {(w * 7 + l) % 4, l % 3 == 0, true, l % 2 == 0};
      world.levels.push_back(std::move(level));
    }
    list.worlds.push_back(std::move(world));
  }
  return list;
}

// A fresh data folder for one benchmark, removed afterwards.
class TempDataDir {
 public:
  TempDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "marrowby-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
    engine::Paths::SetDataDir(dir_);
  }
  ~TempDataDir() {
    engine::Paths::SetDataDir("");
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }

 private:
  std::string dir_;
};

// Saves of the catalogue, each waited for until it is on disk or not.
void SaveRepeatedly(benchmark::State& state, bool untilOnDisk) {
  TempDataDir dir;
  game::WorldsList list = MakeCatalogue();
  for (auto _ : state) {
    if (!list.SaveProgress()) state.SkipWithError("save failed");
    if (untilOnDisk) engine::Files::FinishWrites();
  }
  engine::Files::FinishWrites();
  state.SetLabel(std::to_string(list.LevelsCount()) + " levels");
}

// What a save costs the main thread: the text, then the write left to the background writer
// (enciphering, the file and its flush happen there; a save not started yet is replaced by
// the next one, as when the game saves twice in a row).
void BM_SaveProgress500(benchmark::State& state) { SaveRepeatedly(state, false); }
BENCHMARK(BM_SaveProgress500)->Unit(benchmark::kMicrosecond);

// A whole save until it is on disk: the main thread's part and the background writer's.
void BM_SaveProgress500OnDisk(benchmark::State& state) { SaveRepeatedly(state, true); }
BENCHMARK(BM_SaveProgress500OnDisk)->Unit(benchmark::kMicrosecond);

void BM_LoadProgress500(benchmark::State& state) {
  TempDataDir dir;
  game::WorldsList list = MakeCatalogue();
  if (!list.SaveProgress()) state.SkipWithError("save failed");
  for (auto _ : state) {
    if (list.LoadProgress() != game::LoadOutcome::Loaded) state.SkipWithError("load failed");
  }
  state.SetLabel(std::to_string(list.LevelsCount()) + " levels");
}
BENCHMARK(BM_LoadProgress500)->Unit(benchmark::kMicrosecond);

// The part of a save that is ours alone, without the file system: text and envelope.
void BM_ProgressTextAndEnvelope500(benchmark::State& state) {
  game::WorldsList list = MakeCatalogue();
  for (auto _ : state) {
    std::string file = game::DES::EncryptToBase64(list.ProgressText(), "mq7tz2wk");
    benchmark::DoNotOptimize(file);
  }
}
BENCHMARK(BM_ProgressTextAndEnvelope500)->Unit(benchmark::kMicrosecond);

}  // namespace
