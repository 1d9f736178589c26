// The way between the scenes as a player meets it on the shipped content: the loading screen's
// least time, the main menu's play button, the level picker it opens by itself when the player
// comes back from the game room, and the back key on the menu and its options.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Project.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/Registration.hpp"
#include "game/consent/PrivacyPolicy.hpp"
#include "game/localisation/LanguageController.hpp"
#include "game/progress/Catalogues.hpp"
#include "game/progress/ScriptableLevelData.hpp"
#include "game/progress/UserPreferences.hpp"
#include "game/progress/WorldsList.hpp"
#include "game/ui/BackManager.hpp"
#include "game/ui/ScenesManager.hpp"
#include "game/ui/UI_LevelPicker.hpp"
#include "game/ui/UI_MainMenu.hpp"
#include "tests/platform/PlatformTest.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Each test drives one headless world by hand, with time passing through the steps made by Seconds
// and PressBack. The catalogues, preferences, back manager, language and menu flags are static and
// outlive a test, so SetUp and TearDown both reset them; otherwise one test's unlocked levels or
// open panels could leak into the next.
class SceneFlow : public marrowby_test::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    engine::Paths::SetContentDir(MARROWBY_CONTENT_DIR);
    engine::Resources::ClearCache();
    engine::Resources::AddSearchRoot(MARROWBY_GAMEUI_TEST_CONTENT);
    game::Catalogues::Reset();
    game::UserPreferences::ResetForNewRun();
    game::BackManager::ResetForNewRun();
    game::LanguageController::ResetForNewRun();
    game::DefineSettings();
    engine::Settings::Set(game::UI_MainMenu::kPickerTemplateSetting, "TestLevelPicker");
    game::RegisterComponents();
    engine::Project::Load();
    game::AddSubsystems(world, {.headless = true});
    world.NewScene("Loading");
    game::Catalogues::LoadAllProgress();
    // The event is static and outlives the fixture, and the handler captures this, so it is added
    // under this as its key and TearDown removes it by the same key. Left in place, it would write
    // to the changes of a finished test.
    game::ScenesManager::OnSceneChange.Add(this, [this](const std::string& name) { changes.push_back(name); });
    game::UI_MainMenu::hasToOpenPicker = game::UI_MainMenu::scrollToBottomOpenedPicker = false;
  }
  void TearDown() override {
    game::ScenesManager::OnSceneChange.Remove(this);
    game::UI_MainMenu::hasToOpenPicker = game::UI_MainMenu::scrollToBottomOpenedPicker = false;
    game::Catalogues::Reset();
    game::UserPreferences::ResetForNewRun();
    game::BackManager::ResetForNewRun();
    game::LanguageController::ResetForNewRun();
    engine::Paths::SetContentDir("");
    engine::Resources::ClearCache();
    PlatformTest::TearDown();
  }
  void Seconds(float s) {
    // The 1e-4 margin keeps rounding in the summed t from adding a step: Seconds(0.1f) makes 6
    // steps, not 7. A zero or negative s makes none, which the loading screen test relies on.
    for (float t = 0; t < s - 1e-4f; t += kFrame) world.Step(kFrame);
  }
  // The main menu as the loading scene opens it, with its loading screen gone.
  game::UI_MainMenu& OpenMenu() {
    world.LoadSceneAsync("MainMenu");
    Seconds(0.1f);
    game::UI_MainMenu* menu = world.FindObjectOfType<game::UI_MainMenu>();
    EXPECT_NE(menu, nullptr);
    return *menu;
  }
  int Pickers() { return static_cast<int>(world.FindObjectsOfType<game::UI_LevelPicker>().size()); }
  void PressBack() {
    // Down and up go in on separate steps, so that the key is held for a frame and the next
    // PressBack counts as a new press.
    input.Push(engine::InputEvent::KeyDown(engine::Key::Escape));
    world.Step(kFrame);
    input.Push(engine::InputEvent::KeyUp(engine::Key::Escape));
    world.Step(kFrame);
  }
  engine::World world;
  engine::InputSystem& input = engine::AddInput(world);
  std::vector<std::string> changes;
};

TEST_F(SceneFlow, TheLoadingScreenStaysASecondAtLeastAndGoesOnceTheSceneIsIn) {
  struct Case {
    float loadSeconds;
    float goneBy;  // seconds after the change started
  };
  for (Case c : {Case{0.2f, 1.0f}, Case{3.0f, 3.0f}}) {
    // The test keeps its own handle on the load's state, so it ends the load by setting done at
    // the chosen second, without loading a scene.
    auto state = std::make_shared<engine::SceneLoad::State>();
    engine::GameObject* screen = world.Instantiate(*engine::Resources::LoadTemplate("LoadingScreen"));
    auto* controller = screen->GetComponent<game::LoadingScreenController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_NE(controller->robber(), nullptr) << "a robber runs on it";
    controller->WaitForAsyncOperation(engine::SceneLoad(state));
    Seconds(c.loadSeconds);
    state->done = true;
    // Stops 3 frames short of goneBy. For the 0.2 s load that is 0.75 s more, so the screen is
    // checked at 0.95 s, with the load done but its second not yet over. For the 3 s load the wait
    // is -0.05 s, which makes no step, so the check comes before the controller has had a frame to
    // see done.
    Seconds(c.goneBy - c.loadSeconds - 3 * kFrame);
    EXPECT_FALSE(controller->gameObject().DestroyRequested()) << "load of " << c.loadSeconds << " s: still up";
    Seconds(5 * kFrame);
    EXPECT_EQ(world.FindObjectOfType<game::LoadingScreenController>(), nullptr)
        << "load of " << c.loadSeconds << " s: gone by " << c.goneBy << " s";
  }
}

