/*
 * Builds small levels for finish and death tests and records the outcomes they raise. SetUp
 * creates a fresh world, hands level_ to the current-level catalogue and listens for the completed
 * and lost events; the builder methods then add objects to that world. StartPlatform has to run
 * before Robber if robbers are to hang under its container, because start_ decides their parent.
 * TearDown destroys the world first, then detaches the fixture from the global events, catalogue
 * and log.
 */
#include "FinishScene.hpp"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Template.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/platform/Random.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Texture.hpp"
#include "game/hazards/HazardsRegistration.hpp"
#include "game/level/GameEvents.hpp"
#include "game/level/LevelRegistration.hpp"
#include "game/level/finish/FinishingPointBehaviour.hpp"
#include "game/level/robbers/LineFollowerBehaviour.hpp"
#include "game/level/robbers/RobberStateManager.hpp"
#include "game/level/robbers/StartingPointBehaviour.hpp"
#include "game/level/rope/PathDrawer.hpp"
#include "game/progress/Catalogues.hpp"
#include "game/progress/ScriptableLevelData.hpp"
#include "game/ui/UiRegistration.hpp"

namespace finishtest {

using engine::Vec2;

void FinishScene::SetUp() {
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
    if (level >= engine::LogLevel::Warning) log_.emplace_back(line);
  });
  engine::Paths::SetContentDir(std::string(MARROWBY_TEST_CONTENT_DIR) + "/finish");
  // Templates and sprites cached under another content directory could otherwise be served to this
  // scene, so both caches are emptied once the path is set.
  engine::Resources::ClearCache();
  engine::Sprites::ClearCache();
  // Layer numbers 9 and 11 must agree with kRobbersLayer and kHazardsLayer in the header. The
  // ignore pairs stop robbers from colliding with one another and with robber parts.
  engine::Project::Apply(nlohmann::json::parse(R"({
        "layers": {"8": "Obstacles", "9": "Robber", "10": "IgnoreCollision", "11": "Hazards",
                   "12": "RobberParts", "13": "Platforms", "14": "Collectables", "15": "Projectiles"},
        "tags": ["DEFUALT", "FALL", "CUT", "FIRE", "CRUSH", "LASER", "ELECTRIC_SHOCK", "FREEZE",
                 "TOXIC", "CACTUS", "SPIKE", "Obstacle"],
        "physics": {"ignore": [["Robber", "Robber"], ["RobberParts", "Robber"]]}})"),
                         "finish-test-project.json");
  engine::RegisterPhysicsComponents();
  engine::RegisterRenderComponents();
  engine::RegisterAudioComponents();
  game::RegisterLevelComponents();
  game::RegisterHazardComponents();
  game::RegisterGameUiComponents();
  engine::Random::Seed(20240601);

  world_ = std::make_unique<engine::World>();
  // Without gravity a body stays where a test puts it until something else moves it.
  world_->AddSubsystem<engine::PhysicsSystem>().SetGravity({0, 0});
  Level(10, 3, 6, 9);
  // The catalogue points at the member itself, so a later Level call changes the numbers without
  // assigning the pointer again.
  game::Catalogues::CurrentLevel().levelData = &level_;

  // The fixture is the listener's key, which lets TearDown remove these handlers; they capture
  // this and must not outlive it.
  game::GameEvents::LevelCompleted.Add(this, [this](int robbers, int score, bool crown) {
    outcomes_.completed.push_back({robbers, score, crown});
  });
  game::GameEvents::LevelLost.Add(this, [this](int robbers) { outcomes_.lost.push_back(robbers); });
}

void FinishScene::TearDown() {
  // The world goes while the log sink, level record and event handlers are still in place, so
  // whatever its objects log or raise during destruction still reaches live members.
  world_.reset();
  game::GameEvents::LevelCompleted.Remove(this);
  game::GameEvents::LevelLost.Remove(this);
  game::Catalogues::CurrentLevel().levelData = nullptr;
  engine::Paths::SetContentDir("");
  engine::Resources::ClearCache();
  engine::Log::SetSink({});
  engine::Log::SetMinimumLevel(engine::LogLevel::Info);
}

void FinishScene::Level(int robbers, int one, int two, int three) {
  level_.robbersCount = robbers;
  level_.scoreForOneStar = one;
  level_.scoreForTwoStars = two;
  level_.scoreForThreeStars = three;
}

