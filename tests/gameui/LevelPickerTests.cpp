// The level picker as the main menu opens it, on the shipped templates and catalogues: where
// the list opens, how each tile reads the level's progress, the locked Hard world and its
// unlock for a video, starting a level, the back key; and the game room's world banner.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Project.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Ui.hpp"
#include "game/Registration.hpp"
#include "game/ads/AdsController.hpp"
#include "game/level/GameEvents.hpp"
#include "game/localisation/GameLanguage.hpp"
#include "game/localisation/GetTranslatedText.hpp"
#include "game/localisation/LanguageController.hpp"
#include "game/progress/Catalogues.hpp"
#include "game/progress/UserPreferences.hpp"
#include "game/ui/BackManager.hpp"
#include "game/ui/ScenesManager.hpp"
#include "game/ui/UI_LevelPicker.hpp"
#include "game/ui/UI_WorldBegin.hpp"
#include "tests/fixtures/FakeRewardedAds.hpp"
#include "tests/platform/PlatformTest.hpp"

namespace {

using game::WorldType;

// Opens the level picker and the game room from the shipped templates in a headless world and uses
// them through button presses and keys. SetUp() clears the static game state, installs a fake
// advert service and loads the project before the scene exists; TearDown() undoes this. A test
// first writes progress into the shared catalogue with OpenUpTo() or Level(), then calls Open(),
// because the sections and tiles are built from that progress as the picker opens. Scene changes
// are collected in scenesLoaded.
class LevelPicker : public marrowby_test::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
    engine::Paths::SetContentDir(MARROWBY_CONTENT_DIR);
    engine::Resources::ClearCache();
    // Catalogue, preferences, language, adverts and back-key state are static and would carry over
    // from one test to the next, so they are reset on both sides of each test.
    ResetAll();
    // Installed before AdsController::instance() is called below, so the service that comes up is
    // the fake. The pointer is checked only after that call.
    marrowby_test::FakeRewardedAds::Install(ads, /*rewardedLoaded=*/false);
    game::GameLanguage::SetCommandLineChoice(language);
    game::DefineSettings();
    game::RegisterComponents();
    engine::Project::Load();
    game::AddSubsystems(world, {.headless = true});
    world.NewScene("MainMenu");
    game::AdsController::instance();  // the advert service is up, as in the menus
    ASSERT_NE(ads, nullptr);
    // The event is static and outlives this fixture. The listener is registered under `this`, and
    // TearDown() removes it by the same key.
    game::ScenesManager::OnSceneChange.Add(this, [this](const std::string& scene) { scenesLoaded.push_back(scene); });
  }
  void TearDown() override {
    game::ScenesManager::OnSceneChange.Remove(this);
    marrowby_test::FakeRewardedAds::Uninstall();
    game::GameLanguage::SetCommandLineChoice("");
    ResetAll();
    engine::Paths::SetContentDir("");
    engine::Resources::ClearCache();
    PlatformTest::TearDown();
  }
  static void ResetAll() {
    game::Catalogues::Reset();
    for (auto reset : {&game::UserPreferences::ResetForNewRun, &game::LanguageController::ResetForNewRun,
                       &game::AdsController::ResetForNewRun, &game::BackManager::ResetForNewRun})
      reset();
  }

  game::WorldsList& Catalogue(WorldType type) { return game::Catalogues::Get(type); }
  game::LevelData& Level(WorldType type, int worldId, int level) {
    // World and level numbers count from 1, the vectors from 0. It relies on the worlds being
    // stored in the order of their numbers; at() throws for a number out of range.
    return Catalogue(type).worlds.at(static_cast<size_t>(worldId - 1)).levels.at(static_cast<size_t>(level - 1));
  }
  // Opens every level of the catalogue up to world `worldId`, level `level` (counted from 1),
  // with `stars` on each level before it.
  void OpenUpTo(WorldType type, int worldId, int level, int stars = 3) {
    // Rewrites the whole catalogue, so progress set earlier is lost and later levels are locked
    // again. For world 2, level 4, all of world 1 and levels 1 to 3 of world 2 get the stars,
    // level 4 is open with none, and level 5 on is locked.
    for (game::WorldData& w : Catalogue(type).worlds)
      for (size_t i = 0; i < w.levels.size(); ++i) {
        const bool before = w.worldId < worldId || (w.worldId == worldId && static_cast<int>(i) + 1 < level);
        const bool at = w.worldId == worldId && static_cast<int>(i) + 1 == level;
        // In order: score, crown, unlocked, already seen. The target level is open but not yet
        // seen.
        w.levels[i].progress = {before ? stars : 0, false, before || at, before};
      }
  }
  // The picker as the main menu opens it.
  game::UI_LevelPicker* Open(WorldType type) {
    const engine::Template* t = engine::Resources::LoadTemplate("LevelPicker");
    // ASSERT cannot be used in a function that returns a value, hence the EXPECT followed by an
    // early return.
    EXPECT_NE(t, nullptr);
    if (!t) return nullptr;
    auto* picker = world.Instantiate(*t)->GetComponent<game::UI_LevelPicker>();
    picker->InitializeLevelPicker(Catalogue(type), 0);
    // A frame runs before anyone reads tiles or screen rectangles.
    world.StepFrames(1);
    return picker;
  }
  // Adding 0.5 rounds to the nearest frame, so 0.7 s is 42 frames even if the product falls just
  // short of 42.
  void Seconds(float s) { world.StepFrames(static_cast<int>(s * 60.0f + 0.5f)); }
  // Safe to call with the pointer of a picker that is already destroyed: it is only compared with
  // the living ones, not followed. A picker waiting to be destroyed counts as gone.
  bool Alive(game::UI_LevelPicker* picker) {
    for (auto* p : world.FindObjectsOfType<game::UI_LevelPicker>())
      if (p == picker && !p->gameObject().DestroyRequested()) return true;
    return false;
  }
  // Looks the tiles up afresh on each call, since a locked section has none until it is opened.
  static std::vector<game::UI_LevelTile*> Tiles(game::UI_LevelSection& section) {
    std::vector<game::UI_LevelTile*> out;
    for (engine::Transform* t : section.transform().FindDeep("Lvls")->children())
      out.push_back(t->gameObject().GetComponent<game::UI_LevelTile>());
    return out;
  }
  static engine::Image* ButtonImage(game::UI_LevelTile& tile) {
    return tile.gameObject().GetComponent<engine::Image>();
  }
  // Press and release go in separate steps, so a second call is a new press. The two frames, about
  // 0.03 s, count toward the times the tests measure.
  void BackKey() {
    auto* input = world.GetSubsystem<engine::InputSystem>();
    input->Push(engine::InputEvent::KeyDown(engine::Key::Escape));
    world.Step(1.0f / 60.0f);
    input->Push(engine::InputEvent::KeyUp(engine::Key::Escape));
    world.Step(1.0f / 60.0f);
  }

  // Read by SetUp(), so a derived fixture has to change it before calling the base version.
  std::string language = "English";
  engine::World world;
  marrowby_test::FakeRewardedAds* ads = nullptr;
  std::vector<std::string> scenesLoaded;
};

