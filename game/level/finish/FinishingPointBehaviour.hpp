#pragma once
// The finish platform: counts the robbers that arrive, shows them as a growing crowd, plays
// the arrival and happy sounds, and ends the level run once no robber waits on the start
// platform and none is on the rope, raising GameEvents::LevelCompleted (one star or more) or
// GameEvents::LevelLost exactly once.
//
// Level template settings:
//   "robbersSpawner":     path to the RobbersSpawner drawing the crowd of arrived robbers
//   "anchorPoint":        path to the object where the rope's end is fastened
//   "robberFinishAudio":  path to the AudioSource played for each arrival
//   "happyRobberAudio":   path to the AudioSource of the happy voice
//   "happyRobersSounds":  list of sound names, one picked at random for each happy voice
// The platform's trigger collider must lie on the layer "IgnoreCollision" (the rope finds the
// platform there). The level record comes from the shared current level.
#include <array>
#include <span>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Resources.hpp"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

namespace game {

class LineFollowerBehaviour;
class RobbersSpawner;
class ScriptableLevelData;
class StartingPointBehaviour;

class FinishingPointBehaviour : public engine::Component {
 public:
  // --- settings ---
  // The shared level record; null means the game's current level (Catalogues::CurrentLevel()).
  ScriptableLevelData* levelData = nullptr;
  engine::Ref<RobbersSpawner> robbersSpawner;
  engine::Ref<engine::Transform> anchorPoint;
  engine::Ref<engine::AudioSource> robberFinishAudio;
  engine::Ref<engine::AudioSource> happyRobberAudio;
  std::vector<engine::SoundRef> happyRobersSounds;

  // --- state ---
  // Raised after each arrival with the number of robbers arrived so far.
  engine::Event<int> OnRobberReachedFinishPoint;
  // The scene's start platform, found at creation.
  engine::Ref<game::StartingPointBehaviour> StartingPointBehaviour;
  int RobbersGathered = 0;
  // Robbers needed for one, two and three stars (each counted on its own).
  std::array<int, 3> StarRequirements{0, 0, 0};
  bool isLevelFinished = false;
  bool crownCollected = false;
  int happyRobberCounter = 0;

  std::span<const int> StarsRequirementsArray() const { return StarRequirements; }

  // Finds the start platform, reads the star requirements and builds the hidden crowd.
  void Awake() override;
  // Ends the level run when no robber is left to come.
  void Update() override;

  // A robber reached the rope's end (called just before it is removed).
  void AddFinishingRobber(LineFollowerBehaviour* robber);
  // Counts the stars and raises the level's outcome. Update calls it once.
  void LevelFinished();
  // How many of the requirements `robbers` arrivals meet.
  int StarsFor(int robbers) const;

 private:
  bool warnedNoStart_ = false;
};

}  // namespace game