void FinishScene::WithSound() { engine::AddAudio(*world_, true); }

game::StartingPointBehaviour& FinishScene::StartPlatform(int waiting) {
  engine::GameObject* platform = world_->CreateObject("StartPlatform");
  engine::GameObject* container = world_->CreateObject("Robbers", &platform->transform());
  // The platform is inactive while the component is added, so RobbersContainer is already set when
  // activation happens.
  platform->SetActive(false);
  start_ = platform->AddComponent<game::StartingPointBehaviour>();
  start_->RobbersContainer = &container->transform();
  platform->SetActive(true);
  start_->RobbersCount = waiting;
  return *start_;
}

game::FinishingPointBehaviour& FinishScene::FinishPlatform(Vec2 position) {
  const engine::Template* t = engine::Resources::LoadTemplate("FinishPlatform");
  // Throws because a fatal gtest assertion needs a function returning void, and this one has to
  // return a reference.
  if (!t) throw std::runtime_error("the fixture template FinishPlatform cannot be loaded");
  engine::GameObject* finish = world_->Instantiate(*t, engine::Vec3(position), engine::Quat::Identity());
  return *finish->GetComponent<game::FinishingPointBehaviour>();
}

// Makes an anchored rope without pointer input by writing the path and state straight into the
// drawer. The list must hold at least one point, since the first one places the origin. The Step
// inside runs the whole world, so objects made earlier also live through one frame of 0.02.
game::PathDrawer& FinishScene::Rope(const std::vector<Vec2>& points) {
  engine::GameObject* rope = world_->CreateObject("Rope");
  engine::GameObject* origin = world_->CreateObject("RopeStart", &rope->transform());
  origin->transform().SetPosition(points.front());
  auto* drawer = rope->AddComponent<game::PathDrawer>();
  drawer->initialPosition = &origin->transform();
  Step();  // the drawer sets itself up before its first frame
  drawer->pathPoints = points;
  drawer->pathState = game::PathState::Anchored;
  return *drawer;
}

engine::GameObject* FinishScene::Robber(Vec2 position) {
  const engine::Template* t = engine::Resources::LoadTemplate("Robber");
  if (!t) throw std::runtime_error("the fixture template Robber cannot be loaded");
  engine::Transform* parent = start_ ? start_->RobbersContainer.get() : nullptr;
  engine::GameObject* robber = world_->Instantiate(*t, parent);
  robber->transform().SetPosition(position);
  // The template needs a child named DeathAudio; Sounds looks up the same child to find this
  // recorder.
  robber->transform().Find("DeathAudio")->gameObject().AddComponent<FakeDeathAudio>();
  return robber;
}

game::RobberStateManager& FinishScene::State(engine::GameObject* robber) {
  return *robber->GetComponent<game::RobberStateManager>();
}

game::LineFollowerBehaviour& FinishScene::Follower(engine::GameObject* robber) {
  return *robber->GetComponent<game::LineFollowerBehaviour>();
}

FakeDeathAudio& FinishScene::Sounds(engine::GameObject* robber) {
  return *robber->transform().Find("DeathAudio")->gameObject().GetComponent<FakeDeathAudio>();
}

engine::GameObject* FinishScene::Effects() {
  const engine::Template* t = engine::Resources::LoadTemplate("Effects");
  if (!t) throw std::runtime_error("the fixture template Effects cannot be loaded");
  return world_->Instantiate(*t);
}

engine::GameObject* FinishScene::TaggedBox(const std::string& tag, Vec2 center, Vec2 size, bool trigger) {
  engine::GameObject* box = world_->CreateObject("Hazard " + tag);
  box->SetTag(tag);
  box->SetLayer(kHazardsLayer);
  box->transform().SetPosition(center);
  auto* collider = box->AddComponent<engine::BoxCollider2D>();
  collider->SetSize(size);
  collider->SetIsTrigger(trigger);
  return box;
}

std::vector<engine::GameObject*> FinishScene::Named(const std::string& name) const {
  std::vector<engine::GameObject*> out;
  // Searching by Transform finds objects whatever other components they carry. Those already
  // marked for destruction can still be in the world, so they are filtered out.
  for (auto* t : world_->FindObjectsOfType<engine::Transform>(true))
    if (t->gameObject().name() == name && !t->gameObject().DestroyRequested()) out.push_back(&t->gameObject());
  return out;
}

}  // namespace finishtest