TEST_F(LevelPicker, OpensWithTheWorldOfTheLastUnlockedLevelNearTheTop) {
  OpenUpTo(WorldType::Standard, 2, 4);
  game::UI_LevelPicker* picker = Open(WorldType::Standard);
  ASSERT_NE(picker, nullptr);
  ASSERT_EQ(picker->Sections().size(), 5u) << "one section per world";
  ASSERT_EQ(picker->sectionHeights.size(), 5u);
  EXPECT_LT(picker->sectionHeights[1], picker->sectionHeights[0]) << "world 2 lies below world 1";
  const engine::RectTransform* list = picker->UI_LevelsVerticalLine.get();
  // Heights fall further down the list, so negating world 2's height lifts the list by its depth.
  // The margin is taken off that, which leaves a strip above the section.
  EXPECT_FLOAT_EQ(list->anchoredPosition().y, -game::UI_LevelPicker::kScrollMargin - picker->sectionHeights[1]);
  // On the screen: world 2's section begins in the upper part of the list's view.
  auto* view = list->transform().parent()->gameObject().GetComponent<engine::RectTransform>();
  const engine::UiRect viewRect = view->ScreenRect();
  const engine::UiRect sectionRect =
      picker->Sections()[1]->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
  // A rectangle's y is its lower edge on a screen where y grows upward, so the top is y plus the
  // height.
  const float top = sectionRect.y + sectionRect.height, viewTop = viewRect.y + viewRect.height;
  EXPECT_LT(top, viewTop) << "its top is in view";
  EXPECT_GT(top, viewTop - viewRect.height / 3) << "near the top";

  // A player on the very first level sees the list from its top, not a gap above it.
  game::Catalogues::Reset();
  // The old picker is removed first, so that the search for the closing panel further down can
  // only meet the new one.
  world.Destroy(&picker->gameObject());
  OpenUpTo(WorldType::Standard, 1, 1);
  picker = Open(WorldType::Standard);
  EXPECT_FLOAT_EQ(picker->UI_LevelsVerticalLine->anchoredPosition().y, 0);

  // After the last level the menu asks for the list's end: the closing panel is in view.
  picker->ScrollToBottom();
  world.StepFrames(1);
  auto* more = world.FindObjectOfType<game::UI_MoreLevelsSoon>();
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(more->moreLevelsImage->sprite.name(), "more_levels_soon_standard");
  const engine::UiRect moreRect = more->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
  // viewRect is a copy from the first picker. It still holds because the second comes from the
  // same template on the same screen. The 1 allows for rounding.
  EXPECT_GE(moreRect.y, viewRect.y - 1) << "the list's end is not above the view's bottom";
  EXPECT_LT(moreRect.y, viewRect.y + viewRect.height / 3) << "and reaches down to it";
}

