/*
 * Plays a small rope level headlessly through simulated pointer input. SetUp builds an empty world
 * with physics, rendering, input and UI. Load then instantiates the level template, fills the raw
 * pointers and adds a scripted router, so it must come before the helpers that use the camera,
 * rope or platforms. The pointer helpers turn world positions into screen events, and Frames lets
 * the world act on them.
 */
#include "RopeScene.hpp"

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
#include "engine/platform/Random.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Ui.hpp"
#include "game/hazards/HazardsRegistration.hpp"
#include "game/level/LevelRegistration.hpp"
#include "game/level/finish/FinishingPointBehaviour.hpp"
#include "game/level/robbers/RobbersSpawner.hpp"
#include "game/level/robbers/StartingPointBehaviour.hpp"
#include "game/level/rope/PathDrawer.hpp"
#include "game/progress/Catalogues.hpp"
#include "game/ui/UiRegistration.hpp"

namespace ropetest {

using engine::Vec2;
using engine::Vec3;

void RopeLevel::SetUp() {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  engine::Project::Apply(nlohmann::json::parse(R"({"layers": {"10": "IgnoreCollision"}, "tags": ["MainCamera"]})"),
                         "rope-test-project.json");
  engine::RegisterPhysicsComponents();
  engine::RegisterRenderComponents();
  engine::RegisterUiComponents();
  game::RegisterLevelComponents();
  game::RegisterHazardComponents();
  game::RegisterGameUiComponents();
  engine::Paths::SetContentDir(std::string(MARROWBY_TEST_CONTENT_DIR) + "/rope");
  engine::Resources::ClearCache();
  engine::Random::Seed(7);

  world_ = std::make_unique<engine::World>();
  world_->AddSubsystem<engine::PhysicsSystem>();
  engine::AddRendering(*world_, engine::RenderOptions{.headless = true});
  input = &engine::AddInput(*world_);
  engine::AddUi(*world_);
}

void RopeLevel::TearDown() {
  world_.reset();
  game::Catalogues::CurrentLevel().levelData = nullptr;
  engine::Paths::SetContentDir("");
  engine::Resources::ClearCache();
  engine::Log::SetMinimumLevel(engine::LogLevel::Info);
}

void RopeLevel::Load(int robberCount, const std::string& levelTemplate) {
  level.robbersCount = robberCount;
  level.scoreForOneStar = 1;
  level.scoreForTwoStars = 2;
  level.scoreForThreeStars = 3;
  // Set before the template is instantiated, so the level record is in place when the components
  // are created.
  game::Catalogues::CurrentLevel().levelData = &level;

  const engine::Template* t = engine::Resources::LoadTemplate(levelTemplate);
  ASSERT_NE(t, nullptr);
  // A failed assertion leaves only Load; the calling test carries on unless it checks for the
  // failure itself.
  ASSERT_NE(world_->Instantiate(*t), nullptr);
  camera = engine::Camera::main();
  rope = world_->FindObjectOfType<game::PathDrawer>();
  start = world_->FindObjectOfType<game::StartingPointBehaviour>();
  finish = world_->FindObjectOfType<game::FinishingPointBehaviour>();
  engine::GameObject* container = world_->Find("Robbers");
  ASSERT_TRUE(camera && rope && start && finish && container);
  robbers = &container->transform();

  // Keeps the first point already in the path and rebuilds the rest on each call. From (0, -3.5)
  // with one bend at (1, 0) and target (0, 3.5) the result is (0, -3.5), (1, 0), (0, 3.5); a set
  // stuckEnd takes the target's place. The router is read at call time, so a test can change its
  // bends between frames.
  rope->AddPathCreator([this](std::vector<Vec2>& path, Vec2 target) -> std::vector<Vec2>& {
    ++router.calls;
    path.resize(1);
    path.insert(path.end(), router.bends.begin(), router.bends.end());
    path.push_back(router.stuckEnd ? *router.stuckEnd : target);
    return path;
  });
  auto note = [this](const char* name) { return [this, name] { ropeEvents.emplace_back(name); }; };
  rope->OnPathStarted.Add(this, note("started"));
  rope->OnPathThrowed.Add(this, note("throwed"));
  rope->OnPathHooked.Add(this, note("hooked"));
  rope->OnPathUnHooked.Add(this, note("unhooked"));
  Frames(1);
}

// At 96 pixels per unit on the 540 x 960 screen, world (2, 0) lands at x = 270 + 2 * 96 = 462 and
// y = 480.
Vec2 RopeLevel::ToScreen(Vec2 w) const { return camera->WorldToScreenPoint(Vec3(w)).xy(); }
Vec2 RopeLevel::ToWorld(Vec2 s) const { return camera->ScreenToWorldPoint(Vec3{s.x, s.y, 0}).xy(); }

void RopeLevel::PressScreen(Vec2 s) { input->Push(engine::InputEvent::PointerDown(s.x, s.y)); }
void RopeLevel::Press(Vec2 w) { PressScreen(ToScreen(w)); }
void RopeLevel::Move(Vec2 w) {
  Vec2 s = ToScreen(w);
  input->Push(engine::InputEvent::PointerMove(s.x, s.y));
}
void RopeLevel::Release(Vec2 w) {
  Vec2 s = ToScreen(w);
  input->Push(engine::InputEvent::PointerUp(s.x, s.y));
}

void RopeLevel::Frames(int n) {
  for (int i = 0; i < n; ++i) world_->Step(kFrame);
}

// Each event gets a frame of its own, so press, drag and release reach the rope as separate steps.
void RopeLevel::DrawRope(Vec2 to) {
  Press(kStart);
  Frames(1);
  Move(to);
  Frames(1);
  Release(to);
  Frames(1);
}

void RopeLevel::AnchorRope() {
  DrawRope(kFinish);
  ASSERT_EQ(rope->pathState, game::PathState::Anchored);
}

int RopeLevel::RobbersOnRope() const { return robbers->childCount(); }

std::string RopeLevel::Counter() const {
  return start->RobbersLeftText ? start->RobbersLeftText->text : "<no counter>";
}

// Counts the figures that exist and are active; -1 means the platform was not found, unlike the 0
// of an empty crowd. The check against robbersActive is non-fatal: with 4 shown and robbersActive
// at 3 the test is marked failed, yet 4 is still returned.
int RopeLevel::CrowdShown(const std::string& platform) const {
  engine::GameObject* crowd = world_->Find(platform);
  if (!crowd) return -1;
  auto* spawner = crowd->transform().Find("Crowd")->gameObject().GetComponent<game::RobbersSpawner>();
  int shown = 0;
  for (auto& figure : spawner->robbers) shown += figure && figure->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, spawner->robbersActive) << "the shown figures are the first robbersActive";
  return shown;
}

float RopeLevel::LineAlpha() const {
  auto* line = rope->lineRenderer.get();
  // One number can stand for the whole line only if both ends share it.
  EXPECT_FLOAT_EQ(line->startColor.a, line->endColor.a);
  return line->startColor.a;
}

}  // namespace ropetest
