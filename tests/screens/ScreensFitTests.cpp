// Every screen the game ships (each template under content/templates with a canvas at its
// root, and the canvases of each scene under content/scenes), laid out on a 9:16 phone, a
// tall phone with a notch and a tablet in each of the nine languages: no button, touchable
// image or text lies outside the screen's safe area, and no text runs over its box. New
// screens are picked up from the content folders by themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Project.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Ui.hpp"
#include "game/Registration.hpp"
#include "game/ads/AdsController.hpp"
#include "game/level/finish/FinishingPointBehaviour.hpp"
#include "game/level/robbers/StartingPointBehaviour.hpp"
#include "game/localisation/GameLanguage.hpp"
#include "game/localisation/LanguageController.hpp"
#include "game/localisation/SystemLanguage.hpp"
#include "game/progress/Catalogues.hpp"
#include "game/progress/UserPreferences.hpp"
#include "game/ui/BackManager.hpp"
#include "game/ui/CanvasPanelAnimation.hpp"
#include "game/ui/UI_MainMenu.hpp"
#include "tests/fixtures/FakeRewardedAds.hpp"
#include "tests/fixtures/UiFit.hpp"
#include "tests/platform/PlatformTest.hpp"

namespace {

namespace fs = std::filesystem;

// Screens that are not laid out on the player's screen, with the reason.
const std::map<std::string, std::string> kNotScreens = {};

// Screens known not to fit one screen size yet, with the reason; each is still checked on
// the other sizes. Take an entry out when its screen is fixed.
struct KnownFault {
  std::string screen, size, reason;
};
const std::vector<KnownFault> kKnownFaults = {};
const KnownFault* KnownFaultOf(const std::string& screen, const std::string& size) {
  for (const KnownFault& f : kKnownFaults)
    if (f.screen == screen && f.size == size) return &f;
  return nullptr;
}

struct ScreenSize {
  const char* name;
  int width, height;
  engine::ScreenInsets insets;
};
const ScreenSize kScreens[] = {
    {"Phone540x960", 540, 960, {}},
    // A notch of 132 pixels at the top and the gesture bar's 48 at the bottom.
    {"NotchedPhone1080x2340", 1080, 2340, {.top = 132, .bottom = 48}},
    {"Tablet1536x2048", 1536, 2048, {}},
};

// The resource names of the templates under content/templates whose root holds a Canvas.
std::vector<std::string> CanvasTemplates() {
  std::vector<std::string> names;
  const fs::path root = fs::path(MARROWBY_CONTENT_DIR) / "templates";
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object() || !j.contains("components")) continue;
    const bool canvas = std::any_of(j["components"].begin(), j["components"].end(), [](const nlohmann::json& c) {
      return c.is_object() && c.value("type", "") == "Canvas";
    });
    if (!canvas) continue;
    std::string name = fs::relative(entry.path(), root).replace_extension().generic_string();
    if (!kNotScreens.count(name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> Scenes() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(MARROWBY_CONTENT_DIR) / "scenes"))
    if (entry.path().extension() == ".json") {
      std::string name = entry.path().stem().string();
      if (!kNotScreens.count(name)) names.push_back(name);
    }
  std::sort(names.begin(), names.end());
  return names;
}

class ScreensFit : public marrowby_test::PlatformTest, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    engine::Paths::SetContentDir(MARROWBY_CONTENT_DIR);
    engine::Resources::ClearCache();
    Reset();
    marrowby_test::FakeRewardedAds::Install(ads);
    game::DefineSettings();
    game::RegisterComponents();
    engine::Project::Load();
    game::AddSubsystems(world, {.headless = true});
    game::Catalogues::LoadAllProgress();
    // The game room opens on the first level.
    auto& current = game::Catalogues::CurrentLevel();
    current.worldsList = &game::Catalogues::Get(game::WorldType::Standard);
    current.levelData = &current.worldsList->worlds.at(0).levels.at(0);
    auto* render = world.GetSubsystem<engine::RenderSystem>();
    render->SetHeadlessSize(GetParam().width, GetParam().height);
    render->SetInsets(GetParam().insets);
  }
  void TearDown() override {
    marrowby_test::FakeRewardedAds::Uninstall();
    Reset();
    game::Catalogues::Reset();
    engine::Paths::SetContentDir("");
    engine::Resources::ClearCache();
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
    PlatformTest::TearDown();
  }
  static void Reset() {
    for (auto reset : {&game::UserPreferences::ResetForNewRun, &game::LanguageController::ResetForNewRun,
                       &game::AdsController::ResetForNewRun, &game::BackManager::ResetForNewRun})
      reset();
  }

  // Shows every panel of the branch fully and lays it out.
  void ShowAndLayOut(const std::vector<engine::GameObject*>& roots) {
    for (int pass = 0; pass < 2; ++pass) {
      for (engine::GameObject* root : roots)
        for (auto* panel : root->GetComponentsInChildren<game::CanvasPanelAnimation>()) panel->SetAnimationProgress(1);
      world.Step(1.0f / 60.0f);
    }
  }
  // What does not fit in the branches, each problem once with the languages it shows in.
  void Check(const std::vector<engine::GameObject*>& roots, const std::string& language,
             std::map<std::string, std::set<std::string>>& problems) {
    const engine::RectF safe = engine::Screen::safeArea();
    const engine::UiRect bounds{safe.x, safe.y, safe.w, safe.h};
    const engine::UiRect screen{0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    for (engine::GameObject* root : roots)
      for (const std::string& problem : marrowby_test::UiFitProblems(*root, bounds, screen))
        problems[problem].insert(language);
  }
  static std::string Report(const std::map<std::string, std::set<std::string>>& problems) {
    std::string out;
    for (const auto& [problem, languages] : problems) {
      out += "\n  " + problem + " [";
      for (const std::string& l : languages) out += (l == *languages.begin() ? "" : " ") + l;
      out += "]";
    }
    return out;
  }

  engine::World world;
  marrowby_test::FakeRewardedAds* ads = nullptr;
};

