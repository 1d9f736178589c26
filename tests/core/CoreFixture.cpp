/*
 * Brings the engine into a known state before each core test: component types registered by name,
 * the fixture content folder, an empty resource cache, and the layers and tags the tests use. The
 * fixture's SetUp does this first and then empties the journal, which is shared by the whole
 * process; its TearDown puts the log level back.
 */
#include "CoreFixture.hpp"

#include "engine/core/FieldTraits.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/Resources.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Paths.hpp"

ENGINE_ENUM_NAMES(coretest::Mood, {{"Calm", coretest::Mood::Calm},
                                   {"Angry", coretest::Mood::Angry},
                                   {"Sleepy", coretest::Mood::Sleepy}});

namespace coretest {

std::vector<std::string>& Journal() {
  // Created on the first call and kept until the program ends, so entries outlive the world that
  // wrote them.
  static std::vector<std::string> j;
  return j;
}

void SetUpCoreContent() {
  using engine::Registry::Register;
  // Runs again for each test, so registering the same name repeatedly has to work.
  Register<Recorder>("Recorder").Field("label", &Recorder::label);
  Register<Probe>("Probe")
      .Field("flag", &Probe::flag)
      .Field("count", &Probe::count)
      .Field("speed", &Probe::speed)
      .Field("text", &Probe::text)
      .Field("offset", &Probe::offset)
      .Field("spot", &Probe::spot)
      .Field("tint", &Probe::tint)
      .Field("mood", &Probe::mood)
      .Field("numbers", &Probe::numbers)
      .Field("mask", &Probe::mask)
      .Field("target", &Probe::target)
      .Field("anchor", &Probe::anchor)
      .Field("recorder", &Probe::recorder)
      .Field("points", &Probe::points)
      .Field("spawn", &Probe::spawn);
  engine::Paths::SetContentDir(MARROWBY_TEST_CONTENT_DIR "/core");
  engine::Resources::ClearCache();
  engine::Project::Apply(nlohmann::json::parse(R"({"layers": {"8": "Obstacles", "9": "Robbers"},
                                                   "tags": ["SPIKE", "Robber"]})"));
}

void CoreTest::SetUp() {
  SetUpCoreContent();
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  // Drops what an earlier test left behind.
  Journal().clear();
}

void CoreTest::TearDown() { engine::Log::SetMinimumLevel(engine::LogLevel::Info); }

}  // namespace coretest
