/*
 * Exercises the logger through its three outputs: stderr, which GoogleTest captures; a file, read
 * back once it is closed; and the sink PlatformTest installs, queried through Logged and
 * CountLogged. Minimum level, open file and sink are shared by the whole process, so what one test
 * sets would carry into the next. The teardowns undo it: the fixture here closes the file, and the
 * base then resets the sink and the level.
 */
#include "PlatformTest.hpp"

#include "engine/platform/Log.hpp"

#include <regex>
#include <sstream>
#include <thread>

namespace {

using engine::LogLevel;
using marrowby_test::PlatformTest;
namespace Log = engine::Log;

class LogTest : public PlatformTest {
 protected:
  // Closes the file before the base teardown deletes the folder holding it. A test that stops at a
  // failed ASSERT skips its own CloseFile, so this is what ends its log file.
  void TearDown() override {
    Log::CloseFile();
    PlatformTest::TearDown();
  }

  // getline drops each newline, and a final one adds no empty entry: "a\nb\n" gives two lines.
  std::vector<std::string> FileLines(const std::string& path) {
    std::istringstream in(ReadFile(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(LogTest, ConsoleLinesCarryTheLevel) {
  testing::internal::CaptureStderr();
  Log::Info("rope attached");
  Log::Warning("low on ropes");
  Log::Write(LogLevel::Error, "no level");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[info] rope attached\n[warning] low on ropes\n[error] no level\n");
}

TEST_F(LogTest, MinimumLevelDropsLowerLinesEverywhere) {
  Log::SetMinimumLevel(LogLevel::Warning);
  testing::internal::CaptureStderr();
  Log::Info("hidden");
  Log::Warning("shown");
  std::string console = testing::internal::GetCapturedStderr();
  EXPECT_EQ(console, "[warning] shown\n");
  // The sink is filtered as well as stderr: the dropped line must be missing here too.
  EXPECT_FALSE(Logged(LogLevel::Info, {"hidden"}));
  EXPECT_TRUE(Logged(LogLevel::Warning, {"shown"}));
}

TEST_F(LogTest, FileLinesAreStampedAndAppended) {
  const std::string path = Path("marrowby.log");
  testing::internal::CaptureStderr();
  ASSERT_TRUE(Log::OpenFile(path));
  Log::Info("first run");
  Log::CloseFile();
  Log::Info("not in the file");
  // Reopening the same path must append; truncating would lose "first run" and leave one line.
  ASSERT_TRUE(Log::OpenFile(path));
  Log::Error("second run");
  Log::CloseFile();
  testing::internal::GetCapturedStderr();

  std::vector<std::string> lines = FileLines(path);
  // Two lines and not three, since the one logged while the file was closed is absent. A fatal
  // check, because both entries are indexed below.
  ASSERT_EQ(lines.size(), 2u) << ReadFile(path);
  // regex_match has to cover the whole line. Only the shape of the stamp is tested, not whether it
  // is the current time.
  const std::regex stamp(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}Z \[(info|error)\] .*$)");
  EXPECT_TRUE(std::regex_match(lines[0], stamp)) << lines[0];
  EXPECT_TRUE(std::regex_match(lines[1], stamp)) << lines[1];
  EXPECT_NE(lines[0].find("[info] first run"), std::string::npos);
  EXPECT_NE(lines[1].find("[error] second run"), std::string::npos);
}

TEST_F(LogTest, OpenFileFailureIsReported) {
  // A regular file stands where the path needs a folder, so opening fails whatever permissions the
  // test runs with.
  WriteFile(Path("plain"), "x");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Log::OpenFile(Path("plain/marrowby.log")));
  std::string console = testing::internal::GetCapturedStderr();
  EXPECT_NE(console.find("[warning]"), std::string::npos) << console;
  EXPECT_NE(console.find("plain/marrowby.log"), std::string::npos) << console;
}

// Web callbacks log from their own threads; lines must never interleave.
TEST_F(LogTest, LinesFromManyThreadsStayWhole) {
  const std::string path = Path("marrowby.log");
  ASSERT_TRUE(Log::OpenFile(path));
  Log::SetMinimumLevel(LogLevel::Warning);  // keep the console quiet...
  testing::internal::CaptureStderr();       // ...and swallow the rest
  constexpr int kThreads = 4;
  constexpr int kLines = 100;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) {
        Log::Warning("thread " + std::to_string(t) + " line " + std::to_string(i) + " done");
      }
    });
  }
  for (auto& thread : threads) thread.join();
  Log::CloseFile();
  testing::internal::GetCapturedStderr();

  std::vector<std::string> lines = FileLines(path);
  // 4 threads times 100 lines makes 400; a smaller number means lost lines, a larger one split
  // lines.
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
  // The single \d after "thread" holds only while kThreads is at most 10.
  const std::regex whole(R"(^\S+Z \[warning\] thread \d line \d+ done$)");
  for (const std::string& line : lines) ASSERT_TRUE(std::regex_match(line, whole)) << line;
  EXPECT_EQ(CountLogged(LogLevel::Warning), kThreads * kLines);
}

}  // namespace
