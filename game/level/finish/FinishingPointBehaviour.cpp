/*
 * Counts the robbers that reach the rope's end and decides the level's outcome. Awake prepares the
 * star requirements and a hidden crowd as large as the level's robber count; AddFinishingRobber,
 * called by LineFollowerBehaviour, then reveals one crowd member per arrival. Update polls the
 * start platform and calls LevelFinished when nobody waits or slides any more. RobbersGathered and
 * crownCollected carry the tally from the arrivals to the final event.
 */
#include "game/level/finish/FinishingPointBehaviour.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Random.hpp"
#include "game/level/GameEvents.hpp"
#include "game/level/finish/CollectableManager.hpp"
#include "game/level/robbers/LineFollowerBehaviour.hpp"
#include "game/level/robbers/RobbersSpawner.hpp"
#include "game/level/robbers/StartingPointBehaviour.hpp"
#include "game/progress/Catalogues.hpp"
#include "game/progress/ScriptableLevelData.hpp"

namespace game {

namespace {
// The happy voice comes back after this many further arrivals (upper bound exclusive).
constexpr int kHappyVoiceMin = 6;
constexpr int kHappyVoiceMaxExclusive = 10;
}  // namespace

void FinishingPointBehaviour::Awake() {
  StartingPointBehaviour = engine::FindObjectOfType<game::StartingPointBehaviour>();
  if (!levelData) levelData = &Catalogues::CurrentLevel();
  int robbersCount = 0;
  if (const LevelData* level = levelData->levelData) {
    StarRequirements = {level->scoreForOneStar, level->scoreForTwoStars, level->scoreForThreeStars};
    robbersCount = level->robbersCount;
  } else {
    engine::Log::Warning("Finish platform '" + gameObject().name() +
                         "': no level is being played; every star requirement is 0");
    // With every requirement at 0, StarsFor returns 3 even for no arrivals, so such a run ends in
    // LevelCompleted. The crowd is then requested with a count of 0.
    StarRequirements = {0, 0, 0};
  }
  RobbersGathered = 0;
  if (RobbersSpawner* crowd = robbersSpawner.get()) crowd->SpawnRobbers(robbersCount, false);
}

void FinishingPointBehaviour::Update() {
  if (isLevelFinished) return;
  game::StartingPointBehaviour* start = StartingPointBehaviour.get();
  if (!start) {
    // This branch runs on every frame without a start platform; the flag keeps the error to one
    // log entry.
    if (!warnedNoStart_) {
      engine::Log::Error("Finish platform '" + gameObject().name() +
                         "' found no start platform in the level; the run cannot end");
      warnedNoStart_ = true;
    }
    return;
  }
  // Both tests are needed: the start platform can be empty while the last robbers are still
  // sliding.
  if (!start->hasRobbersLeft() && !start->hasRobbersOnLine()) LevelFinished();
}

int FinishingPointBehaviour::StarsFor(int robbers) const {
  int stars = 0;
  // Each requirement is tested alone, so their order does not matter. With {5, 10, 15}, 12 robbers
  // meet two of them; exactly 10 also gives two, because equality counts.
  for (int requirement : StarRequirements)
    if (requirement <= robbers) ++stars;
  return stars;
}

void FinishingPointBehaviour::LevelFinished() {
  const int stars = StarsFor(RobbersGathered);
  if (stars > 0)
    GameEvents::LevelCompleted.Invoke(RobbersGathered, stars, crownCollected);
  else
    GameEvents::LevelLost.Invoke(RobbersGathered);
  // Update returns early once this is set, which keeps it from raising a second outcome.
  isLevelFinished = true;
}

void FinishingPointBehaviour::AddFinishingRobber(LineFollowerBehaviour* robber) {
  if (engine::AudioSource* finish = robberFinishAudio.get()) finish->Play();
  ++RobbersGathered;
  if (RobbersSpawner* crowd = robbersSpawner.get()) crowd->ShowRobber();

  // Listeners see the new count, but crownCollected does not yet cover this robber.
  OnRobberReachedFinishPoint.Invoke(RobbersGathered);

  // The crown has to be looked for now, because the caller destroys the robber straight
  // afterwards. Once true, the flag is never cleared by a later robber without a crown.
  if (!crownCollected && robber) {
    auto* hold = robber->GetComponent<Collectable::CollectableManager>();
    if (!hold) hold = robber->GetComponentInChildren<Collectable::CollectableManager>();
    crownCollected = hold && hold->HasCrown();
  }

  // The counter starts at 0, so the first arrival is due a voice at once. If 7 is then drawn,
  // arrivals two to seven count it down to 1 and the eighth is due the next one.
  --happyRobberCounter;
  if (happyRobberCounter <= 0) {
    // The voice's numbers come from the side stream: they must not change how the run plays.
    happyRobberCounter = engine::Random::Side::Range(kHappyVoiceMin, kHappyVoiceMaxExclusive);
    engine::AudioSource* voice = happyRobberAudio.get();
    if (voice && !happyRobersSounds.empty()) {
      const int pick = engine::Random::Side::Range(0, static_cast<int>(happyRobersSounds.size()));
      voice->clip = happyRobersSounds[static_cast<std::size_t>(pick)];
      voice->Play();
    }
  }
}

}  // namespace game
