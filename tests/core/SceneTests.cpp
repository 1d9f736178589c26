// Asynchronous scene loads in single mode, and objects that survive them.
#include "CoreFixture.hpp"

namespace coretest {
namespace {

using namespace engine;

using Scenes = CoreTest;

// A load is only requested by LoadSceneAsync and takes effect in the next frame, so each one here
// is followed by Frame() before its result is looked at.
TEST_F(Scenes, ALoadReplacesTheSceneButKeepsSurvivors) {
  SceneLoad first = world.LoadSceneAsync("Level");
  EXPECT_FALSE(first.done());
  Frame();
  ASSERT_TRUE(first.done());
  EXPECT_FALSE(first.failed());
  EXPECT_EQ(world.activeScene().name(), "Level");
  GameObject* manager = world.Find("Manager");
  ASSERT_NE(manager, nullptr);
  GameObject* board = world.Find("Board");
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(manager->GetComponent<Probe>()->target.get(), &board->transform().Find("Left")->gameObject())
      << "scene references start with a root object's name";

  GameObject* keeper = world.CreateObject("Keeper");
  GameObject* keeperChild = world.CreateObject("KeeperChild", &keeper->transform());
  world.DontDestroyOnLoad(keeperChild);  // marks the whole root
  // A Ref tests false once its object is destroyed, so it can be checked after the load, when the
  // plain manager pointer may no longer be used.
  Ref<GameObject> gone = manager;

  SceneLoad second = world.LoadSceneAsync("Other");
  EXPECT_EQ(world.activeScene().name(), "Level") << "the old scene stays active until the load finishes";
  EXPECT_TRUE(gone);
  Frame();
  EXPECT_TRUE(second.done());
  EXPECT_EQ(world.activeScene().name(), "Other");
  EXPECT_FALSE(gone);
  EXPECT_EQ(world.Find("Board"), nullptr);
  EXPECT_NE(world.Find("Keeper"), nullptr);
  EXPECT_NE(world.Find("KeeperChild"), nullptr);
  EXPECT_NE(world.Find("Fresh"), nullptr);
  // Keeper was never marked itself; it survives because marking its child moved the whole tree.
  EXPECT_TRUE(keeper->scene()->survivesLoads());
}

TEST_F(Scenes, AMissingSceneFailsAndTheGameStays) {
  world.LoadSceneAsync("Level");
  Frame();
  // The sink keeps just the latest message, whatever its level, so lesser messages are shut out to
  // stop them replacing the error.
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  std::string logged;
  engine::Log::SetSink([&](engine::LogLevel, std::string_view m) { logged = m; });
  SceneLoad bad = world.LoadSceneAsync("Atlantis");
  Frame();
  engine::Log::SetSink({});
  // A failed load is also done, so code that waits for done() does not wait for ever and must ask
  // failed() as well.
  EXPECT_TRUE(bad.done());
  EXPECT_TRUE(bad.failed());
  EXPECT_NE(logged.find("Atlantis"), std::string::npos);
  EXPECT_EQ(world.activeScene().name(), "Level");
  EXPECT_NE(world.Find("Manager"), nullptr);
}

}  // namespace
}  // namespace coretest
