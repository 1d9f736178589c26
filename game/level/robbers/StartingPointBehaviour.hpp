#pragma once
// The start platform: it holds the level's robbers and lets them go.
//
// Once the rope is anchored, a press anywhere that is not on a UI element starts the release:
// one robber leaves at once, then one every RobbersSpawningDelay seconds while the finger stays
// down; lifting the finger stops it. Each released robber is a copy of RobberTemplate created
// under RobbersContainer and slides along the rope (LineFollowerBehaviour). The platform shows
// the waiting robbers as a crowd (RobbersSpawner) and their number in the first UI text among
// its children. It also decides where a rope may begin: within startDrawAreaSize of its position.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/EventSystem.hpp"

namespace engine {
class AudioSource;
class Text;
class Transform;
}  // namespace engine

namespace game {

class IJellyProp;
class PathDrawer;
class RobbersSpawner;
class ScriptableLevelData;

class StartingPointBehaviour : public engine::Component {
 public:
  StartingPointBehaviour();
  ~StartingPointBehaviour() override;

  // --- settings (level content) ---
  engine::TemplateRef RobberTemplate;               // one sliding robber
  engine::Ref<game::PathDrawer> PathDrawer;         // the rope robbers follow
  engine::Ref<engine::Transform> RobbersContainer;  // parent of every released robber
  // The shared record of the level being played; the game's current level when not set.
  ScriptableLevelData* levelData = nullptr;
  engine::Ref<RobbersSpawner> robbersSpawner;          // draws the waiting crowd
  float RobbersSlidingSpeed = 5.0f;                    // world units per second
  float RobbersSpawningDelay = 0.1f;                   // seconds between two robbers
  float startDrawAreaSize = 1.0f;                      // radius of the rope's start area
  engine::Ref<engine::AudioSource> robberStartAudio;   // played when a release begins
  engine::Ref<engine::AudioSource> robberTravelAudio;  // loops while robbers slide

  // --- state ---
  int RobbersCount = 0;    // robbers still waiting
  int SortingOrder = 150;  // sorting order of the next released robber (falls by one each)
  bool SpawningIsTakingPlace = false;
  engine::RoutineHandle SpawningSequence;
  engine::WaitForSeconds SpawningDelay{0.1f};  // built from RobbersSpawningDelay at creation
  engine::Ref<engine::Text> RobbersLeftText;
  std::vector<engine::RaycastResult> raycastResults;
  engine::PointerEventData pointerData;      // pointer id -1
  engine::Ref<game::PathDrawer> pathDrawer;  // the scene's rope, found at creation
  struct Jelly {
    engine::Ref<engine::Component> component;
    const IJellyProp* prop = nullptr;
  };
  std::vector<Jelly> jellies;  // every jelly of the level, found at creation
  // The travel sound's low-pass filter is the source's own (AudioSource::lowPassEnabled).
  engine::Ref<engine::AudioSource> travelAudioLowPassFilter;

  bool hasRobbersLeft() const { return RobbersCount > 0; }
  bool hasRobbersOnLine() const;
  // Within startDrawAreaSize of the platform's position, boundary included.
  bool IsInsideStartArea(engine::Vec2 point) const;
  void StartSpawningRobbers();
  void StopSpawning();
  // Adds waiting robbers; a running release is restarted (its start sound plays again).
  void AddRobbers(int AdditionalRobbers);

  void Awake() override;
  void Update() override;

 protected:
  engine::Routine SpawnRobbers();
  // Releases one robber; false (logged) when the robber template cannot be made.
  bool TryToSpawnRobber();

 private:
  void ShowRobbersCount();
  // Sum of numberOfRobbersInside over the level's jellies still alive.
  int RobbersInsideJellies() const;
};

}  // namespace game
