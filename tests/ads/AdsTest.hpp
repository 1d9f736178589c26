#pragma once
// The ads tests' world: the game's components and subsystems (headless), a fresh data folder,
// the AdsController made over a MediationAdsController with a scripted service, and a clock
// the test moves with frames of its own length.
#include <memory>
#include <string>

#include "ScriptedMediation.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Paths.hpp"
#include "game/Registration.hpp"
#include "game/ads/AdsController.hpp"
#include "game/ads/MediationAdsController.hpp"
#include "game/progress/UserPreferences.hpp"
#include "tests/platform/PlatformTest.hpp"

namespace marrowby_test {

class AdsTest : public PlatformTest {
 protected:
  void SetUp() override { SetUpIn(MARROWBY_CONTENT_DIR); }

  void SetUpIn(const std::string& contentDir) {
    PlatformTest::SetUp();
    engine::Paths::SetContentDir(contentDir);
    engine::Resources::ClearCache();
    game::AdsController::ResetForNewRun();
    game::UserPreferences::ResetForNewRun();
    ClearAdsEvents();
    world_ = std::make_unique<engine::World>();
    game::RegisterComponents();
    engine::Project::Load();
    game::AddSubsystems(*world_, {.headless = true});
    game::AdsController::MakeImplementation = [this](engine::GameObject& holder,
                                                     std::unique_ptr<game::IAdsController>&) {
      auto sdk = std::make_unique<ScriptedMediation>();
      sdk_ = sdk.get();
      return game::MediationAdsController::AddTo(holder, std::move(sdk));
    };
  }

  void TearDown() override {
    world_.reset();
    game::AdsController::MakeImplementation = nullptr;
    ClearAdsEvents();
    PlatformTest::TearDown();
  }

  static void ClearAdsEvents() {
    game::AdsController::OnRewardedAdWatched.Clear();
    game::AdsController::OnRewardedAdClosed.Clear();
    game::AdsController::OnRewardedAdStarted.Clear();
    game::AdsController::OnInterstitialAdClosed.Clear();
    game::AdsController::OnInterstitialAdOpen.Clear();
  }

  engine::World& world() { return *world_; }
  game::AdsController& Ads() { return *game::AdsController::instance(); }
  // The scripted service behind the controller (made with it).
  ScriptedMediation& Sdk() {
    Ads();
    return *sdk_;
  }
  game::PlayerData& Player() { return game::UserPreferences::instance()->PlayerData; }

  // Consent given: the service starts, with an ad ready for `loaded`.
  void StartAds(std::set<std::string> loaded = {game::MediationAdsController::interstitialPlacement,
                                                game::MediationAdsController::rewardedPlacement}) {
    Ads().InitializeAds();
    Sdk().loaded = std::move(loaded);
  }
  // Delivers what was posted: the next frame's Tick.
  void Deliver(ScriptedMediation::Callback callback, const std::string& placement) {
    Sdk().Post(callback, placement);
    world().Step(1.0f / 60);
  }
  // Frames of `dt` real (and, at time scale 1, game) seconds until `seconds` have passed.
  void Advance(double seconds, float dt = 0.05f) {
    const double end = world().time().realtimeSinceStartup + seconds - 1e-6;
    while (world().time().realtimeSinceStartup < end) world().Step(dt);
  }
  double Now() const { return world_->time().time; }

 private:
  std::unique_ptr<engine::World> world_;
  ScriptedMediation* sdk_ = nullptr;
};

}  // namespace marrowby_test
