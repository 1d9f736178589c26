#include "game/ads/testnetwork/TestAdNetwork.hpp"

#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Log.hpp"
#include "game/ads/testnetwork/TestAdSettings.hpp"
#include "game/ads/testnetwork/TestBannerView.hpp"
#include "game/ads/testnetwork/TestInterstitialView.hpp"
#include "game/ads/testnetwork/TestRewardedVideoView.hpp"
#include "game/audio/SoundsAudibility.hpp"

namespace game {

namespace {

constexpr const char* kInterstitialTemplate = "Ads/TestInterstitial";
constexpr const char* kRewardedVideoTemplate = "Ads/TestRewardedVideo";
constexpr const char* kBannerTemplate = "Ads/TestBanner";
constexpr const char* kLogPrefix = "Test ad network: ";

// A desktop stand-in for a mediation SDK. Everything it has to say goes into a queue that
// Tick empties, so the game hears of it on the main thread and never from inside a call.
//
// A placement loads once the network has started and the placement reloads automatically;
// a load takes loadSeconds and brings an advert with the chance fillRate, rolled on the
// network's own generator: the game's one random source also feeds the level's play, and a
// fill roll taken from it would change how a level plays. A load that brings nothing says
// OnNoAd and tries again after retrySeconds.
//
// A full-screen advert covers the game as a phone's SDK does: the game is paused (time scale
// 0) and silent while it shows; its time scale is given back at the close, and the sound is
// turned on again by whoever hears OnResumeAfterAd. Showing a placement that has no advert,
// or one while another full-screen advert is up, answers OnShowingEmpty and nothing more: as
// nothing was shown, no close follows. With the made-up show error an advert is loaded but
// fails the same way when shown, and is then loaded again.
//
// Consent withheld: a real SDK goes on serving non-personalised adverts, and so does this one
// (it has nothing personal to leave out); the change is logged.
class TestAdNetwork final : public IAdMediation {
 public:
  explicit TestAdNetwork(TestAdSettings settings) : settings_(settings), rolls_(settings.seed) {}
  ~TestAdNetwork() override;

  void Initialize(const std::string& receiverName, const MediationConfiguration& configuration,
                  IAdMediationListener* listener) override;
  std::string Version() const override { return "1.0 (desktop test network, test adverts only)"; }
  void CreatePlacement(const std::string& placementName, PlacementSize size) override;
  void StartAutomaticReload(const std::string& placementName) override;
  void SetPlacementAlignment(const std::string& placementName, PlacementAlignment alignment) override;
  void Reconfigure(const MediationConfiguration& configuration) override;
  bool HasAd(const std::string& placementName) const override;
  void ShowPlacement(const std::string& placementName) override;
  void RemovePlacementFromView(const std::string& placementName) override;
  void Tick(float realSeconds) override;

 private:
  using Callback = void (IAdMediationListener::*)(const std::string&);
  struct Pending {
    Callback callback;
    std::string argument;
  };
  enum class State { Idle, Loading, Loaded };
  struct Placement {
    std::string name;
    PlacementSize size = PlacementSize::Fullscreen;
    PlacementAlignment alignment = PlacementAlignment::BottomCenter;
    bool autoReload = false;
    State state = State::Idle;
    float loadLeft = 0;
    bool bannerWanted = false;  // asked to show before its advert came: shown when it does
  };
  // The full-screen advert on the screen, with its real-time clock.
  struct Showing {
    std::string placement;
    bool rewarded = false;
    engine::Ref<TestAdvertView> view;
    float seconds = 0;
    bool rewardGiven = false;
    float timeScaleBefore = 1;
  };

