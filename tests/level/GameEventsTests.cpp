// The static level events carry their arguments to every listener until it leaves.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "game/level/GameData.hpp"
#include "game/level/GameEvents.hpp"

namespace {

using game::GameEvents;

TEST(GameEvents, ListenersGetTheArgumentsUntilTheyRemoveThemselves) {
  const int banner = 0, manager = 0;  // owner keys, as components use `this`
  std::vector<std::tuple<int, int, bool>> completed;
  std::vector<int> lost;
  int notices = 0;
  GameEvents::LevelCompleted.Add(
      &manager, [&](int robbers, int score, bool crown) { completed.emplace_back(robbers, score, crown); });
  GameEvents::LevelLost.Add(&manager, [&](int robbers) { lost.push_back(robbers); });
  GameEvents::RateAppPanelCreated.Add(&banner, [&] { ++notices; });
  GameEvents::OnWorldBegin.Add(&banner, [&] { notices += 10; });

  GameEvents::LevelCompleted.Invoke(7, 3, true);
  GameEvents::LevelLost.Invoke(2);
  GameEvents::RateAppPanelCreated.Invoke();
  GameEvents::OnWorldBegin.Invoke();

  GameEvents::LevelCompleted.Remove(&manager);
  GameEvents::LevelLost.Remove(&manager);
  GameEvents::RateAppPanelCreated.Remove(&banner);
  GameEvents::OnWorldBegin.Remove(&banner);
  GameEvents::LevelCompleted.Invoke(1, 1, false);  // nobody listens any more: nothing happens
  GameEvents::LevelLost.Invoke(0);
  GameEvents::OnWorldBegin.Invoke();

  EXPECT_EQ(completed, (std::vector<std::tuple<int, int, bool>>{{7, 3, true}}));
  EXPECT_EQ(lost, std::vector<int>{2});
  EXPECT_EQ(notices, 11);
  EXPECT_FALSE(GameEvents::LevelCompleted.HasListeners());
}

// The rate-app rule is built from these two: offered at 10, 20, 30 ... finished runs.
static_assert(game::GameData::rateAppShowAfter == 10 && game::GameData::rateAppShowFrequency == 10);

}  // namespace
