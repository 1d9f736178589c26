#include "game/level/GameManager.hpp"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Log.hpp"
#include "game/ads/AdsController.hpp"
#include "game/audio/AudioController.hpp"
#include "game/level/GameEvents.hpp"
#include "game/progress/Catalogues.hpp"
#include "game/progress/UserPreferences.hpp"
#include "game/ui/LosePanelController.hpp"
#include "game/ui/RateAppPanelController.hpp"
#include "game/ui/ScenesManager.hpp"
#include "game/ui/UI_MainMenu.hpp"
#include "game/ui/WinPanelController.hpp"

namespace game {

ScriptableLevelData& GameManager::currentLevelData() const { return Catalogues::CurrentLevel(); }

void GameManager::Awake() {
  // The level's own channels sound again (the last run's end panel silenced them).
  if (AudioController* audio = AudioController::instance()) audio->SetInGameSoundsActive(true);
  GameEvents::LevelCompleted.Add(
      this, [this](int robbers, int score, bool crown) { OnLevelCompleted(robbers, score, crown); });
  GameEvents::LevelLost.Add(this, [this](int robbers) { OnLevelLost(robbers); });
  worldsList = currentLevelData().worldsList;
}

namespace {

std::string Number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

// The first object of the level's tree beyond the level's bounds, described; "" when none is.
std::string BeyondTheBounds(const engine::GameObject& root) {
  std::vector<std::pair<const engine::Transform*, std::string>> open{{&root.transform(), root.name()}};
  while (!open.empty()) {
    auto [t, path] = open.back();
    open.pop_back();
    const engine::Vec3 p = t->position();
    // Written so that a position that is not a number is beyond them too.
    if (!(std::fabs(p.x) <= GameManager::kLevelBound && std::fabs(p.y) <= GameManager::kLevelBound))
      return "its object '" + path + "' is at (" + Number(p.x) + ", " + Number(p.y) + "), beyond " +
             Number(GameManager::kLevelBound) + " units from the middle of the level";
    for (auto it = t->children().rbegin(); it != t->children().rend(); ++it)
      open.emplace_back(*it, path + "/" + (*it)->gameObject().name());
  }
  return "";
}

}  // namespace

void GameManager::Start() {
  LevelData* level = currentLevelData().levelData;
  if (!level || !worldsList) {
    engine::Log::Error("The game room was opened without a level to play");
    GameEvents::LevelNotPlayable.Invoke("the game room was opened without a level to play");
    return;
  }
  // A level that cannot be played is neither opened nor marked seen.
  const engine::Template* content = engine::Resources::LoadTemplate(level->levelTemplate);
  if (!content)
    return RefuseLevel("its template '" + level->levelTemplate + "' is missing or broken (the error above says why)");
  if (!(levelContent_ = world().Instantiate(*content)))
    return RefuseLevel("its template '" + level->levelTemplate + "' could not be built (the error above says why)");
  if (std::string beyond = BeyondTheBounds(*levelContent_); !beyond.empty()) return RefuseLevel(beyond);
  // The level picker only offers open levels, but a level can also be started directly (the
  // command line's --level). Playing a level opens it, so the progress file never holds a
  // score for a level that is still locked.
  if (!level->progress.isUnlocked) {
    level->progress.isUnlocked = true;
    engine::Log::Info("Level '" + level->levelTemplate + "' was locked; playing it opens it");
  }
  worldsList->SetLevelVisible(*level);
  worldsList->SaveProgress();
}

void GameManager::RefuseLevel(const std::string& reason) {
  const LevelData* level = currentLevelData().levelData;
  engine::Log::Error("Level '" + (level ? level->levelTemplate : std::string("?")) + "' cannot be played: " + reason);
  if (engine::GameObject* content = levelContent_.get()) {
    content->SetActive(false);  // out of the physics at once
    world().Destroy(content);
  }
  levelContent_.Reset();
  GameEvents::LevelNotPlayable.Invoke(reason);
}

void GameManager::OnDestroy() {
  GameEvents::LevelCompleted.Remove(this);
  GameEvents::LevelLost.Remove(this);
}

void GameManager::OnLevelCompleted(int robbers, int score, bool crownCollected) {
  currentLevelData().SetProgress(score, crownCollected);
  if (UserPreferences* prefs = UserPreferences::instance()) {
    prefs->PlayerData.completedGamesNumber += 1;
    prefs->SaveLater();
  }
  StartCoroutine(ShowEndPanelSequence(true, robbers, score, crownCollected));
  if (LevelData* level = currentLevelData().levelData; level && worldsList) {
    nextLevelData = worldsList->UnlockNextLevelTo(*level);
    worldsList->SaveProgress();
  }
}

void GameManager::OnLevelLost(int robbers) {
  if (UserPreferences* prefs = UserPreferences::instance()) {
    prefs->PlayerData.completedGamesNumber += 1;
    prefs->SaveLater();
  }
  StartCoroutine(ShowEndPanelSequence(false, robbers, 0, false));
}

engine::Routine GameManager::ShowEndPanelSequence(bool won, int robbers, int score, bool crownCollected) {
  if (RateAppPanelController::CanBeShown()) {
    // The rate-app question takes the place of this level end's interstitial.
    if (const engine::Template* t = engine::Resources::Get(rateAppPanel)) {
      endPopup_ = world().Instantiate(*t);
      co_await engine::WaitWhile([this] { return static_cast<bool>(endPopup_); });
    }
  } else if (AdsController::CanAdBeShow()) {
    // The interstitial is asked for and the level end goes on at once: the announcement and
    // the advert cover the panels that follow, which are there when the advert closes.
    if (AdsController* ads = AdsController::instance()) ads->ShowInterstitialAd();
  }
  if (ModeUnlockManager* unlocks = modeUnlockManager.get()) {
    unlocks->CheckUnlockWorlds();
    endPopup_ = unlocks->CreatePanelIfNeeded();
    co_await engine::WaitWhile([this] { return static_cast<bool>(endPopup_); });
  }
  if (won) {
    if (auto* panel = CreatePanel<WinPanelController>(winPanelTemplate)) {
      panel->SetUpPanel(score, crownCollected, robbers);
      panel->StartCoroutine(panel->AppearPanel());
    }
  } else if (auto* panel = CreatePanel<LosePanelController>(lostPanelTemplate)) {
    const LevelData* level = currentLevelData().levelData;
    const int total = level ? level->robbersCount : 0;
    panel->SetUpPanel(total > 0 ? static_cast<float>(robbers) / static_cast<float>(total) : 0.0f);
    panel->AppearPanel();
  }
}

template <class Panel>
Panel* GameManager::CreatePanel(const engine::TemplateRef& panelTemplate) {
  const engine::Template* t = engine::Resources::Get(panelTemplate);
  engine::GameObject* copy = t ? world().Instantiate(*t) : nullptr;
  Panel* panel = copy ? copy->GetComponentInChildren<Panel>(true) : nullptr;
  if (panel) panel->gameManager = this;
  return panel;
}

void GameManager::SetCurrentLevelAsSkipped() {
  currentLevelData().SetProgress(1, false);
  if (auto* panel = CreatePanel<WinPanelController>(winPanelTemplate)) {
    panel->SetUpPanel(1, false, 0);
    StartCoroutine(panel->AppearPanel());
  }
  if (LevelData* level = currentLevelData().levelData; level && worldsList) {
    nextLevelData = worldsList->UnlockNextLevelTo(*level);
    worldsList->SaveProgress();
  }
}

void GameManager::LoadNextLevel() {
  if (nextLevelData) {
    currentLevelData().levelData = nextLevelData;
    ScenesManager::LoadSceneAsync("GameRoom");
  } else {
    // After the catalogue's last level the menu opens its picker scrolled to the end.
    UI_MainMenu::scrollToBottomOpenedPicker = true;
    CloseGameRoom();
  }
}

void GameManager::CloseGameRoom() {
  UI_MainMenu::hasToOpenPicker = true;
  ScenesManager::LoadSceneAsync("MainMenu");
  if (AudioController* audio = AudioController::instance()) {
    audio->PlayButtonSound();
    audio->TransitionToMenuSnapshoot();
  }
}

void GameManager::RestartLevel() {
  ScenesManager::LoadSceneAsync("GameRoom");
  if (AudioController* audio = AudioController::instance()) audio->PlayButtonSound();
}

void GameManager::RestartLevelPressed() {
  if (UserPreferences* prefs = UserPreferences::instance()) {
    prefs->PlayerData.restartsGamesCount += 1;
    prefs->SaveLater();
  }
  // With an interstitial the level reloads just after the announcement has gone, under the
  // advert.
  if (AdsController::CanRestartAdBeShow()) {
    if (AdsController* ads = AdsController::instance()) {
      ads->ShowInterstitialAd();
      Invoke([this] { RestartLevel(); }, AdsController::AD_DELAY + 0.15f, "RestartLevel");
      return;
    }
  }
  RestartLevel();
}

}  // namespace game