TEST_F(LevelPicker, TilesShowTheirLevelsProgress) {
  struct Case {
    game::LevelProgress progress;
    const char* tile;
    const char* pressed;
    const char* stars;
    bool pressable;
    bool crown;
  };
  // The progress fields are score, crown, unlocked and seen. Three stars alone bring the max tile;
  // the crown is shown separately and does not change it.
  const Case cases[] = {
      {{0, false, false, false}, "level_tile_locked", "", "tile_stars_0", false, false},
      {{0, false, true, true}, "level_tile", "level_tile_pressed", "tile_stars_0", true, false},
      {{1, false, true, true}, "level_tile", "level_tile_pressed", "tile_stars_1", true, false},
      {{2, true, true, true}, "level_tile", "level_tile_pressed", "tile_stars_2", true, true},
      {{3, false, true, true}, "level_tile_max", "level_tile_max_pressed", "tile_stars_3", true, false},
      {{3, true, true, true}, "level_tile_max", "level_tile_max_pressed", "tile_stars_3", true, true},
      // A crown is only shown on a tile that can be played.
      {{0, true, false, false}, "level_tile_locked", "", "tile_stars_0", false, false},
  };
  const engine::Template* t = engine::Resources::LoadTemplate("LevelTile");
  ASSERT_NE(t, nullptr);
  game::LevelData level;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tile) + " " + c.stars + (c.crown ? " crown" : ""));
    level.progress = c.progress;
    auto* tile = world.Instantiate(*t)->GetComponent<game::UI_LevelTile>();
    // The index counts from 0 and the label from 1, so index 6 reads "7".
    tile->Initialize(level, 6);
    EXPECT_EQ(tile->LevelNumber->text, "7");
    EXPECT_EQ(ButtonImage(*tile)->sprite.name(), c.tile);
    // A locked tile takes no presses, so its pressed picture is left unchecked.
    if (c.pressable) {
      EXPECT_EQ(tile->Btn->spriteState.pressedSprite.name(), c.pressed);
    }
    EXPECT_EQ(tile->StarsImage->sprite.name(), c.stars);
    EXPECT_EQ(tile->Btn->interactable, c.pressable);
    EXPECT_EQ(tile->CrownImage->gameObject().activeSelf(), c.crown);
    EXPECT_EQ(tile->LevelNumber->color, c.pressable ? tile->basicColor : tile->lockedColor);
    world.Destroy(&tile->gameObject());
  }
  // The caller may decide the lock itself.
  level.progress = {2, false, true, true};
  auto* tile = world.Instantiate(*t)->GetComponent<game::UI_LevelTile>();
  tile->Initialize(level, 0, /*locked=*/true);
  EXPECT_EQ(ButtonImage(*tile)->sprite.name(), "level_tile_locked");
  EXPECT_FALSE(tile->Btn->interactable);
}

TEST_F(LevelPicker, ACompletedLastLevelOpensTheNextOneAsThePickerOpens) {
  OpenUpTo(WorldType::Standard, 1, 3);
  // Level 3 now has stars while level 4 is still locked, as when a level has just been won.
  // Opening the picker has to close that gap.
  Level(WorldType::Standard, 1, 3).progress.score = 2;
  game::UI_LevelPicker* picker = Open(WorldType::Standard);
  EXPECT_TRUE(Level(WorldType::Standard, 1, 4).progress.isUnlocked);
  // The current level moves along with the unlock, and to the very entry in the catalogue, not a
  // copy.
  EXPECT_EQ(game::Catalogues::CurrentLevel().levelData, &Level(WorldType::Standard, 1, 4));
  std::vector<game::UI_LevelTile*> tiles = Tiles(*picker->Sections()[0]);
  ASSERT_EQ(tiles.size(), 10u);
  EXPECT_FALSE(tiles[3]->isLocked) << "its tile is open";
  EXPECT_TRUE(tiles[4]->isLocked);
  EXPECT_FALSE(Level(WorldType::Standard, 1, 5).progress.isUnlocked) << "only the one after it";
}

