#pragma once
// A scripted ad-mediation service for the ads tests: it records every call as a line of text,
// has an ad for exactly the placements a test puts in `loaded`, and delivers the callbacks a
// test posts on the next Tick, each once, the way an SDK posts them to the main loop.
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/ads/AdMediation.hpp"

namespace marrowby_test {

class ScriptedMediation : public game::IAdMediation {
 public:
  using Callback = void (game::IAdMediationListener::*)(const std::string&);

  std::vector<std::string> calls;
  std::set<std::string> loaded;
  game::MediationConfiguration lastConfiguration;
  game::IAdMediationListener* listener = nullptr;
  int ticks = 0;
  float lastTick = -1;

  // Delivered on the next Tick.
  void Post(Callback callback, std::string placement) {
    posted_.emplace_back(
        [callback, placement = std::move(placement)](game::IAdMediationListener& l) { (l.*callback)(placement); });
  }
  long Count(std::string_view call) const { return std::count(calls.begin(), calls.end(), call); }
  long CountStartingWith(std::string_view prefix) const {
    return std::count_if(calls.begin(), calls.end(), [prefix](const std::string& c) { return c.starts_with(prefix); });
  }

  void Initialize(const std::string& receiverName, const game::MediationConfiguration& configuration,
                  game::IAdMediationListener* l) override {
    calls.push_back("Initialize " + receiverName);
    lastConfiguration = configuration;
    listener = l;
  }
  std::string Version() const override { return "scripted 1.0"; }
  void CreatePlacement(const std::string& name, game::PlacementSize size) override {
    const char* sizes[] = {"Fullscreen", "RewardedVideo", "Banner320x53"};
    calls.push_back("CreatePlacement " + name + " " + sizes[static_cast<int>(size)]);
  }
  void StartAutomaticReload(const std::string& name) override { calls.push_back("StartAutomaticReload " + name); }
  void SetPlacementAlignment(const std::string& name, game::PlacementAlignment) override {
    calls.push_back("SetPlacementAlignment " + name + " BottomCenter");
  }
  void Reconfigure(const game::MediationConfiguration& configuration) override {
    lastConfiguration = configuration;
    const bool obtained = configuration.consent.nonIabConsent == game::NonIabConsentState::Obtained;
    calls.push_back(std::string("Reconfigure ") + (obtained ? "Obtained" : "Withheld"));
  }
  bool HasAd(const std::string& name) const override { return loaded.contains(name); }
  void ShowPlacement(const std::string& name) override { calls.push_back("ShowPlacement " + name); }
  void RemovePlacementFromView(const std::string& name) override { calls.push_back("RemovePlacementFromView " + name); }
  void Tick(float realSeconds) override {
    ++ticks;
    lastTick = realSeconds;
    auto due = std::exchange(posted_, {});
    for (auto& deliver : due)
      if (listener) deliver(*listener);
  }

 private:
  std::vector<std::function<void(game::IAdMediationListener&)>> posted_;
};

}  // namespace marrowby_test
