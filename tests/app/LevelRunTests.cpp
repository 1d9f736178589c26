// A headless level run from start to end: a level that cannot be loaded ends the run at once
// with its own exit status and one line on standard error, rather than running out its time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/Game.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Sdl.hpp"
#include "game/progress/DES.hpp"
#include "tests/app/RunFolderTest.hpp"

namespace {

namespace fs = std::filesystem;

class LevelRun : public marrowby_test::RunFolderTest {
 protected:
  LevelRun() : RunFolderTest("levelrun") {}
  // Runs `level` of `content` headless for at most 30 s of game time; the exit status, with
  // what went to standard error in `err`.
  int Run(const std::string& level, const std::string& content, std::string& err) {
    app::Options options;
    options.headless = true;
    options.level = level;
    options.dataDir = (dir_ / "data").string();
    options.contentDir = content;
    options.maxSeconds = 30;
    testing::internal::CaptureStderr();
    const int status = app::Run(options, {}, &report);
    err = testing::internal::GetCapturedStderr();
    return status;
  }
  app::RunReport report;
};

TEST_F(LevelRun, ALevelThatCannotBeLoadedEndsAtOnceWithStatus3) {
  const std::string content = MARROWBY_TEST_CONTENT_DIR "/unplayable";
  struct Case {
    const char* level;
    const char* says;  // the last line on standard error
  } cases[] = {
      {"standard:1-2", "its template 'Levels/Broken' is missing or broken"},
      {"standard:1-3", "its template 'Levels/Missing' is missing or broken"},
      {"standard:1-4", "its template 'Levels/NoSprite' is missing or broken"},
      {"standard:1-5", "its object 'Far(Clone)/Start' is at (3e+38, 10), beyond 10000 units from the middle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    std::string err;
    EXPECT_EQ(Run(c.level, content, err), 3);
    EXPECT_NE(err.find("\nmarrowby: level " + std::string(c.level) + " could not be loaded: " + c.says),
              std::string::npos)
        << err;
    EXPECT_EQ(report.outcome, "not loaded");
    EXPECT_LT(report.frames, 10) << "no waiting for the time limit";
  }
  // A level that loads and is simply not played runs out its time: not an error.
  std::string err;
  EXPECT_EQ(Run("standard:1-1", content, err), 0);
  EXPECT_EQ(report.outcome, "unfinished");
  EXPECT_GE(report.simSeconds, 30);
  EXPECT_EQ(err.find("could not be loaded"), std::string::npos) << err;
}

TEST_F(LevelRun, AGameRoomThatCannotBeLoadedEndsAtOnceWithStatus3) {
  const fs::path content = dir_ / "content";
  fs::copy(MARROWBY_TEST_CONTENT_DIR "/unplayable", content, fs::copy_options::recursive);
  fs::remove(content / "scenes" / "GameRoom.json");
  std::string err;
  EXPECT_EQ(Run("standard:1-1", content.string(), err), 3);
  EXPECT_NE(err.find("marrowby: level standard:1-1 could not be loaded: the scene 'GameRoom' could not be loaded"),
            std::string::npos)
      << err;
}

TEST_F(LevelRun, StartUpRemovesWhatASaveKilledHalfWayLeftInTheDataFolder) {
  // Process 2147483646 cannot be running: the kernel hands out no number that large.
  const fs::path stale = dir_ / "data" / "game_progress.dat.tmp-2147483646-0";
  fs::create_directories(stale.parent_path());
  std::ofstream(stale) << "half a save";
  std::string err;
  EXPECT_EQ(Run("standard:1-1", MARROWBY_TEST_CONTENT_DIR "/unplayable", err), 0);
  EXPECT_FALSE(fs::exists(stale));
}

// A headless solved run opens no SDL library (no window system, sound server or codec), and
// the progress it saved in the background is on disk when the run has returned.
TEST_F(LevelRun, AHeadlessSolvedRunOpensNoSdlAndLeavesItsSaveOnDisk) {
  app::Options options;
  options.headless = true;
  options.level = "standard:1-2";
  options.solve = true;
  options.dataDir = (dir_ / "data").string();
  options.contentDir = MARROWBY_CONTENT_DIR;
  ASSERT_EQ(app::Run(options, {}, &report), 0);
  EXPECT_EQ(report.outcome, "completed");
  for (auto library : {engine::Sdl::Library::Core, engine::Sdl::Library::Image, engine::Sdl::Library::Fonts})
    EXPECT_FALSE(engine::Sdl::Opened(library)) << static_cast<int>(library);

  std::ifstream file(dir_ / "data" / "game_progress.dat", std::ios::binary);  // read as it is, no waiting
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  engine::Result<std::string> text = game::DES::DecryptFromBase64(bytes, "mq7tz2wk");
  ASSERT_TRUE(text) << text.error();
  EXPECT_NE(text->find("{\"score\":3,"), std::string::npos) << *text;
}

}  // namespace