TEST_F(LevelPicker, AnOpenTileStartsItsLevelAndALockedOneDoesNothing) {
  OpenUpTo(WorldType::Standard, 2, 2);
  game::UI_LevelPicker* picker = Open(WorldType::Standard);
  std::vector<game::UI_LevelTile*> world2 = Tiles(*picker->Sections()[1]);
  // Index 4 is level 5, which is past the last open one, level 2.
  world2[4]->Btn->Press();
  EXPECT_TRUE(scenesLoaded.empty()) << "a locked tile cannot be pressed";
  world2[1]->Btn->Press();
  // Level 1 is open too, but a start is already under way. This press must neither load a second
  // scene nor replace the chosen level 2.
  world2[0]->Btn->Press();
  EXPECT_EQ(scenesLoaded, std::vector<std::string>{"GameRoom"}) << "one level, however many taps";
  EXPECT_EQ(game::Catalogues::CurrentLevel().levelData, &Level(WorldType::Standard, 2, 2));
  EXPECT_EQ(game::Catalogues::CurrentLevel().worldsList, &Catalogue(WorldType::Standard));
}

TEST_F(LevelPicker, ALockedHardWorldShowsTheStarsItNeedsAndOpensForAWatchedVideo) {
  // Nine levels with one star each and the tenth open with none make 9 stars, too few for world 2.
  OpenUpTo(WorldType::Hard, 1, 10, 1);
  game::UI_LevelPicker* picker = Open(WorldType::Hard);
  ASSERT_EQ(picker->Sections().size(), 2u);
  // The references stay good through the unlock, because the section fills itself in place and the
  // picker is not rebuilt.
  game::UI_LevelSection& open = *picker->Sections()[0];
  game::UI_LevelSection& locked = *picker->Sections()[1];
  EXPECT_EQ(Tiles(open).size(), 10u);
  EXPECT_FALSE(open.blockingPanel->gameObject().activeSelf());
  EXPECT_EQ(open.sectionLabel->sprite.name(), "section_label_hard");
  EXPECT_TRUE(locked.blocked());
  EXPECT_TRUE(locked.blockingPanel->gameObject().activeInHierarchy());
  EXPECT_EQ(locked.sectionLabel->sprite.name(), "section_label_hard_locked");
  EXPECT_EQ(locked.starsRequired->text,
            std::to_string(Catalogue(WorldType::Hard).worlds[1].scoreToUnlockInNonStandardMode));
  EXPECT_TRUE(Tiles(locked).empty()) << "no tiles behind the panel";
  engine::Button* unlock = locked.blockingPanel->FindPath("Unlock")->gameObject().GetComponent<engine::Button>();

  // No video ready: the world stays shut.
  unlock->Press();
  EXPECT_TRUE(Logged(engine::LogLevel::Info, {game::UI_LevelSection::kNoAdLog}));
  EXPECT_EQ(ads->rewardedShown, 0);
  EXPECT_TRUE(locked.blocked());

  // A video watched to the end opens it, and its tiles appear.
  ads->rewardedLoaded = true;
  // The fake finishes its video within the call unless told otherwise, so the reward has arrived
  // by the time Press() returns.
  unlock->Press();
  EXPECT_TRUE(Logged(engine::LogLevel::Info, {game::UI_LevelSection::kShowingAdLog}));
  EXPECT_EQ(ads->rewardedShown, 1);
  EXPECT_FALSE(locked.blocked());
  // The reward opens just the first level of the world, which is why the second tile below is
  // still locked.
  EXPECT_TRUE(Level(WorldType::Hard, 2, 1).progress.isUnlocked);
  EXPECT_FALSE(locked.blockingPanel->gameObject().activeSelf());
  EXPECT_EQ(locked.sectionLabel->sprite.name(), "section_label_hard");
  std::vector<game::UI_LevelTile*> tiles = Tiles(locked);
  ASSERT_EQ(tiles.size(), 10u);
  EXPECT_FALSE(tiles[0]->isLocked);
  EXPECT_TRUE(tiles[1]->isLocked);
  // The event is static, so a handler left behind would answer the reward of some later advert.
  EXPECT_FALSE(game::AdsController::OnRewardedAdWatched.HasListeners()) << "the handler left with the reward";
}