  Placement* Find(const std::string& name);
  const Placement* Find(const std::string& name) const;
  void Queue(Callback callback, const std::string& argument) { queue_.push_back({callback, argument}); }
  void BeginLoad(Placement& p, float seconds);
  // Loads the placement's next advert when it reloads automatically.
  void Reload(Placement& p);
  void FinishLoad(Placement& p);
  void ShowFullscreen(Placement& p);
  // The made-up show error: nothing shown, OnShowingEmpty, and a full-screen advert is used up.
  void ShowFailed(Placement& p);
  void ShowBanner();
  void RemoveBanner();
  void UpdateShowing(float seconds);
  void CloseShowing();
  void NoteConsent(const MediationConfiguration& configuration);

  TestAdSettings settings_;
  std::mt19937_64 rolls_;
  IAdMediationListener* listener_ = nullptr;
  bool initialized_ = false;
  bool started_ = false;
  float startLeft_ = 0;
  bool consentWithheld_ = false;
  std::vector<Placement> placements_;  // in creation order, which is the order loads are told
  std::vector<Pending> queue_;
  std::optional<Showing> showing_;  // the full-screen advert up (one at a time)
  engine::Ref<engine::GameObject> banner_;
};

TestAdNetwork::~TestAdNetwork() {
  // Taken off the screen with the network; the game's time is given back.
  if (showing_) {
    if (TestAdvertView* view = showing_->view.get()) {
      view->onClose = nullptr;
      view->world().time().timeScale = showing_->timeScaleBefore;
      view->world().Destroy(&view->gameObject());
    }
  }
  RemoveBanner();
}

void TestAdNetwork::Initialize(const std::string& receiverName, const MediationConfiguration& configuration,
                               IAdMediationListener* listener) {
  listener_ = listener;
  NoteConsent(configuration);
  if (initialized_) return;
  initialized_ = true;
  startLeft_ = settings_.startSeconds;
  engine::Log::Info(std::string(kLogPrefix) + "starting for " + receiverName + "; its adverts are test adverts.");
}

void TestAdNetwork::CreatePlacement(const std::string& placementName, PlacementSize size) {
  if (Find(placementName)) return;
  Placement p;
  p.name = placementName;
  p.size = size;
  placements_.push_back(std::move(p));
}

void TestAdNetwork::StartAutomaticReload(const std::string& placementName) {
  Placement* p = Find(placementName);
  if (!p) {
    engine::Log::Warning(std::string(kLogPrefix) + "there is no placement \"" + placementName + "\" to reload.");
    return;
  }
  p->autoReload = true;
  if (started_) Reload(*p);
}

void TestAdNetwork::SetPlacementAlignment(const std::string& placementName, PlacementAlignment alignment) {
  if (Placement* p = Find(placementName)) p->alignment = alignment;
}

void TestAdNetwork::Reconfigure(const MediationConfiguration& configuration) { NoteConsent(configuration); }

void TestAdNetwork::NoteConsent(const MediationConfiguration& configuration) {
  const bool withheld = configuration.consent.nonIabConsent == NonIabConsentState::Withheld;
  if (withheld == consentWithheld_) return;
  consentWithheld_ = withheld;
  engine::Log::Info(std::string(kLogPrefix) +
                    (withheld ? "consent withheld; it goes on showing test adverts, none of them personalised."
                              : "consent obtained."));
}

bool TestAdNetwork::HasAd(const std::string& placementName) const {
  const Placement* p = Find(placementName);
  return p && p->state == State::Loaded;
}

void TestAdNetwork::ShowPlacement(const std::string& placementName) {
  Placement* p = Find(placementName);
  if (!p) {
    engine::Log::Warning(std::string(kLogPrefix) + "there is no placement \"" + placementName + "\" to show.");
    Queue(&IAdMediationListener::OnShowingEmpty, placementName);
    return;
  }
  if (p->size == PlacementSize::Banner320x53) {
    if (settings_.failure == TestAdFailure::ShowError) {
      ShowFailed(*p);
      return;
    }
    p->bannerWanted = true;
    if (p->state == State::Loaded) ShowBanner();
    return;
  }
  if (p->state != State::Loaded || showing_) {
    Queue(&IAdMediationListener::OnShowingEmpty, placementName);
    return;
  }
  ShowFullscreen(*p);
}

void TestAdNetwork::RemovePlacementFromView(const std::string& placementName) {
  Placement* p = Find(placementName);
  if (!p || p->size != PlacementSize::Banner320x53) return;
  p->bannerWanted = false;
  RemoveBanner();
}

void TestAdNetwork::Tick(float realSeconds) {
  const float dt = std::isfinite(realSeconds) && realSeconds > 0 ? realSeconds : 0.0f;
  // Loads run on before any begins, so a load begun now takes its whole time from now.
  for (Placement& p : placements_) {
    if (p.state != State::Loading) continue;
    p.loadLeft -= dt;
    if (p.loadLeft <= 0) FinishLoad(p);
  }
  if (initialized_ && !started_) {
    startLeft_ -= dt;
    if (startLeft_ <= 0) {
      started_ = true;
      // Its rules are its own: there is no server behind a test network.
      Queue(&IAdMediationListener::OnObtainedAdRules, "false");
      for (Placement& p : placements_) Reload(p);
    }
  }
  UpdateShowing(dt);
  // What the calls below queue waits for the next frame.
  std::vector<Pending> due;
  due.swap(queue_);
  for (const Pending& p : due)
    if (listener_) (listener_->*p.callback)(p.argument);
}

TestAdNetwork::Placement* TestAdNetwork::Find(const std::string& name) {
  for (Placement& p : placements_)
    if (p.name == name) return &p;
  return nullptr;
}

const TestAdNetwork::Placement* TestAdNetwork::Find(const std::string& name) const {
  for (const Placement& p : placements_)
    if (p.name == name) return &p;
  return nullptr;
}

void TestAdNetwork::BeginLoad(Placement& p, float seconds) {
  p.state = State::Loading;
  p.loadLeft = seconds;
}

void TestAdNetwork::FinishLoad(Placement& p) {
  bool filled = false;
  switch (settings_.failure) {
    case TestAdFailure::LoadError:
      engine::Log::Warning(std::string(kLogPrefix) + "the test advert for \"" + p.name +
                           "\" failed to load (a load error made up on purpose by ads.test.failure).");
      break;
    case TestAdFailure::NoFill:
      break;
    case TestAdFailure::None:
    case TestAdFailure::ShowError: {
      std::uniform_real_distribution<float> roll(0.0f, 1.0f);
      filled = roll(rolls_) < settings_.fillRate;
      break;
    }
  }
  if (!filled) {
    BeginLoad(p, settings_.retrySeconds);
    Queue(&IAdMediationListener::OnNoAd, p.name);
    return;
  }
  p.state = State::Loaded;
  Queue(&IAdMediationListener::OnHaveAd, p.name);
  if (p.size == PlacementSize::Banner320x53 && p.bannerWanted) ShowBanner();
}

void TestAdNetwork::ShowFullscreen(Placement& p) {
  const bool rewarded = p.size == PlacementSize::RewardedVideo;
  // The advert is used up by the attempt, whatever comes of it; the next one loads once this
  // one is off the screen.
  p.state = State::Idle;
  if (settings_.failure == TestAdFailure::ShowError) {
    ShowFailed(p);
    return;
  }
  engine::World* world = engine::World::TryCurrent();
  const engine::Template* source =
      world ? engine::Resources::LoadTemplate(rewarded ? kRewardedVideoTemplate : kInterstitialTemplate) : nullptr;
  engine::GameObject* copy = source ? world->Instantiate(*source) : nullptr;
  TestAdvertView* view = nullptr;
  if (copy) {
    if (rewarded)
      view = copy->GetComponent<TestRewardedVideoView>();
    else
      view = copy->GetComponent<TestInterstitialView>();
  }
  if (!view) {
    engine::Log::Error(std::string(kLogPrefix) + "the test advert for \"" + p.name +
                       "\" cannot be drawn (its template is missing or has no advert view); nothing is shown.");
    if (copy) world->Destroy(copy);
    Queue(&IAdMediationListener::OnShowingEmpty, p.name);
    Reload(p);
    return;
  }
  world->DontDestroyOnLoad(copy);
  Showing s;
  s.placement = p.name;
  s.rewarded = rewarded;
  s.view = view;
  s.timeScaleBefore = world->time().timeScale;
  showing_ = std::move(s);
  view->onClose = [this] { CloseShowing(); };
  // The game behind stops and falls silent, as an app does when an SDK covers it.
  world->time().timeScale = 0;
  SetSoundsAudibility(false);
  Queue(&IAdMediationListener::OnPauseForAd, p.name);
  UpdateShowing(0);
}

void TestAdNetwork::ShowFailed(Placement& p) {
  engine::Log::Warning(std::string(kLogPrefix) + "the test advert for \"" + p.name +
                       "\" failed to show (a show error made up on purpose by ads.test.failure).");
  Queue(&IAdMediationListener::OnShowingEmpty, p.name);
  if (p.size != PlacementSize::Banner320x53) {
    p.state = State::Idle;
    Reload(p);
  }
}

void TestAdNetwork::UpdateShowing(float seconds) {
  if (!showing_) return;
  Showing& s = *showing_;
  TestAdvertView* view = s.view.get();
  if (!view) {
    // Taken off the screen by something else: it counts as closed.
    CloseShowing();
    return;
  }
  s.seconds += seconds;
  if (!s.rewarded) {
    view->ShowCloseButton(s.seconds >= settings_.closeDelaySeconds);
    return;
  }
  auto* video = static_cast<TestRewardedVideoView*>(view);
  video->ShowProgress(s.seconds, settings_.rewardedSeconds);
  if (!s.rewardGiven && s.seconds >= settings_.rewardedSeconds) {
    s.rewardGiven = true;
    Queue(&IAdMediationListener::OnUserEarnedIncentive, s.placement);
    video->ShowRewardEarned();
  }
  video->ShowSkipButton(!s.rewardGiven && s.seconds >= settings_.rewardedCloseDelaySeconds);
  video->ShowCloseButton(s.rewardGiven);
}

void TestAdNetwork::CloseShowing() {
  if (!showing_) return;
  Showing s = std::move(*showing_);
  showing_.reset();
  if (TestAdvertView* view = s.view.get()) {
    view->onClose = nullptr;
    view->world().time().timeScale = s.timeScaleBefore;
    view->world().Destroy(&view->gameObject());
  } else if (engine::World* world = engine::World::TryCurrent()) {
    world->time().timeScale = s.timeScaleBefore;
  }
  Queue(&IAdMediationListener::OnResumeAfterAd, s.placement);
  if (Placement* p = Find(s.placement)) Reload(*p);
}

void TestAdNetwork::Reload(Placement& p) {
  if (p.autoReload && p.state == State::Idle) BeginLoad(p, settings_.loadSeconds);
}

void TestAdNetwork::ShowBanner() {
  if (banner_) return;
  engine::World* world = engine::World::TryCurrent();
  const engine::Template* source = world ? engine::Resources::LoadTemplate(kBannerTemplate) : nullptr;
  engine::GameObject* copy = source ? world->Instantiate(*source) : nullptr;
  if (!copy || !copy->GetComponent<TestBannerView>()) {
    engine::Log::Error(std::string(kLogPrefix) +
                       "the test banner cannot be drawn (its template is missing or has no banner view).");
    if (copy) world->Destroy(copy);
    return;
  }
  world->DontDestroyOnLoad(copy);
  banner_ = copy;
}

void TestAdNetwork::RemoveBanner() {
  if (engine::GameObject* banner = banner_.get()) banner->world().Destroy(banner);
  banner_ = nullptr;
}

}  // namespace

std::unique_ptr<IAdMediation> MakeTestAdNetwork() { return std::make_unique<TestAdNetwork>(ReadTestAdSettings()); }

}  // namespace game
