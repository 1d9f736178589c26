#pragma once
// The game room's level controller: it brings the chosen level into the scene, hears how
// the run ended, records the result, and leads on to the next level, a restart or the menu.
// The game room scene is reloaded for every run, so a GameManager lives for one run only.
#include "engine/core/Registry.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Routine.hpp"
#include "game/progress/LevelData.hpp"
#include "game/progress/ModeUnlockManager.hpp"

namespace game {

class ScriptableLevelData;
class WorldsList;

class GameManager : public engine::Component {
 public:
  // Settings of the game room scene.
  engine::TemplateRef resultPanelTemplate;  // the end-of-run overlay (a ResultPanel)
  engine::Ref<ModeUnlockManager> modeUnlockManager;

  // Seconds between the press of the game room's restart control and the restart.
  static constexpr float kRestartDelay = 0.15f;
  // Every object of a level lies within this many units of the level's middle, across and up
  // (the levels span a few dozen). Content beyond it (a start platform at 3e38) cannot be
  // played: the level is refused when it is brought in.
  static constexpr float kLevelBound = 10000;
  // The result panel waits for an interstitial shown at a level end to close, but not for
  // longer than this many real seconds after the announcement (an advert that never says it
  // closed must not keep the player from the panel).
  static constexpr float kInterstitialWaitLimit = 120;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnLevelCompleted(int robbers, int score, bool crownCollected);
  void OnLevelLost(int robbers);
  void LoadNextLevel();
  void RestartLevel();
  void RestartLevelPressed();
  void CloseGameRoom();

  // The content copied from the level's template (null before the first frame, and when
  // the level cannot be played: GameEvents::LevelNotPlayable says why).
  engine::GameObject* levelContent() const { return levelContent_.get(); }
  LevelData* nextLevelData = nullptr;

 private:
  engine::Routine ShowEndPanelSequence(bool won, int robbers, int score, bool crownCollected);
  ScriptableLevelData& currentLevelData() const;
  // Logs why the level cannot be played, removes what there is of it, and says so.
  void RefuseLevel(const std::string& reason);
  // Whether the interstitial asked for at this level end is still to come or on screen.
  bool InterstitialUnderWay() const;

  // The interstitial of this level end: opened (the service was asked), and on screen.
  bool interstitialOpened_ = false;
  bool interstitialShowing_ = false;

  WorldsList* worldsList = nullptr;
  engine::Ref<engine::GameObject> levelContent_;
};

}  // namespace game