TEST_F(LevelPicker, ARewardArrivingAfterThePickerClosedOpensNothing) {
  OpenUpTo(WorldType::Hard, 1, 10, 1);
  game::UI_LevelPicker* picker = Open(WorldType::Hard);
  // Holds the reward back until Watch() is called, which leaves time to close the picker in
  // between.
  ads->ending = marrowby_test::FakeRewardedAds::Ending::Later;
  ads->rewardedLoaded = true;
  picker->Sections()[1]->UnlockWorldWithAd();
  EXPECT_EQ(ads->rewardedShown, 1);
  picker->ExitLvlPicker();
  Seconds(1);
  EXPECT_FALSE(Alive(picker));
  // The section that asked for the video no longer exists. Its handler must have left the event
  // with it, or this call would reach a destroyed object.
  ads->Watch();
  EXPECT_FALSE(Level(WorldType::Hard, 2, 1).progress.isUnlocked);
}

// A screen below the picker that also answers the back key.
class Below : public game::IBackAction {
 public:
  int pressed = 0;
  void OnBackAction() override { ++pressed; }
};

TEST_F(LevelPicker, TheBackKeyClosesOnlyThePickerAndClosingRunsOnce) {
  Below below;
  // Registered before the picker opens, so it lies under it: the key goes to whatever was
  // registered last.
  game::BackManager::instance()->RegisterObject(&below);
  OpenUpTo(WorldType::Standard, 1, 1);
  game::UI_LevelPicker* picker = Open(WorldType::Standard);
  // The opening animation has to finish first, since the check reads the button's final scale.
  Seconds(1);
  EXPECT_FLOAT_EQ(picker->BackButton->localScale().x, 1) << "fully in";
  BackKey();
  EXPECT_TRUE(picker->hiding);
  EXPECT_EQ(below.pressed, 0);
  Seconds(0.7f);
  EXPECT_FALSE(Alive(picker)) << "gone 0.6 s after the key";
  BackKey();
  EXPECT_EQ(below.pressed, 1) << "the next press goes to the screen below";

  // The back button, then the key while it closes: one closing, over by 0.6 s after the button.
  picker = Open(WorldType::Standard);
  Seconds(1);
  picker->BackButton->gameObject().GetComponent<engine::Button>()->Press();
  Seconds(0.3f);
  // The picker keeps its place on top while it closes, so it swallows this key and the screen
  // below hears nothing.
  BackKey();
  EXPECT_EQ(below.pressed, 1) << "the key went to the closing picker, not below";
  // 0.3 s, two key frames and 0.3 s make about 0.63 s. Had the key started the closing again, the
  // picker would still be there until about 0.9 s.
  Seconds(0.3f);
  EXPECT_FALSE(Alive(picker));
  // `below` is a local object, so the manager has to forget it before the test returns.
  game::BackManager::instance()->UnregisterObject(&below);
}

