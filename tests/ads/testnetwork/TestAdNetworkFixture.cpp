/*
 * Sets up the world, log capture and network that the ad network tests drive by hand. SetUp clears
 * cached resources and settings before it builds a headless world, so a test changes settings
 * afterwards and then calls Network(), Started() or Loaded(), each built on the one before. Time
 * moves through Frame(), which steps the world before it ticks the network; Run() repeats that.
 * Log lines gather in log_, which Logged() searches.
 */
#include "TestAdNetworkFixture.hpp"

#include <algorithm>

#include "engine/core/Project.hpp"
#include "engine/core/Resources.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/platform/Settings.hpp"
#include "game/Registration.hpp"
#include "game/ads/testnetwork/TestAdNetwork.hpp"

namespace adstest {

int Recorder::Count(std::string_view call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void TestAdNetworkTest::SetUp() {
  engine::Log::SetMinimumLevel(engine::LogLevel::Info);
  engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) { log_.emplace_back(level, line); });
  engine::Paths::SetContentDir(MARROWBY_CONTENT_DIR);
  engine::Resources::ClearCache();
  engine::Settings::Clear();
  game::RegisterComponents();
  game::DefineTestAdNetworkSettings();
  engine::Project::Load();
  world_ = std::make_unique<engine::World>();
  game::AddSubsystems(*world_, {.headless = true});
  world_->StepFrames(1);
}

void TestAdNetworkTest::TearDown() {
  // The network goes while the world still exists, since destroying it with an advert up has to
  // restore that world's time scale. The log sink, which captures this fixture, is replaced after
  // both are gone.
  network.reset();
  world_.reset();
  engine::Settings::Clear();
  engine::Log::SetSink({});
  engine::Paths::SetContentDir("");
  engine::Resources::ClearCache();
}

game::IAdMediation& TestAdNetworkTest::Network() {
  network = game::MakeTestAdNetwork();
  EXPECT_NE(network, nullptr);
  network->CreatePlacement(kInterstitial, game::PlacementSize::Fullscreen);
  network->StartAutomaticReload(kInterstitial);
  network->CreatePlacement(kRewarded, game::PlacementSize::RewardedVideo);
  network->StartAutomaticReload(kRewarded);
  network->CreatePlacement(kBanner, game::PlacementSize::Banner320x53);
  network->SetPlacementAlignment(kBanner, game::PlacementAlignment::BottomCenter);
  network->StartAutomaticReload(kBanner);
  return *network;
}

game::IAdMediation& TestAdNetworkTest::Started() {
  Network();
  game::MediationConfiguration configuration;
  configuration.consent.type = game::ConsentType::Simple;
  configuration.consent.nonIabConsent = game::NonIabConsentState::Obtained;
  network->Initialize("AdsController", configuration, &listener);
  return *network;
}

void TestAdNetworkTest::Loaded() {
  Started();
  Run(3);
  listener.calls.clear();
}

void TestAdNetworkTest::Frame(float dt) {
  world_->Step(dt);
  network->Tick(dt);
}

void TestAdNetworkTest::Run(float seconds, float dt) {
  // The small slack keeps rounding in t from adding a frame. A part frame is rounded up: Run(0.6f)
  // at 0.25 runs three frames, 0.75 s.
  for (float t = 0; t < seconds - 1e-4f; t += dt) Frame(dt);
}

int TestAdNetworkTest::Logged(std::string_view containing, engine::LogLevel atLeast) const {
  int n = 0;
  for (const auto& [level, line] : log_) n += level >= atLeast && line.find(containing) != std::string::npos;
  return n;
}

}  // namespace adstest
