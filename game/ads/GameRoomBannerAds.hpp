#pragma once
// The bottom banner during a level run: shown a second (of game time) after the game room
// opens, taken away when the rate-app or world-begin panel or a lost run needs the bottom of
// the screen, shown again when a run is won, and dismissed when the player leaves the game
// room for another scene (a restart reloads the same scene and keeps it).
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

namespace game {

class GameRoomBannerAds : public engine::Component {
 public:
  // Set when the player is leaving the game room: the banner goes when this component does.
  bool hideOnDisable = false;

  // Seconds of game time from entering the game room to the banner.
  static constexpr float kBannerDelay = 1.0f;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  void HideBannerPlacement();
  void HideBannerOnLevelLost(int robbers);
  void HideBannerOnLevelFinished(int robbers, int score, bool crownCollected);
  void OnSceneChange(const std::string& scene);

 private:
  engine::Routine ShowBannerLater();
};

}  // namespace game