// The world banner, in the real game room, for a level entered for the first time or again.
TEST_F(LevelPicker, TheGameRoomGreetsAWorldOnlyOnItsFirstLevelsFirstVisit) {
  struct Case {
    int worldId, level;
    bool seenBefore;
    bool banner;
  };
  // Three things are told apart: a first visit to a first level, a repeat visit, and a first visit
  // to a later level. World 3 shows that the banner is not tied to world 1.
  const Case cases[] = {{1, 1, false, true}, {1, 1, true, false}, {1, 2, false, false}, {3, 1, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("world " + std::to_string(c.worldId) + " level " + std::to_string(c.level) +
                 (c.seenBefore ? " again" : ""));
    int raised = 0;
    game::GameEvents::OnWorldBegin.Add(this, [&raised] { ++raised; });
    game::LevelData& level = Level(WorldType::Standard, c.worldId, c.level);
    // The level is open in every case; only the last field, already seen, changes with the case.
    level.progress = {0, false, true, c.seenBefore};
    // The game room takes its level from this shared entry, so it has to be filled in before the
    // scene is loaded.
    game::Catalogues::CurrentLevel().worldsList = &Catalogue(WorldType::Standard);
    game::Catalogues::CurrentLevel().levelData = &level;
    world.LoadSceneAsync("GameRoom");
    // The load is asynchronous; these frames let it finish and the new scene start.
    world.StepFrames(3);
    // The handler refers to this pass's `raised`, so it must go before that variable does.
    game::GameEvents::OnWorldBegin.Remove(this);
    auto* banner = world.FindObjectOfType<game::UI_WorldBegin>();
    ASSERT_EQ(banner != nullptr, c.banner);
    EXPECT_EQ(raised, c.banner ? 1 : 0);
    EXPECT_TRUE(level.progress.levelVisible) << "the level is marked as seen either way";
    if (!banner) continue;
    EXPECT_EQ(banner->WorldId, c.worldId);
    EXPECT_EQ(banner->text_1->text, "World #" + std::to_string(c.worldId));
    EXPECT_EQ(banner->WorldNameTranslatedText->sectionName, "WorldName_" + std::to_string(c.worldId));
    // The world's name comes from the translation tables, so the test asks only that there is one.
    EXPECT_FALSE(banner->text_2->text.empty());
    EXPECT_FALSE(banner->canvasGroup->blocksRaycasts) << "the finger drawing the rope goes through it";
    Seconds(2.0f);
    EXPECT_NE(world.FindObjectOfType<game::UI_WorldBegin>(), nullptr) << "it stays two seconds";
    // About 3.2 s after the banner appeared it is gone, which also keeps the next case from
    // finding this one.
    Seconds(1.2f);
    EXPECT_EQ(world.FindObjectOfType<game::UI_WorldBegin>(), nullptr) << "then fades away";
  }
}

// Pictures of the picker for a look, written to the build's tests/gameui/pictures.
struct Screen {
  int width, height;
  const char* language;
};

// Takes screenshots of the picker for each pairing of screen size and language. The tests check
// only that a file was written; judging the picture is left to a person.
class LevelPickerPictures : public LevelPicker, public ::testing::WithParamInterface<Screen> {
 protected:
  void SetUp() override {
    // Must come before the base SetUp(), which hands the language to the game.
    language = GetParam().language;
    LevelPicker::SetUp();
    render = world.GetSubsystem<engine::RenderSystem>();
    ASSERT_NE(render, nullptr);
    // Set before a picker is opened, so that it is laid out for this size from the start.
    render->SetHeadlessSize(GetParam().width, GetParam().height);
    std::filesystem::create_directories(MARROWBY_PICKER_PICTURES_DIR);
  }
  void Picture(const std::string& name) {
    // Size and language are part of the name, as in picker-standard-540x960-English.png, so the
    // runs do not overwrite one another.
    const std::string file = std::string(MARROWBY_PICKER_PICTURES_DIR) + "/" + name + "-" +
                             std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + "-" +
                             GetParam().language + ".png";
    EXPECT_TRUE(render->SaveScreenshot(file)) << file;
  }
  engine::RenderSystem* render = nullptr;
};

TEST_P(LevelPickerPictures, StandardHardAndClosing) {
  OpenUpTo(WorldType::Standard, 1, 8, 2);
  // Written after OpenUpTo(), which would have replaced them. With the plain two-star tiles they
  // put a crown, three stars and one star into the same picture.
  Level(WorldType::Standard, 1, 3).progress = {3, true, true, true};
  Level(WorldType::Standard, 1, 4).progress = {3, false, true, true};
  Level(WorldType::Standard, 1, 5).progress = {1, false, true, true};
  game::UI_LevelPicker* picker = Open(WorldType::Standard);
  Seconds(1);
  Picture("picker-standard");
  picker->ScrollToBottom();
  Seconds(0.2f);
  Picture("picker-closing");
  world.Destroy(&picker->gameObject());
  world.StepFrames(1);

  OpenUpTo(WorldType::Hard, 1, 10, 2);
  picker = Open(WorldType::Hard);
  // Brings the locked second world, at the lower end of the list, into view.
  picker->ScrollToBottom();
  Seconds(1);
  Picture("picker-hard-locked");
}

// Three screen shapes in two languages give six runs.
INSTANTIATE_TEST_SUITE_P(Screens, LevelPickerPictures,
                         ::testing::Values(Screen{540, 960, "English"}, Screen{1080, 2340, "English"},
                                           Screen{1536, 2048, "English"}, Screen{540, 960, "Japanese"},
                                           Screen{1080, 2340, "Japanese"}, Screen{1536, 2048, "Japanese"}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // parts are joined without a dash, as in 540x960English.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                  info.param.language;
                         });

}  // namespace
