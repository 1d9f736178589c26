// `--trace`: a level run written down as JSON lines that a designer's tool can replay.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "engine/platform/Log.hpp"
#include "tests/app/RunFolderTest.hpp"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Plays a level headless with its recorded solution and a trace path, then reads the trace back
// from the test's folder. The first line describes the level and each later one a frame, so they
// are checked separately. Lines reads whatever is on disk, so it has to come after the run.
class Trace : public marrowby_test::RunFolderTest {
 protected:
  Trace() : RunFolderTest("trace") {}
  app::Options Options(const std::string& level) const {
    app::Options o;
    o.headless = true;
    o.level = level;
    o.solve = true;
    o.dataDir = (dir_ / "data").string();
    o.contentDir = MARROWBY_CONTENT_DIR;
    o.trace = (dir_ / "trace.jsonl").string();
    return o;
  }
  std::vector<Json> Lines() const {
    std::vector<Json> out;
    std::ifstream in(dir_ / "trace.jsonl");
    // A malformed line makes parse throw, which fails the test; a missing file just gives an empty
    // list.
    for (std::string line; std::getline(in, line);) out.push_back(Json::parse(line));
    return out;
  }
};

TEST_F(Trace, ALevelRunIsTheLevelThenEveryFrame) {
  app::RunReport report;
  ASSERT_EQ(app::Run(Options("standard:1-4"), {}, &report), 0);
  std::vector<Json> lines = Lines();
  // Stops here on a short trace, since front() and lines[1] below need those entries.
  ASSERT_GT(lines.size(), 2u);

  const Json& level = lines.front();
  EXPECT_EQ(level["trace"], 1);
  EXPECT_EQ(level["level"], "standard:1-4");
  ASSERT_EQ(level["obstacles"].size(), 2u) << "the two slabs of the level";
  for (const Json& outline : level["obstacles"]) EXPECT_EQ(outline.size(), 4u);

  long long frame = lines[1]["frame"];
  bool drew = false, anchored = false, robbers = false;
  for (size_t i = 1; i < lines.size(); ++i) {
    const Json& l = lines[i];
    EXPECT_EQ(l["frame"], frame++) << "one line per frame, in order";
    ASSERT_TRUE(l.contains("rope") && l.contains("pointer") && l.contains("robbers")) << l.dump();
    drew |= l["rope"]["state"] == "drawing";
    anchored |= l["rope"]["state"] == "anchored";
    robbers |= !l["robbers"].empty();
  }
  EXPECT_EQ(frame - 1, report.frames) << "the last line is the run's last frame";
  EXPECT_TRUE(drew && anchored && robbers) << "the solution drags, fastens and sends robbers";
}

TEST_F(Trace, AFileThatCannotBeWrittenRefusesTheRun) {
  app::Options o = Options("standard:1-1");
  o.trace = (dir_ / "no-such-folder" / "trace.jsonl").string();
  EXPECT_EQ(app::Run(o), 2);
}

}  // namespace
