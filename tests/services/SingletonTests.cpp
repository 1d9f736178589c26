// Single-instance components: found or made, kept across scene loads, none after quitting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "game/services/Singleton.hpp"

namespace {

// Runs the singleton template through two empty types. What instance() remembers belongs to the
// type and not to a World, so the fixture resets both types before each test, which then builds
// its own World. instance() uses a component already placed or makes one, and once that is
// destroyed it returns null until the reset.
class Jukebox : public game::Singleton<Jukebox> {};
// A second type, to show that the end of one leaves the other working.
class Clock : public game::Singleton<Clock> {};

// Captures the log for as long as it lives. Made after the World, it is also gone before the World
// is torn down.
struct Logged {
  std::vector<std::pair<engine::LogLevel, std::string>> lines;
  Logged() {
    // The text is copied, as a view need not outlive the call.
    engine::Log::SetSink([this](engine::LogLevel l, std::string_view m) { lines.emplace_back(l, std::string(m)); });
  }
  // The sink holds this object's address, so it has to go with it.
  ~Logged() { engine::Log::SetSink({}); }
  // Counts lines, not occurrences: a line with the part twice adds one.
  int Count(const std::string& part) const {
    int n = 0;
    for (auto& [l, m] : lines) n += m.find(part) != std::string::npos;
    return n;
  }
};

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Jukebox::ResetForNewRun();
    Clock::ResetForNewRun();
  }
};

TEST_F(SingletonTest, FirstRequestMakesASurvivingObjectAndLogsOnce) {
  engine::World world;
  Logged log;
  Jukebox* a = Jukebox::instance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->gameObject().name(), "(singleton) Jukebox");
  EXPECT_TRUE(a->gameObject().scene()->survivesLoads());
  EXPECT_EQ(Jukebox::instance(), a);
  EXPECT_EQ(log.Count("[Singleton] An instance of Jukebox is needed in the scene, so '(singleton) Jukebox"), 1);
  // The total also rules out messages with other wording.
  EXPECT_EQ(log.lines.size(), 1u) << "later requests log nothing";
}

TEST_F(SingletonTest, AnInstancePlacedInTheSceneIsUsed) {
  engine::World world;
  Logged log;
  engine::GameObject* placed = world.CreateObject("Music");
  Jukebox* j = placed->AddComponent<Jukebox>();
  EXPECT_EQ(Jukebox::instance(), j);
  EXPECT_EQ(log.Count("[Singleton] Using instance already created: Music"), 1);
}

TEST_F(SingletonTest, DuplicatesAreReportedAndTheFirstIsUsed) {
  engine::World world;
  Logged log;
  Jukebox* first = world.CreateObject("One")->AddComponent<Jukebox>();
  world.CreateObject("Two")->AddComponent<Jukebox>();
  EXPECT_EQ(Jukebox::instance(), first);
  EXPECT_EQ(log.Count("Something went really wrong  - there should never be more than 1 singleton!"), 1);
}

TEST_F(SingletonTest, AfterTheInstanceIsDestroyedNoneIsMadeAndEachRequestWarns) {
  engine::World world;
  Jukebox* j = Jukebox::instance();
  engine::Destroy(&j->gameObject());
  world.Step(0.016f);
  // Made only now, so the message from making the first instance is not counted.
  Logged log;
  EXPECT_EQ(Jukebox::instance(), nullptr);
  EXPECT_EQ(Jukebox::instance(), nullptr);
  EXPECT_EQ(log.Count("[Singleton] Instance 'Jukebox' already destroyed on application quit. Won't create again - "
                      "returning null."),
            2);
  EXPECT_NE(Clock::instance(), nullptr) << "each type quits on its own";
}

}  // namespace
