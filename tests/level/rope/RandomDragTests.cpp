// Long random drags over a layout of three obstacles: after every routing call the rope
// starts at the start point, no segment of it cuts through an obstacle, it never holds the
// same point twice in a row, and every bend holds an obstacle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "RouterScene.hpp"
#include "engine/platform/Random.hpp"

namespace routertest {
namespace {

using engine::Vec2;

struct DragCase {
  std::uint64_t seed;
  int frames;
};

class RandomDragTest : public ::testing::TestWithParam<DragCase> {};

TEST_P(RandomDragTest, NoSegmentEverCrossesAnObstacle) {
  RouterScene scene;
  scene.Obstacle({5, 1}, {2, 3});
  scene.Obstacle({10, -2.5f}, {3, 2});
  scene.Obstacle({13.5f, 2.5f}, {2, 2.5f});
  game::Raycast2DPath& router = scene.Router();

  engine::Random::Seed(GetParam().seed);
  const Vec2 start{0, 0};
  Rope rope{start};
  Vec2 finger{1, 0};
  for (int frame = 0; frame < GetParam().frames; ++frame) {
    // Mostly small moves, now and then a fast swipe across the level.
    const float reach = engine::Random::Value() < 0.1f ? 8.0f : 1.5f;
    finger.x = std::clamp(finger.x + engine::Random::Range(-reach, reach), -2.0f, 20.0f);
    finger.y = std::clamp(finger.y + engine::Random::Range(-reach, reach), -8.0f, 8.0f);
    const Rope before = rope;
    router.CalculatePath(rope, finger);
    ASSERT_FALSE(rope.empty());
    ASSERT_EQ(rope.front(), start);
    const std::string crossings = scene.Crossings(rope);
    for (std::size_t i = 1; i < rope.size(); ++i)
      ASSERT_FALSE(rope[i] == rope[i - 1])
          << "seed " << GetParam().seed << ", frame " << frame << ": " << Describe(rope);
    ASSERT_TRUE(crossings.empty()) << "seed " << GetParam().seed << ", frame " << frame << ", finger (" << finger.x
                                   << ", " << finger.y << ")\nbefore: " << Describe(before)
                                   << "\nafter:  " << Describe(rope) << "\n"
                                   << crossings;
    ASSERT_EQ(scene.LooseBends(rope), "") << "seed " << GetParam().seed << ", frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomDragTest,
                         ::testing::Values(DragCase{1, 500}, DragCase{2, 500}, DragCase{3, 500}, DragCase{4, 500},
                                           DragCase{5, 500}, DragCase{6, 500}, DragCase{7, 500}, DragCase{8, 500},
                                           DragCase{9, 500}, DragCase{10, 500}, DragCase{11, 500}, DragCase{12, 500}));

}  // namespace
}  // namespace routertest
