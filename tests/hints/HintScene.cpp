/*
 * Sets up and drives a small headless room in which the hint tests play whole level runs. SetUp
 * prepares what is global to the process, and TearDown resets the log level, content folder,
 * caches and advert hooks. In between, Open builds a world from a template and looks up the
 * components under test; Close destroys that world and clears those pointers, so a test may call
 * the pair several times. The level data belongs to the fixture and outlives each world, which is
 * how an unlocked hint reaches the next run. The helpers that touch the room need an Open before
 * them.
 */
#include "HintScene.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/render/Animation.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Ui.hpp"
#include "game/ads/AdsController.hpp"
#include "game/hints/HintButton.hpp"
#include "game/hints/HintPathFollower.hpp"
#include "game/hints/HintsRegistration.hpp"
#include "game/hints/PathHintController.hpp"
#include "game/level/LevelRegistration.hpp"
#include "game/level/rope/PathDrawer.hpp"
#include "game/progress/Catalogues.hpp"

namespace hinttest {

namespace {
void ClearAdvertEvents() {
  game::AdsController::OnRewardedAdWatched.Clear();
  game::AdsController::OnRewardedAdClosed.Clear();
  game::AdsController::OnRewardedAdStarted.Clear();
  game::AdsController::OnInterstitialAdClosed.Clear();
  game::AdsController::OnInterstitialAdOpen.Clear();
}
}  // namespace

void HintRoom::SetUp() {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  engine::Project::Apply(nlohmann::json::parse(R"({"layers": {"10": "IgnoreCollision"}, "tags": ["MainCamera"]})"),
                         "hint-test-project.json");
  engine::RegisterPhysicsComponents();
  engine::RegisterRenderComponents();
  engine::RegisterUiComponents();
  game::RegisterLevelComponents();
  game::RegisterHintComponents();
  engine::Paths::SetContentDir(std::string(MARROWBY_TEST_CONTENT_DIR) + "/hints");
  // Both caches may hold assets read from the previous content folder, so they are emptied once
  // the folder has changed.
  engine::Resources::ClearCache();
  engine::AnimationSet::ClearCache();
  ClearAdvertEvents();
  game::AdsController::ResetForNewRun();
  // A test body runs after SetUp, so the lambda reads advertReady through this when a fake is
  // configured, not the value it has here.
  FakeAds::Install(ads, [this](FakeAds& fake) {
    fake.ending = FakeAds::Ending::Later;  // the test ends each video
    fake.rewardedLoaded = advertReady;
  });
  // Thirty units to the right: two seconds of the hand at 15 units per second.
  level.levelTemplate = "Levels/Test/1-1";
  level.pathHint.pathHintVectorGroup = {{-15, 0}, {15, 0}};
  game::Catalogues::CurrentLevel().levelData = &level;
}

void HintRoom::TearDown() {
  Close();
  game::AdsController::MakeImplementation = nullptr;
  ClearAdvertEvents();
  // This pointed at the fixture's own level, which is destroyed with the fixture, so it must not
  // stay behind.
  game::Catalogues::CurrentLevel().levelData = nullptr;
  engine::Paths::SetContentDir("");
  engine::Resources::ClearCache();
  engine::AnimationSet::ClearCache();
  engine::Log::SetMinimumLevel(engine::LogLevel::Info);
}

void HintRoom::Open() {
  world_ = std::make_unique<engine::World>();
  world_->AddSubsystem<engine::PhysicsSystem>();
  engine::AddRendering(*world_, engine::RenderOptions{.headless = true});
  input = &engine::AddInput(*world_);
  engine::AddUi(*world_);
  const engine::Template* t = engine::Resources::LoadTemplate("HintRoom");
  ASSERT_NE(t, nullptr);
  ASSERT_NE(world_->Instantiate(*t), nullptr);
  controller = world_->FindObjectOfType<game::PathHintController>();
  button = world_->FindObjectOfType<game::HintButton>();
  hand = world_->FindObjectOfType<game::HintPathFollower>();
  rope = world_->FindObjectOfType<game::PathDrawer>();
  ASSERT_TRUE(controller && button && hand && rope);
  attention = controller->hintAnimator.get();
  ASSERT_NE(attention, nullptr);
  Frames(1);
}

void HintRoom::Close() {
  world_.reset();
  game::AdsController::ResetForNewRun();
  ads = nullptr;
  controller = nullptr;
  button = nullptr;
  hand = nullptr;
  rope = nullptr;
  attention = nullptr;
}

void HintRoom::Frames(int n) {
  for (int i = 0; i < n; ++i) world_->Step(kFrame);
}

// The press and the release get a frame each, so the UI sees the pointer go down and then up; both
// use the middle computed before the press.
void HintRoom::TapButton() {
  auto* box = button->gameObject().GetComponent<engine::RectTransform>();
  ASSERT_NE(box, nullptr);
  engine::Vec2 middle = box->ScreenRect().center();
  input->Push(engine::InputEvent::PointerDown(middle.x, middle.y));
  Frames(1);
  input->Push(engine::InputEvent::PointerUp(middle.x, middle.y));
  Frames(1);
}

bool HintRoom::ButtonShown() const { return button->gameObject().activeInHierarchy(); }

bool HintRoom::AttentionShown() const { return attention->gameObject().activeInHierarchy(); }

engine::Vec2 HintRoom::HandPosition() const { return hand->transform().position().xy(); }

// Judged by the renderer, not by the object being active; a hand without a renderer counts as
// hidden.
bool HintRoom::HandVisible() const { return hand->spriteRenderer && hand->spriteRenderer->enabled(); }

}  // namespace hinttest
