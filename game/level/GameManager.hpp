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
  engine::TemplateRef winPanelTemplate;   // a WinPanelController
  engine::TemplateRef lostPanelTemplate;  // a LosePanelController
  engine::TemplateRef rateAppPanel;       // a RateAppPanelController
  engine::Ref<ModeUnlockManager> modeUnlockManager;

  // Every object of a level lies within this many units of the level's middle, across and up
  // (the levels span a few dozen). Content beyond it (a start platform at 3e38) cannot be
  // played: the level is refused when it is brought in.
  static constexpr float kLevelBound = 10000;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnLevelCompleted(int robbers, int score, bool crownCollected);
  void OnLevelLost(int robbers);
  // The player watched a rewarded video to skip the level lost: it counts as completed with
  // one star (a better result stays), the next level opens, and the one-star win panel shows
  // with no robber counted.
  void SetCurrentLevelAsSkipped();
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
  // A new copy of a panel template with its controller told of this room; null without one.
  template <class Panel>
  Panel* CreatePanel(const engine::TemplateRef& panelTemplate);
  ScriptableLevelData& currentLevelData() const;
  // Logs why the level cannot be played, removes what there is of it, and says so.
  void RefuseLevel(const std::string& reason);

  WorldsList* worldsList = nullptr;
  engine::Ref<engine::GameObject> levelContent_;
  // The popup the level end waits for (the rate-app or mode-unlocked one), kept here rather
  // than in the wait's condition: the condition then holds nothing that needs destroying when
  // the room is left in the middle of the wait.
  engine::Ref<engine::GameObject> endPopup_;
};

}  // namespace game