TEST_F(SceneFlow, PlayStartsTheLastUnlockedStandardLevelOrOpensThePickerWithoutOne) {
  game::UI_MainMenu& menu = OpenMenu();
  game::WorldsList& standard = game::Catalogues::Get(game::WorldType::Standard);
  game::ScriptableLevelData& current = game::Catalogues::CurrentLevel();
  // Hard is set beforehand so that the last check fails if play leaves worldsList as it was.
  current.worldsList = &game::Catalogues::Get(game::WorldType::Hard);
  changes.clear();

  // A catalogue without a level to play (none shipped): the Standard picker instead.
  std::vector<game::WorldData> shipped;
  std::swap(shipped, standard.worlds);
  menu.OnPlayButtonPressed();
  std::swap(shipped, standard.worlds);
  EXPECT_EQ(Pickers(), 1);
  EXPECT_TRUE(changes.empty()) << "no level is started";

  // With levels 0 and 1 unlocked the last unlocked one is index 1, so starting the first unlocked
  // level would fail the check below.
  standard.worlds.at(0).levels.at(0).progress.isUnlocked = true;
  standard.worlds.at(0).levels.at(1).progress.isUnlocked = true;
  menu.OnPlayButtonPressed();
  EXPECT_EQ(changes, std::vector<std::string>{"GameRoom"});
  EXPECT_EQ(current.levelData, &standard.worlds.at(0).levels.at(1));
  EXPECT_EQ(current.worldsList, &standard) << "play is always the Standard mode";
}

TEST_F(SceneFlow, TheFirstMenuBackFromTheGameRoomOpensThePickerAndClearsTheFlags) {
  // The flags are static, so they outlast a scene change and can be set before the menu exists.
  game::UI_MainMenu::hasToOpenPicker = true;
  game::UI_MainMenu::scrollToBottomOpenedPicker = true;
  OpenMenu();
  EXPECT_EQ(Pickers(), 1);
  EXPECT_FALSE(game::UI_MainMenu::hasToOpenPicker);
  EXPECT_FALSE(game::UI_MainMenu::scrollToBottomOpenedPicker);
  // Loads the menu scene again, so a count of 0 also means that the first picker went with its old
  // scene.
  OpenMenu();
  EXPECT_EQ(Pickers(), 0) << "a later return to the menu opens no picker";
}

TEST_F(SceneFlow, BackClosesTheOptionsFirstThenQuitsFromTheMenu) {
  game::UI_MainMenu& menu = OpenMenu();
  // The consent question, when the device's language asks for one, answers the key first.
  if (auto* consent = world.Find("RODO_Info(Clone)")) world.Destroy(consent);
  menu.OnOptionsButtonPressed();
  Seconds(1.0f);
  ASSERT_NE(world.FindObjectOfType<game::UI_OptionsPanel>(), nullptr);
  PressBack();
  EXPECT_FALSE(world.QuitRequested());
  Seconds(game::UI_OptionsPanel::kCloseTime + 0.1f);
  EXPECT_EQ(world.FindObjectOfType<game::UI_OptionsPanel>(), nullptr);
  PressBack();
  EXPECT_TRUE(world.QuitRequested());
}

TEST_F(SceneFlow, TheMenuMatchesHeightFromNineBySixteenAndWiderElseWidth) {
  struct Case {
    int width, height;
    float match;
  };
  auto* screen = world.GetSubsystem<engine::RenderSystem>();
  // 1080/1920 is 0.5625, exactly the limit, and still matches height; 1536/2048 is 0.75, wider;
  // 1080/2340 is about 0.46, narrower, so width is matched.
  for (Case c : {Case{1080, 1920, 1}, Case{1536, 2048, 1}, Case{1080, 2340, 0}}) {
    // The size is set before the menu opens, and each case loads the scene afresh, so the match is
    // chosen for the new size.
    screen->SetHeadlessSize(c.width, c.height);
    game::UI_MainMenu& menu = OpenMenu();
    EXPECT_EQ(menu.gameObject().GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, c.match)
        << c.width << "x" << c.height;
  }
}

TEST_F(SceneFlow, RatingAndOurGamesOpenOnlyWebAddresses) {
  std::vector<std::string> opened;
  game::PrivacyPolicy::OpenInBrowser = [&opened](const std::string& address) {
    opened.push_back(address);
    return engine::Status::Ok();
  };
  game::UI_MainMenu& menu = OpenMenu();
  menu.OnOptionsButtonPressed();
  auto* options = world.FindObjectOfType<game::UI_OptionsPanel>();
  ASSERT_NE(options, nullptr);
  engine::Settings::Set(game::UI_OptionsPanel::kStoreUrlSetting, "https://store.example/marrowby");
  engine::Settings::Set(game::UI_OptionsPanel::kOurGamesUrlSetting, "file:///etc/passwd");
  options->RateApplication();
  options->OurGames();
  // The hook holds a reference to the local opened, so it is emptied before that vector goes out
  // of scope.
  game::PrivacyPolicy::OpenInBrowser = {};
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/marrowby"}) << "a file address is refused";
}

}  // namespace
