/*
 * Polls the keyboard every frame and raises the game-wide reward event directly, bypassing the
 * service, so no closed signal comes with it.
 */
#include "game/ads/TestRewardedAdEventRaiser.hpp"

#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Log.hpp"
#include "game/ads/AdsController.hpp"

namespace game {

// This keeps the whole object across scene loads, including the components beside this one.
void TestRewardedAdEventRaiser::Start() { world().DontDestroyOnLoad(&gameObject()); }

void TestRewardedAdEventRaiser::Update() {
  if (!engine::Input::GetKeyDown(engine::Key::V)) return;
  engine::Log::Info("Key V: a rewarded advert counts as watched (test)");
  AdsController::OnRewardedAdWatched.Invoke();
}

}  // namespace game
