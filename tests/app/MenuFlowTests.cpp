// Whole headless runs with no options: the game opens at the loading scene, which goes on to
// the main menu; from there the player reaches the first level, and the options' switches
// outlast the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Game.hpp"
#include "engine/core/World.hpp"
#include "game/audio/AudioController.hpp"
#include "game/consent/RODO.hpp"
#include "game/level/GameManager.hpp"
#include "game/progress/Catalogues.hpp"
#include "game/ui/ScenesManager.hpp"
#include "game/ui/UI_MainMenu.hpp"
#include "tests/app/RunFolderTest.hpp"

namespace {

class MenuFlow : public marrowby_test::RunFolderTest {
 protected:
  MenuFlow() : RunFolderTest("menuflow") {}

  // Plays a script from launch for `frames` frames; `each` sees every frame.
  void Run(const char* script, long long frames, const app::FrameHook& each) {
    app::Options options;
    options.headless = true;
    options.input = std::string(MARROWBY_SCRIPTS_DIR) + "/" + script;
    options.frames = frames;
    options.dataDir = (dir_ / "data").string();
    options.contentDir = MARROWBY_CONTENT_DIR;
    ASSERT_EQ(app::Run(options, each, nullptr), 0);
  }
  // The scenes in the order they were active, each once per stay.
  static void NoteScene(engine::World& world, std::vector<std::string>& scenes) {
    const std::string& now = world.activeScene().name();
    if (scenes.empty() || scenes.back() != now) scenes.push_back(now);
  }
};

TEST_F(MenuFlow, AFirstStartGoesFromTheLoadingScreenThroughTheMenuIntoTheFirstLevel) {
  std::vector<std::string> scenes;
  int loadingScreenFrames = 0;
  bool consentAskedOnMenu = false, consentStored = false;
  std::string roomContent;
  Run("menu-agree-and-play.input", 300, [&](engine::World& world) {
    NoteScene(world, scenes);
    if (world.FindObjectOfType<game::LoadingScreenController>()) ++loadingScreenFrames;
    if (world.activeScene().name() == "MainMenu" && world.Find("RODO_Info(Clone)")) consentAskedOnMenu = true;
    consentStored = game::RODO::ConsentCounts();
    if (auto* room = world.FindObjectOfType<game::GameManager>())
      if (room->levelContent()) roomContent = room->levelContent()->name();
  });
  EXPECT_EQ(scenes, (std::vector<std::string>{"Loading", "MainMenu", "GameRoom"}));
  EXPECT_TRUE(consentAskedOnMenu);
  EXPECT_TRUE(consentStored) << "the agreement is stored";
  EXPECT_EQ(roomContent, "Level 1-1(Clone)");
  // Two loading screens (launch, play), each up a second or a little more at 60 frames a second.
  EXPECT_GE(loadingScreenFrames, 2 * 60);
  EXPECT_LE(loadingScreenFrames, 2 * 66);
  EXPECT_FALSE(game::UI_MainMenu::hasToOpenPicker);
  EXPECT_TRUE(game::UI_MainMenu::AdRequested);
}

TEST_F(MenuFlow, TheSoundSwitchOfTheOptionsOutlastsTheRun) {
  // The sound desk is not part of these scenes yet: each run gets one on its first frame.
  auto placeSoundDesk = [](engine::World& world) {
    if (!game::AudioController::instance()) world.CreateObject("Audio")->AddComponent<game::AudioController>();
  };
  bool mutedInFirstRun = false;
  Run("menu-mute-sound.input", 280, [&](engine::World& world) {
    placeSoundDesk(world);
    mutedInFirstRun = game::AudioController::instance()->IsMasterMuted();
  });
  ASSERT_TRUE(mutedInFirstRun) << "the sound button of the options switched the sound off";

  bool mutedAtStart = false, musicMutedAtStart = true;
  int frame = 0;
  Run("agree-to-adverts.input", 5, [&](engine::World& world) {
    placeSoundDesk(world);
    if (++frame == 3) {
      mutedAtStart = game::AudioController::instance()->IsMasterMuted();
      musicMutedAtStart = game::AudioController::instance()->IsMusicMuted();
    }
  });
  EXPECT_TRUE(mutedAtStart);
  EXPECT_FALSE(musicMutedAtStart) << "the other switch is left alone";
}

TEST_F(MenuFlow, APlayerGoesTheWholeWayFromLaunchThroughThePickerWinsLosesAndRestarts) {
  std::vector<std::string> scenes;
  std::vector<std::string> rooms;  // each game room's level, once per stay
  std::uint64_t lastRoom = 0;
  bool pickerReopened = false, won11 = false, won12 = false, lost13 = false;
  Run("menu-whole-flow.input", 3600, [&](engine::World& world) {
    NoteScene(world, scenes);
    if (auto* room = world.FindObjectOfType<game::GameManager>())
      if (room->levelContent() && room->InstanceId() != lastRoom) {
        lastRoom = room->InstanceId();
        rooms.push_back(room->levelContent()->name());
      }
    // Back on the menu after a level, the picker comes up by itself.
    if (rooms.size() == 2 && world.activeScene().name() == "MainMenu" && world.Find("LevelPicker(Clone)"))
      pickerReopened = true;
    const auto& levels = game::Catalogues::Get(game::WorldType::Standard).worlds.at(0).levels;
    won11 = levels.at(0).progress.score > 0;
    won12 = levels.at(1).progress.score > 0;
    if (world.Find("LosePanel(Clone)") && !rooms.empty() && rooms.back() == "Level 1-3(Clone)") lost13 = true;
  });
  EXPECT_EQ(scenes, (std::vector<std::string>{"Loading", "MainMenu", "GameRoom", "MainMenu", "GameRoom"}));
  EXPECT_EQ(rooms,
            (std::vector<std::string>{"Level 1-1(Clone)", "Level 1-2(Clone)", "Level 1-3(Clone)", "Level 1-3(Clone)"}))
      << "1-1 from the picker, 1-2 by next, 1-3 by play, and 1-3 again by the lose panel's restart";
  EXPECT_TRUE(won11);
  EXPECT_TRUE(won12);
  EXPECT_TRUE(pickerReopened);
  EXPECT_TRUE(lost13);
}

}  // namespace