TEST_P(ScreensFit, EveryScreenTemplateFitsInEveryLanguage) {
  const std::vector<std::string> templates = CanvasTemplates();
  ASSERT_FALSE(templates.empty());
  world.NewScene("Empty");
  for (const std::string& name : templates) {
    std::map<std::string, std::set<std::string>> problems;
    for (int language : game::GameLanguage::availableLanguages) {
      game::LanguageController::instance()->ForceLanguage(language);
      const engine::Template* source = engine::Resources::LoadTemplate(name);
      ASSERT_NE(source, nullptr) << name;
      // As a player sees it once it has appeared: its own appearing animations (a header
      // sliding down, a list sliding in) run for two seconds first. A screen that goes by
      // itself in that time (a banner, an announcement) is looked at as it is made.
      engine::Ref<engine::GameObject> appeared(world.Instantiate(*source));
      // The options panel slides in when the menu that made it asks.
      if (auto* options = appeared->GetComponent<game::UI_OptionsPanel>()) options->AnimatePanel(true);
      world.StepFrames(120, 1.0f / 60.0f);
      engine::GameObject* copy = appeared ? appeared.get() : world.Instantiate(*source);
      ShowAndLayOut({copy});
      Check({copy}, game::SystemLanguageName(language), problems);
      world.Destroy(copy);
      world.Step(1.0f / 60.0f);
    }
    if (const KnownFault* known = KnownFaultOf(name, GetParam().name))
      std::cout << "[ known    ] " << name << ": " << known->reason << Report(problems) << "\n";
    else
      EXPECT_TRUE(problems.empty()) << name << " does not fit:" << Report(problems);
  }
}

TEST_P(ScreensFit, EverySceneCanvasFitsInEveryLanguage) {
  for (const std::string& name : Scenes()) {
    std::map<std::string, std::set<std::string>> problems;
    for (int language : game::GameLanguage::availableLanguages) {
      engine::SceneLoad load = world.LoadSceneAsync(name);
      world.StepFrames(3);
      ASSERT_TRUE(load.done()) << name;
      game::LanguageController::instance()->ForceLanguage(language);
      std::vector<engine::GameObject*> roots;
      for (engine::Canvas* canvas : world.FindObjectsOfType<engine::Canvas>())
        if (canvas->isRootCanvas()) roots.push_back(&canvas->gameObject());
      ShowAndLayOut(roots);
      Check(roots, game::SystemLanguageName(language), problems);
    }
    if (const KnownFault* known = KnownFaultOf(name, GetParam().name))
      std::cout << "[ known    ] " << name << ": " << known->reason << Report(problems) << "\n";
    else
      EXPECT_TRUE(problems.empty()) << "the scene " << name << " does not fit:" << Report(problems);
  }
}

// The game room's camera shows each level's start and finish platforms whole, whatever the
// screen's shape.
TEST_P(ScreensFit, TheGameRoomShowsEveryLevelsPlatformsWhole) {
  int levels = 0;
  for (game::WorldType type : {game::WorldType::Standard, game::WorldType::Hard}) {
    game::WorldsList& catalogue = game::Catalogues::Get(type);
    for (auto& w : catalogue.worlds)
      for (auto& level : w.levels) {
        auto& current = game::Catalogues::CurrentLevel();
        current.worldsList = &catalogue;
        current.levelData = &level;
        world.LoadSceneAsync("GameRoom");
        world.StepFrames(3);
        engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        const engine::RectF view = camera->WorldRect();
        std::vector<std::pair<const char*, engine::Component*>> platforms = {
            {"start", world.FindObjectOfType<game::StartingPointBehaviour>()},
            {"finish", world.FindObjectOfType<game::FinishingPointBehaviour>()}};
        for (auto [name, platform] : platforms) {
          ASSERT_NE(platform, nullptr) << name << " of " << level.levelTemplate;
          auto* sprite = platform->GetComponent<engine::SpriteRenderer>();
          ASSERT_NE(sprite, nullptr) << name << " of " << level.levelTemplate;
          const engine::RectF at = sprite->Bounds();
          EXPECT_TRUE(at.x >= view.x && at.xMax() <= view.xMax() && at.y >= view.y && at.yMax() <= view.yMax())
              << "the " << name << " of " << level.levelTemplate << " at (" << at.x << ", " << at.y << ") " << at.w
              << "x" << at.h << " runs out of the view (" << view.x << ", " << view.y << ") " << view.w << "x"
              << view.h;
        }
        ++levels;
      }
  }
  EXPECT_GE(levels, 70);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreensFit, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
