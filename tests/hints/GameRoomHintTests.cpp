// The hint in the game room as shipped: where its button sits over every level, and a player
// who buys the hint with a rewarded advert sees the hand follow the level's own solution.
//
// MARROWBY_KEEP_HINT_PICTURES=DIR keeps pictures of the button's looks and of the hand there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/render/Animation.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ads/AdsController.hpp"
#include "game/hints/HintButton.hpp"
#include "game/hints/HintPathFollower.hpp"
#include "game/hints/PathHintController.hpp"
#include "game/hints/tutorial/TutorialController.hpp"
#include "game/level/finish/FinishingPointBehaviour.hpp"
#include "game/level/robbers/StartingPointBehaviour.hpp"
#include "game/level/rope/PathDrawer.hpp"
#include "game/progress/Catalogues.hpp"
#include "game/progress/PathHint.hpp"
#include "tests/fixtures/FakeRewardedAds.hpp"

namespace hinttest {

using FakeAds = marrowby_test::FakeRewardedAds;
namespace {

using engine::UiRect;
using engine::Vec2;

// A run of the shipped game room, headless, with the fake advertising service.
class HintGameRoom : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = (std::filesystem::temp_directory_path() / ("marrowby-hints-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir_);
    if (const char* keep = std::getenv("MARROWBY_KEEP_HINT_PICTURES")) pictures_ = keep;
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    FakeAds::Install(ads, [this](FakeAds& fake) {
      fake.ending = FakeAds::Ending::Later;  // the test ends each video
      fake.rewardedLoaded = advertReady;
    });
  }
  void TearDown() override {
    game::AdsController::MakeImplementation = nullptr;
    game::AdsController::ResetForNewRun();
    game::AdsController::OnRewardedAdWatched.Clear();
    game::AdsController::OnRewardedAdClosed.Clear();
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
    std::filesystem::remove_all(dir_);
  }

  // Plays `level` for `frames` frames; `each` sees the world after every frame, numbered from 1.
  void Run(const std::string& level, long long frames, const std::function<void(engine::World&, long long)>& each,
           app::WindowSize window = {}) {
    game::AdsController::ResetForNewRun();
    ads = nullptr;
    app::Options options;
    options.headless = true;
    options.level = level;
    options.frames = frames;
    options.dataDir = dir_;
    options.contentDir = MARROWBY_CONTENT_DIR;
    options.window = window;
    long long frame = 0;
    ASSERT_EQ(app::Run(options, [&](engine::World& world) { each(world, ++frame); }), 0) << level;
  }

  // Keeps a picture of this frame when asked to.
  void Picture(engine::World& world, const std::string& name) const {
    if (pictures_.empty()) return;
    std::filesystem::create_directories(pictures_);
    world.GetSubsystem<engine::RenderSystem>()->SaveScreenshot(pictures_ + "/" + name + ".png");
  }

  static game::HintButton* Button(engine::World& world) {
    auto* controller = world.FindObjectOfType<game::PathHintController>();
    return controller ? controller->hintButton.get() : nullptr;
  }
  static UiRect ScreenRect(const engine::GameObject& ui) {
    auto* box = ui.GetComponent<engine::RectTransform>();
    return box ? box->ScreenRect() : UiRect{};
  }
  static void Tap(engine::World& world, Vec2 screen) {
    auto* input = world.GetSubsystem<engine::InputSystem>();
    input->Push(engine::InputEvent::PointerDown(screen.x, screen.y));
    input->Push(engine::InputEvent::PointerUp(screen.x, screen.y));
  }

  bool advertReady = true;
  FakeAds* ads = nullptr;
  std::string dir_;
  std::string pictures_;
};

bool Overlap(const UiRect& a, const UiRect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// The screen box around everything drawn of an object and its children (the platform, its
// post, flags, crowd and star bar).
UiRect DrawnBox(const engine::GameObject& object, const engine::Camera& camera) {
  Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (auto* sprite : object.GetComponentsInChildren<engine::SpriteRenderer>()) {
    if (!sprite->enabled() || !sprite->sprite) continue;
    engine::RectF b = sprite->Bounds();
    for (Vec2 corner : {Vec2{b.x, b.y}, Vec2{b.xMax(), b.yMax()}}) {
      Vec2 s = camera.WorldToScreenPoint(engine::Vec3(corner)).xy();
      lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
      hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
  }
  return UiRect::MinMax(lo, hi);
}

std::string Describe(const UiRect& r) {
  return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ") " +
         std::to_string(static_cast<int>(r.width)) + " x " + std::to_string(static_cast<int>(r.height));
}

// Every level of both catalogues, as the command line names them.
std::vector<std::string> AllLevels() {
  engine::Paths::SetContentDir(MARROWBY_CONTENT_DIR);
  game::Catalogues::Reset();
  std::vector<std::string> out;
  for (auto [type, mode] :
       {std::pair{game::WorldType::Standard, "standard"}, std::pair{game::WorldType::Hard, "hard"}}) {
    game::WorldsList& list = game::Catalogues::Get(type);
    for (size_t w = 0; w < list.worlds.size(); ++w)
      for (size_t l = 0; l < list.worlds[w].levels.size(); ++l) {
        EXPECT_GE(list.worlds[w].levels[l].pathHint.GetPathVectorGroup().size(), 2u)
            << mode << ":" << w + 1 << "-" << l + 1 << " has a hint to show";
        out.push_back(std::string(mode) + ":" + std::to_string(w + 1) + "-" + std::to_string(l + 1));
      }
  }
  game::Catalogues::Reset();
  return out;
}

// The screen shapes the hint is laid out for: a phone, a tall phone, a wide phone and a tablet.
// A sanitizer build, some ten times slower, looks at the first alone (about 3 s).
std::vector<app::WindowSize> Screens() {
  std::vector<app::WindowSize> all = {{540, 960}, {540, 1170}, {600, 960}, {720, 960}};
#if defined(__SANITIZE_ADDRESS__)
  all.resize(1);
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  all.resize(1);
#endif
#endif
  return all;
}

// The hint button, the hand that taps at it and the notice it slides in stay off the start and
// finish platforms, and off the solution's path (where the recorded-solution player presses and
// drags).
TEST_F(HintGameRoom, TheHintLeavesEveryLevelsPlatformsAndSolutionFree) {
  const std::vector<app::WindowSize> screens = Screens();
  for (const std::string& level : AllLevels()) {
    for (app::WindowSize screen : screens) {
      SCOPED_TRACE(level + " at " + std::to_string(screen.width) + " x " + std::to_string(screen.height));
      Run(
          level, 2,
          [&](engine::World& world, long long frame) {
            if (frame != 2) return;
            game::HintButton* button = Button(world);
            auto* controller = world.FindObjectOfType<game::PathHintController>();
            auto* camera = engine::Camera::main();
            auto* start = world.FindObjectOfType<game::StartingPointBehaviour>();
            auto* finish = world.FindObjectOfType<game::FinishingPointBehaviour>();
            ASSERT_TRUE(button && controller && camera && start && finish);
            // The attention hand and the notice, shown where they show.
            controller->hintAnimator->gameObject().SetActive(true);
            button->MoveTween(button->NoAdsFinishingPosition);
            const std::pair<const char*, UiRect> hint[] = {
                {"the button", ScreenRect(button->gameObject())},
                {"the attention hand", ScreenRect(controller->hintAnimator->transform().Find("Hand")->gameObject())},
                {"the notice", ScreenRect(button->NoAdsPanel->gameObject())},
            };
            const std::pair<const char*, UiRect> level[] = {
                {"the start platform", DrawnBox(start->gameObject(), *camera)},
                {"the finish platform", DrawnBox(finish->gameObject(), *camera)},
            };
            for (auto& [part, box] : hint) {
              ASSERT_FALSE(box.empty()) << part;
              for (auto& [piece, area] : level)
                EXPECT_FALSE(Overlap(box, area))
                    << part << " " << Describe(box) << " covers " << piece << " " << Describe(area);
              for (Vec2 p : game::Catalogues::CurrentLevel().levelData->pathHint.GetPathVectorGroup()) {
                Vec2 s = camera->WorldToScreenPoint(engine::Vec3(p)).xy();
                EXPECT_FALSE(box.Contains(s))
                    << part << " " << Describe(box) << " covers the solution's point (" << p.x << ", " << p.y << ")";
              }
            }
          },
          screen);
      if (HasFatalFailure()) return;
    }
  }
}

TEST_F(HintGameRoom, APlayerBuysTheHintAndTheHandFollowsTheLevelsSolution) {
  std::vector<Vec2> solution;
  bool rewarded = false;
  long long slideStart = 0;
  float slideSeconds = 0;
  Run("standard:1-4", 420, [&](engine::World& world, long long frame) {
    game::HintButton* button = Button(world);
    ASSERT_NE(button, nullptr);
    if (frame == 40) {
      EXPECT_EQ(button->currentState, game::HintButtonState::BASIC);
      Picture(world, "hint_basic");
      Tap(world, ScreenRect(button->gameObject()).center());
    }
    if (!rewarded && ads && ads->rewardedShown == 1) {
      rewarded = true;
      ads->Watch();
      slideStart = frame;
      solution = game::Catalogues::CurrentLevel().levelData->pathHint.GetPathVectorGroup();
      float length = 0;
      for (size_t i = 1; i < solution.size(); ++i) length += Vec2::Distance(solution[i - 1], solution[i]);
      slideSeconds = length / game::PathHintController::HINT_SPEED;
    }
    if (!rewarded) return;
    auto* hand = world.FindObjectOfType<game::HintPathFollower>();
    ASSERT_NE(hand, nullptr);
    const float seconds = static_cast<float>(frame - slideStart) / 60.0f;
    if (frame == slideStart + 45) Picture(world, "hint_hand_sliding");
    if (seconds < slideSeconds) {
      EXPECT_TRUE(hand->spriteRenderer->enabled()) << "sliding at " << seconds << " s";
    }
    if (seconds > slideSeconds + 0.6f) {
      EXPECT_FALSE(hand->spriteRenderer->enabled()) << "gone at " << seconds << " s";
      EXPECT_TRUE(hand->trailRenderer->enabled());
    }
    if (frame == 420) {
      Picture(world, "hint_trail");
      EXPECT_FALSE(button->gameObject().activeInHierarchy());
      EXPECT_EQ(button->currentState, game::HintButtonState::AQUIRED);
      // The trail lies along the solution.
      const engine::TrailRenderer& trail = *hand->trailRenderer;
      ASSERT_GT(trail.positionCount(), 20);
      for (int i = 0; i < trail.positionCount(); ++i) {
        Vec2 p = trail.GetPosition(i).xy();
        float nearest = 1e9f;
        for (size_t k = 1; k < solution.size(); ++k) {
          Vec2 a = solution[k - 1], ab = solution[k] - a;
          float t = std::clamp(Vec2::Dot(p - a, ab) / std::max(1e-6f, Vec2::Dot(ab, ab)), 0.0f, 1.0f);
          nearest = std::min(nearest, Vec2::Distance(p, a + ab * t));
        }
        ASSERT_LT(nearest, 0.01f) << "trail point " << i << " (" << p.x << ", " << p.y << ")";
      }
    }
  });
  EXPECT_TRUE(rewarded) << "the tap on the button asked for an advert";
  EXPECT_LT(slideSeconds + 0.6f, (420 - slideStart) / 60.0f) << "the run saw the whole slide";
}

// The looks a player meets without buying: grey with no video, its notice, the unlocked look,
// and the hand that taps at an offered hint.
TEST_F(HintGameRoom, TheButtonShowsWhatTheHintCostsInTheRoom) {
  advertReady = false;
  Run("standard:1-7", 120, [&](engine::World& world, long long frame) {
    game::HintButton* button = Button(world);
    ASSERT_NE(button, nullptr);
    if (frame == 30) {
      EXPECT_EQ(button->currentState, game::HintButtonState::DISABLED);
      Picture(world, "hint_disabled");
      Tap(world, ScreenRect(button->gameObject()).center());
    }
    if (frame == 120) {
      EXPECT_FLOAT_EQ(button->NoAdsPanel->anchoredPosition().y, button->NoAdsFinishingPosition);
      EXPECT_EQ(ads->rewardedShown, 0);
      Picture(world, "hint_no_advert");
    }
  });
  advertReady = true;
  Run("standard:1-7", 40, [&](engine::World& world, long long frame) {
    if (frame == 1) game::Catalogues::CurrentLevel().levelData->pathHint.isUnlocked = true;
    if (frame == 40) {
      EXPECT_EQ(Button(world)->currentState, game::HintButtonState::AQUIRED);
      Picture(world, "hint_aquired");
    }
  });
  Run("standard:1-7", 640, [&](engine::World& world, long long frame) {
    auto* controller = world.FindObjectOfType<game::PathHintController>();
    if (frame == 630) {
      EXPECT_TRUE(controller->hintAnimator->gameObject().activeInHierarchy());
      Picture(world, "hint_attention");
    }
  });
}

// The first level teaches: its drawing hand drags from the rope's first point towards the
// finish while the hook hides, and its solution still plays as before.
TEST_F(HintGameRoom, TheFirstLevelsDrawingHandHeadsForTheFinish) {
  Vec2 from, towards;
  bool found = false;
  Run("standard:1-1", 90, [&](engine::World& world, long long frame) {
    auto* tutorial = world.FindObjectOfType<game::TutorialController>();
    auto* rope = world.FindObjectOfType<game::PathDrawer>();
    if (!tutorial || !rope) return;  // the level comes with the scene's first frames
    engine::Transform* hand = tutorial->drawAnimation->transform().Find("Hand");
    if (!found) {
      found = true;
      from = rope->pathPoints.front();
      towards = game::Catalogues::CurrentLevel().levelData->pathHint.GetPathVectorGroup().back() - from;
    }
    if (frame == 90) {
      EXPECT_EQ(tutorial->state, game::TutorialState::WaitingForDraw);
      EXPECT_FALSE(rope->hookRenderer->enabled());
      Vec2 moved = hand->position().xy() - from;
      ASSERT_GT(moved.Magnitude(), 2) << "the hand is dragging";
      EXPECT_GT(Vec2::Dot(moved.Normalized(), towards.Normalized()), 0.999f);
      Picture(world, "tutorial_drag");
    }
  });
  EXPECT_TRUE(found) << "standard:1-1 is the tutorial";
}

}  // namespace
}  // namespace hinttest
