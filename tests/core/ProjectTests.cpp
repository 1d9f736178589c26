// The project file: layers and tags are applied, and every fault is logged with the file
// and the place while the rest of the file still counts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Layers.hpp"
#include "engine/core/Project.hpp"
#include "engine/platform/Log.hpp"

namespace coretest {
namespace {

// One row per project text. The errors are matched by position against what is logged, so a row
// with several faults must list them in the order they are reported.
struct ProjectCase {
  const char* what;
  const char* json;
  bool ok;
  std::vector<std::string> errors;  // each logged error contains its text
};

TEST(ProjectFile, FaultsAreLoggedAndTheRestIsApplied) {
  const ProjectCase cases[] = {
      {"good", R"({"layers": {"8": "Obstacles"}, "tags": ["SPIKE"]})", true, {}},
      {"not an object", R"([1])", false, {"p.json: expected an object, got [1]"}},
      {"layer beyond 31",
       R"({"layers": {"8": "Obstacles", "40": "Far"}, "tags": ["SPIKE"]})",
       false,
       {"p.json: 'layers', '40': a layer number should be from 0 to 31"}},
      {"layer number not a number",
       R"({"layers": {"8": "Obstacles", "8x": "Odd"}, "tags": ["SPIKE"]})",
       false,
       {"p.json: 'layers', '8x': a layer number should be from 0 to 31"}},
      {"layer without a name",
       R"({"layers": {"8": "Obstacles", "9": 3}, "tags": ["SPIKE"]})",
       false,
       {"p.json: 'layers', '9': expected a text, got 3"}},
      {"tags not a list",
       R"({"layers": {"8": "Obstacles"}, "tags": "SPIKE"})",
       false,
       {"p.json: 'tags': expected a list of tag names, got \"SPIKE\""}},
      {"a tag not a text",
       R"({"layers": {"8": "Obstacles"}, "tags": [1, "SPIKE"]})",
       false,
       {"p.json: 'tags', item 0: expected a text, got 1"}},
  };
  for (const ProjectCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> errors;
    // The sink holds a reference to this row's list. It is taken off again before the assertions,
    // since a failed ASSERT leaves the function and the list goes with it.
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view m) {
      if (level == engine::LogLevel::Error) errors.emplace_back(m);
    });
    const bool ok = engine::Project::Apply(nlohmann::json::parse(c.json), "p.json");
    engine::Log::SetSink({});
    EXPECT_EQ(ok, c.ok);
    ASSERT_EQ(errors.size(), c.errors.size());
    for (size_t i = 0; i < errors.size(); ++i) EXPECT_NE(errors[i].find(c.errors[i]), std::string::npos) << errors[i];
    // Only the text [1] is skipped, as it has no layers to apply. In the other rows layer 8 is
    // well formed, so it must be known whatever else is wrong.
    if (c.ok || std::string(c.what) != "not an object") {
      EXPECT_EQ(engine::Layers::NameToLayer("Obstacles"), 8);
      // Earlier rows have already made SPIKE known, so the row with a bad 'tags' also shows that
      // old tags do not linger. With [1, "SPIKE"], item 0 is refused and item 1 still counts.
      EXPECT_EQ(engine::Layers::IsKnownTag("SPIKE"), std::string(c.what) != "tags not a list");
    }
  }
  // Layers and tags are reached through static calls, so an empty project is applied last to keep
  // this table's names away from later tests.
  engine::Project::Apply(nlohmann::json::object());
}

}  // namespace
}  // namespace coretest
