/*
 * Translates game events into show and dismiss requests to AdsController. OnEnable subscribes,
 * Start schedules the first showing, and OnDisable settles the banner's fate from hideOnDisable
 * before it unsubscribes. OnSceneChange sets that flag, so the scene signal has to arrive before
 * the component is disabled if leaving the room is to dismiss the banner.
 */
#include "game/ads/GameRoomBannerAds.hpp"

#include "engine/core/World.hpp"
#include "game/ads/AdsController.hpp"
#include "game/level/GameEvents.hpp"
#include "game/ui/ScenesManager.hpp"

namespace game {

namespace {
// Without a controller the request is simply dropped.
void ShowBanner() {
  if (AdsController* ads = AdsController::instance()) ads->ShowBannerAd();
}
void DismissBanner() {
  if (AdsController* ads = AdsController::instance()) ads->DissmisBannerAd();
}
}  // namespace

void GameRoomBannerAds::OnEnable() {
  GameEvents::RateAppPanelCreated.Add(this, [this] { HideBannerPlacement(); });
  GameEvents::OnWorldBegin.Add(this, [this] { HideBannerPlacement(); });
  GameEvents::LevelCompleted.Add(
      this, [this](int robbers, int score, bool crown) { HideBannerOnLevelFinished(robbers, score, crown); });
  GameEvents::LevelLost.Add(this, [this](int robbers) { HideBannerOnLevelLost(robbers); });
  ScenesManager::OnSceneChange.Add(this, [this](const std::string& scene) { OnSceneChange(scene); });
}

void GameRoomBannerAds::Start() { StartCoroutine(ShowBannerLater()); }

engine::Routine GameRoomBannerAds::ShowBannerLater() {
  co_await engine::WaitForSeconds(kBannerDelay);
  ShowBanner();
}

void GameRoomBannerAds::HideBannerPlacement() { DismissBanner(); }
void GameRoomBannerAds::HideBannerOnLevelLost(int) { DismissBanner(); }
// A won run shows the banner again.
void GameRoomBannerAds::HideBannerOnLevelFinished(int, int, bool) { ShowBanner(); }

// A reload passes the active scene's own name, so the flag keeps its value; any other name sets
// it, and nothing in this class clears it again.
void GameRoomBannerAds::OnSceneChange(const std::string& scene) {
  if (scene != world().activeScene().name()) hideOnDisable = true;
}

void GameRoomBannerAds::OnDisable() {
  if (hideOnDisable) DismissBanner();
  GameEvents::RateAppPanelCreated.Remove(this);
  GameEvents::OnWorldBegin.Remove(this);
  GameEvents::LevelCompleted.Remove(this);
  GameEvents::LevelLost.Remove(this);
  ScenesManager::OnSceneChange.Remove(this);
}

}  // namespace game
