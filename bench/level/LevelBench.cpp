// The rope's per-frame display work: split the routed corners into 30 pieces per segment
// inside the 20000-entry display buffer, then one smoothing pass over what was written.
#include "game/level/rope/PathUtility.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kPiecesPerSegment = 30;
constexpr std::size_t kDisplayBuffer = 20000;

std::vector<engine::Vec3> Rope(int corners) {
  std::vector<engine::Vec3> rope;
  for (int i = 0; i < corners; ++i) rope.push_back({0.7f * static_cast<float>(i), (i % 2) * 1.5f, 0});
  return rope;
}

void BM_UpdateLineRenderer(benchmark::State& state) {
  const std::vector<engine::Vec3> rope = Rope(static_cast<int>(state.range(0)));
  std::vector<engine::Vec3> display(kDisplayBuffer);
  int written = 0;
  for (auto _ : state) {
    written = game::PathUtility::SplitNoAlloc(rope, kPiecesPerSegment, display);
    game::PathUtility::SmoothPath(display, written);
    benchmark::DoNotOptimize(display.data());
    benchmark::ClobberMemory();
  }
  state.counters["points"] = written;
  state.SetItemsProcessed(state.iterations() * written);
}
// A typical rope of 12 corners; the longest one at full detail; one that needs fewer pieces.
BENCHMARK(BM_UpdateLineRenderer)->Arg(12)->Arg(667)->Arg(2000);

}  // namespace
