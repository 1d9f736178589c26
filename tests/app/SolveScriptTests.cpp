// The recorded-solution player: the drag along the hint, then the finger after fastening,
// held throughout or lifted in the designer's windows for levels with timed machines.
#include <gtest/gtest.h>

#include <vector>

#include "app/LevelRun.hpp"
#include "engine/input/Input.hpp"
#include "game/progress/LevelData.hpp"

namespace {

using Type = engine::InputEvent::Type;

game::LevelData Level(std::vector<game::LevelData::Hold> holds) {
  game::LevelData level;
  level.pathHint.setPathVectorGroup({{-3, 10}, {4, -7}});
  level.solutionHolds = std::move(holds);
  return level;
}

// The times the finger goes down and up, after the drag's own press and release.
std::vector<std::pair<Type, double>> FingerAfterDrag(const game::LevelData& level, float holdSeconds) {
  auto script = engine::InputScript::Parse(app::SolveScript(level, holdSeconds), "test");
  std::vector<std::pair<Type, double>> out;
  int seen = 0;
  for (const auto& a : script.actions()) {
    if (a.type == Type::PointerMove) continue;
    if (++seen > 2) out.emplace_back(a.type, a.time);
  }
  return out;
}

TEST(SolveScript, TheFingerIsLiftedInTheDesignersWindowsThenStaysDown) {
  auto held = FingerAfterDrag(Level({}), 30);
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(held[0].first, Type::PointerDown);

  auto timed = FingerAfterDrag(Level({{1.5f, 2.0f}, {0.0f, 0.5f}}), 30);
  ASSERT_EQ(timed.size(), 5u);
  const Type expected[] = {Type::PointerDown, Type::PointerUp, Type::PointerDown, Type::PointerUp, Type::PointerDown};
  for (size_t i = 0; i < timed.size(); ++i) EXPECT_EQ(timed[i].first, expected[i]) << i;
  double t0 = timed[0].second;
  EXPECT_NEAR(timed[1].second - t0, 1.5, 1e-3);
  EXPECT_NEAR(timed[2].second - t0, 3.5, 1e-3);
  EXPECT_NEAR(timed[3].second - t0, 3.5, 1e-3);  // a window of 0 s down: lifted at once
  EXPECT_NEAR(timed[4].second - t0, 4.0, 1e-3);
  auto script = engine::InputScript::Parse(app::SolveScript(Level({{1.5f, 2.0f}}), 30), "test");
  EXPECT_NEAR(script.duration() - timed[0].second, 3.5 + 30, 1e-2);
}

}  // namespace
