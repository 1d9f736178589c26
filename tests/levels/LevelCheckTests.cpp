// The level checker: every level of both catalogues is played headless with its recorded
// solution. Each must be completed with three stars, and at no frame may a segment of the
// rope pass through an obstacle.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "game/level/robbers/LineFollowerBehaviour.hpp"
#include "game/level/rope/PathDrawer.hpp"
#include "game/progress/Catalogues.hpp"

namespace {

// Makes one test of each level in the catalogues. AllLevels runs while gtest registers its tests,
// before any test body, and its names serve twice: as the level option handed to app::Run and,
// with the punctuation replaced, as the test's own name. During a run the callback inspects the
// live world through RopeCrossing and leaves its findings in locals of the test body. The
// expectations read those locals and the run report once app::Run has returned.
struct LevelName {
  std::string text;  // "standard:1-3"
  friend void PrintTo(const LevelName& l, std::ostream* os) { *os << l.text; }
};

std::vector<LevelName> AllLevels() {
  // The list is made before any app::Run has received options.contentDir, so the content folder
  // has to be set here, ahead of the first Catalogues::Get.
  engine::Paths::SetContentDir(MARROWBY_CONTENT_DIR);
  game::Catalogues::Reset();
  std::vector<LevelName> out;
  for (auto [type, mode] :
       {std::pair{game::WorldType::Standard, "standard"}, std::pair{game::WorldType::Hard, "hard"}}) {
    game::WorldsList& list = game::Catalogues::Get(type);
    // The lists count from 0 and the names from 1: w = 0, l = 2 in the standard catalogue becomes
    // "standard:1-3".
    for (size_t w = 0; w < list.worlds.size(); ++w)
      for (size_t l = 0; l < list.worlds[w].levels.size(); ++l)
        out.push_back({std::string(mode) + ":" + std::to_string(w + 1) + "-" + std::to_string(l + 1)});
  }
  game::Catalogues::Reset();
  return out;
}

// The first rope segment that passes through an obstacle, described; "" when none does.
std::string RopeCrossing(engine::World& world) {
  auto* rope = world.FindObjectOfType<game::PathDrawer>();
  // A world without a rope counts as having no crossing.
  if (!rope) return "";
  engine::LayerMask obstacles = engine::LayerMask::GetMask({"Obstacles"});
  const auto& points = rope->pathPoints;
  for (size_t i = 1; i < points.size(); ++i) {
    engine::Vec2 a = points[i - 1], b = points[i];
    engine::Vec2 d = b - a;
    float length = d.Magnitude();
    // The two insets below take 0.05 from each end, so on a shorter segment the ends would pass
    // each other: at length 0.06 the line would run backwards. The check also keeps a zero length
    // out of the division.
    if (length < 0.1f) continue;
    engine::Vec2 inset = d / length * 0.05f;  // the ends sit on corner markers, just outside
    if (auto hit = engine::Physics2D::Linecast(a + inset, b - inset, obstacles))
      return "segment " + std::to_string(i) + " from (" + std::to_string(a.x) + ", " + std::to_string(a.y) + ") to (" +
             std::to_string(b.x) + ", " + std::to_string(b.y) + ") passes through " + hit.collider->gameObject().name();
  }
  return "";
}

class LevelCheck : public ::testing::TestWithParam<LevelName> {};

TEST_P(LevelCheck, TheRecordedSolutionWinsThreeStarsAndTheRopeNeverCrossesAWall) {
  // The process id keeps test processes that run side by side in separate data folders.
  std::string dir =
      (std::filesystem::temp_directory_path() / ("marrowby-levelcheck-" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(dir);
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);

  app::Options options;
  options.headless = true;
  options.level = GetParam().text;
  options.solve = true;
  options.dataDir = dir;
  options.contentDir = MARROWBY_CONTENT_DIR;
  options.maxSeconds = 240;
  std::string crossing;
  long long crossingFrame = -1;
  long long frame = 0;
  // Hazards find the robbers by the layer named "Robber".
  std::string robberLayer;
  app::RunReport report;
  int status = app::Run(
      options,
      [&](engine::World& world) {
        ++frame;
        // Asked again on each call until a name is found. If no robber ever appears, the name
        // stays empty and the last expectation fails.
        if (robberLayer.empty())
          if (auto* robber = world.FindObjectOfType<game::LineFollowerBehaviour>())
            robberLayer = engine::Layers::LayerToName(robber->gameObject().layer());
        // Once a crossing is found the linecasts stop, so the text and crossingFrame both describe
        // the earliest one. Frames count from 1.
        if (!crossing.empty()) return;
        crossing = RopeCrossing(world);
        if (!crossing.empty()) crossingFrame = frame;
      },
      &report);
  engine::Log::SetMinimumLevel(engine::LogLevel::Info);
  std::filesystem::remove_all(dir);

  EXPECT_EQ(status, 0);
  EXPECT_EQ(report.outcome, "completed") << report.ToJson();
  EXPECT_EQ(report.stars, 3) << report.ToJson();
  EXPECT_TRUE(crossing.empty()) << "at frame " << crossingFrame << ": " << crossing;
  EXPECT_EQ(robberLayer, "Robber") << "the layer of the robbers on the rope";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelCheck, ::testing::ValuesIn(AllLevels()),
                         [](const ::testing::TestParamInfo<LevelName>& info) {
                           // gtest wants letters, digits and underscores in test names, so
                           // "standard:1-3" becomes "standard_1_3".
                           std::string n = info.param.text;
                           for (char& c : n)
                             if (c == ':' || c == '-') c = '_';
                           return n;
                         });

}  // namespace
