#include "game/level/robbers/StartingPointBehaviour.hpp"

#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/level/robbers/IJellyProp.hpp"
#include "game/level/robbers/LineFollowerBehaviour.hpp"
#include "game/level/robbers/RobbersSpawner.hpp"
#include "game/level/rope/PathDrawer.hpp"
#include "game/progress/Catalogues.hpp"
#include "game/progress/ScriptableLevelData.hpp"

namespace game {

using engine::Vec2;

StartingPointBehaviour::StartingPointBehaviour() { pointerData.pointerId = -1; }

StartingPointBehaviour::~StartingPointBehaviour() = default;

void StartingPointBehaviour::Awake() {
  // 1. The wait between two robbers, built once.
  if (RobbersSpawningDelay < 0) {
    engine::Log::Warning("StartingPointBehaviour: RobbersSpawningDelay " + std::to_string(RobbersSpawningDelay) +
                         " is negative; 0.1 s is used");
    RobbersSpawningDelay = 0.1f;
  }
  SpawningDelay = engine::WaitForSeconds(RobbersSpawningDelay);

  // 2. The counter and the number of robbers of the level.
  RobbersLeftText = GetComponentInChildren<engine::Text>();
  if (!levelData) levelData = &Catalogues::CurrentLevel();
  if (levelData->levelData) {
    RobbersCount = levelData->levelData->robbersCount;
  } else {
    engine::Log::Warning("StartingPointBehaviour: no level is chosen; the start platform holds no robbers");
    RobbersCount = 0;
  }
  if (RobbersCount < 0) RobbersCount = 0;
  ShowRobbersCount();

  // 3. The full waiting crowd.
  if (robbersSpawner) robbersSpawner->SpawnRobbers(RobbersCount, true);

  // 4. The rope, the jellies and the travel sound's filter.
  pathDrawer = PathDrawer ? PathDrawer.get() : engine::FindObjectOfType<game::PathDrawer>();
  if (!PathDrawer) PathDrawer = pathDrawer.get();
  SortingOrder = 150;
  jellies.clear();
  for (IJellyProp* jelly : engine::FindObjectsOfType<IJellyProp>()) {
    jellies.push_back({engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(jelly)), jelly});
  }
  travelAudioLowPassFilter = robberTravelAudio.get();

  // 5. The released robber's template, the templates it names and their sounds, read while the
  // level loads rather than in the frame of the first robber.
  if (RobberTemplate) engine::Resources::Preload(RobberTemplate.name());
}

bool StartingPointBehaviour::hasRobbersOnLine() const { return RobbersContainer && RobbersContainer->childCount() > 0; }

bool StartingPointBehaviour::IsInsideStartArea(Vec2 point) const {
  Vec2 d = point - transform().position().xy();
  return d.SqrMagnitude() <= startDrawAreaSize * startDrawAreaSize;
}

void StartingPointBehaviour::Update() {
  if (!pathDrawer) pathDrawer = engine::FindObjectOfType<game::PathDrawer>();

  // 1. A press on an anchored level that is not on a UI element starts the release.
  if (engine::Input::GetPointerDown() && pathDrawer && pathDrawer->pathState == PathState::Anchored) {
    pointerData.position = engine::Input::PointerPosition();
    raycastResults.clear();
    if (engine::EventSystem* events = engine::EventSystem::current()) events->RaycastAll(pointerData, raycastResults);
    if (raycastResults.empty()) StartSpawningRobbers();
  }

  // 2. Lifting the finger stops it.
  if (engine::Input::GetPointerUp()) {
    raycastResults.clear();
    StopSpawning();
  }

  // 3. The travel sound: muffled while robbers are inside jellies, silent with nobody on the rope.
  engine::AudioSource* travel = robberTravelAudio.get();
  if (hasRobbersOnLine()) {
    if (!jellies.empty() && travelAudioLowPassFilter) {
      travelAudioLowPassFilter->lowPassEnabled = RobbersInsideJellies() > 0;
    }
  } else if (travel && travel->isPlaying()) {
    travel->Stop();
  }
}

int StartingPointBehaviour::RobbersInsideJellies() const {
  int inside = 0;
  for (const Jelly& jelly : jellies)
    if (jelly.component) inside += jelly.prop->NumberOfRobbersInside();
  return inside;
}

void StartingPointBehaviour::StartSpawningRobbers() {
  // One release at a time: a press while the last one is still finishing replaces it.
  if (SpawningSequence.Running()) StopCoroutine(SpawningSequence);
  SpawningSequence = StartCoroutine(SpawnRobbers());
}

void StartingPointBehaviour::StopSpawning() {
  SpawningIsTakingPlace = false;
  if (SpawningSequence.Running()) StopCoroutine(SpawningSequence);
  SpawningSequence = {};
}

void StartingPointBehaviour::AddRobbers(int AdditionalRobbers) {
  if (SpawningIsTakingPlace) {
    StopSpawning();
    RobbersCount += AdditionalRobbers;
    ShowRobbersCount();
    StartSpawningRobbers();
  } else {
    RobbersCount += AdditionalRobbers;
    ShowRobbersCount();
  }
}

engine::Routine StartingPointBehaviour::SpawnRobbers() {
  if (RobbersCount > 0 && robberStartAudio) robberStartAudio->Play();
  SpawningIsTakingPlace = true;
  while (RobbersCount > 0) {
    if (!TryToSpawnRobber()) break;
    --RobbersCount;
    --SortingOrder;
    ShowRobbersCount();
    if (robbersSpawner) robbersSpawner->RemoveRobber();
    co_await SpawningDelay;
  }
  SpawningIsTakingPlace = false;
  co_await engine::NextFrame();
}

bool StartingPointBehaviour::TryToSpawnRobber() {
  const engine::Template* robberTemplate = engine::Resources::Get(RobberTemplate);
  if (!robberTemplate) {
    engine::Log::Error("StartingPointBehaviour on '" + gameObject().name() + "': the robber template '" +
                       RobberTemplate.name() + "' cannot be made; no robber leaves");
    return false;
  }
  if (!PathDrawer) {
    engine::Log::Error("StartingPointBehaviour on '" + gameObject().name() +
                       "': no rope (PathDrawer) to follow; no robber leaves");
    return false;
  }
  if (robberTravelAudio && !robberTravelAudio->isPlaying()) robberTravelAudio->Play();

  if (!RobbersContainer) {
    // Robbers need a parent of their own: its child count tells whether any is on the rope.
    engine::Log::Warning("StartingPointBehaviour on '" + gameObject().name() +
                         "': no RobbersContainer is set; an empty 'Robbers' object is made for them");
    RobbersContainer = &world().CreateObject("Robbers")->transform();
  }
  engine::GameObject* robber = engine::Instantiate(*robberTemplate, RobbersContainer.get());
  if (!robber) return false;  // the template loader logged why
  auto* follower = robber->GetComponent<LineFollowerBehaviour>();
  if (!follower) {
    engine::Log::Error("StartingPointBehaviour: the robber template '" + RobberTemplate.name() +
                       "' has no LineFollowerBehaviour; no robber leaves");
    engine::Destroy(robber);
    return false;
  }
  follower->Initialize(PathDrawer.get(), RobbersSlidingSpeed);
  if (auto* sprite = robber->GetComponentInChildren<engine::SpriteRenderer>(true)) sprite->sortingOrder = SortingOrder;
  return true;
}

void StartingPointBehaviour::ShowRobbersCount() {
  if (RobbersLeftText) RobbersLeftText->text = std::to_string(RobbersCount);
}

}  // namespace game
