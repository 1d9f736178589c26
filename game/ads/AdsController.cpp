/*
 * Stands between the game and whichever advert implementation is in use. Awake picks the
 * implementation and registers for its events, which are then passed on through this object's own
 * events, so listeners need not know the implementation. The static checks decide from the
 * player's counters whether an interstitial is due, and the Show calls forward the request. An
 * interstitial is announced by a panel first when the template for it exists. OnDestroy undoes the
 * registrations.
 */
#include "game/ads/AdsController.hpp"

#include "game/ads/AdsNetwork.hpp"

#include "engine/core/Template.hpp"
#include "engine/platform/Log.hpp"
#include "game/audio/SoundsAudibility.hpp"
#include "game/level/GameData.hpp"
#include "game/progress/UserPreferences.hpp"
#include "game/ui/CanvasPanelAnimation.hpp"

namespace game {

void AdsController::Awake() {
  world().DontDestroyOnLoad(&gameObject());
  // A factory set in MakeImplementation takes precedence over the default one.
  adsController = MakeImplementation ? MakeImplementation(gameObject(), ownedController_)
                                     : MakeAdsImplementation(gameObject(), ownedController_);
  // With no implementation a null one steps in, so adsController is set from here on and the
  // forwarding methods below use it without a test.
  if (!adsController) {
    ownedController_ = std::make_unique<NullAdsController>();
    adsController = ownedController_.get();
  }
  adsController->OnRewardedAdClosed().Register(Observable::Bind(this, &AdsController::RewardedAdClosed));
  adsController->OnRewardedAdStarted().Register(Observable::Bind(this, &AdsController::RewardedAdStarted));
  adsController->OnRewarededAdWatched().Register(Observable::Bind(this, &AdsController::RewardedAdWatched));
  adsController->OnInterstitialAdClosed().Register(Observable::Bind(this, &AdsController::InterstitialAdClosed));
  engine::Log::Info("Quorlin: Created Ads Controller Of Type: " + adsController->TypeName());
  // Added first, so the sound is back before anyone else hears of the close.
  OnRewardedAdClosed.Add(this, &AdsController::ResumeAudio);
  OnInterstitialAdClosed.Add(this, &AdsController::ResumeAudio);
}

// Mirrors Awake: a registration added there needs its counterpart here, or the implementation
// could call into a destroyed object. The bindings are built anew from the same object and method,
// which is how they are matched. The base class is called last.
void AdsController::OnDestroy() {
  OnRewardedAdClosed.Remove(this);
  OnInterstitialAdClosed.Remove(this);
  if (adsController) {
    adsController->OnRewardedAdClosed().Unregister(Observable::Bind(this, &AdsController::RewardedAdClosed));
    adsController->OnRewardedAdStarted().Unregister(Observable::Bind(this, &AdsController::RewardedAdStarted));
    adsController->OnRewarededAdWatched().Unregister(Observable::Bind(this, &AdsController::RewardedAdWatched));
    adsController->OnInterstitialAdClosed().Unregister(Observable::Bind(this, &AdsController::InterstitialAdClosed));
  }
  Singleton<AdsController>::OnDestroy();
}

// Both queries answer false before Awake has chosen an implementation.
bool AdsController::RewardedAdLoaded() const { return adsController && adsController->RewardedAdLoaded(); }
bool AdsController::InterstitialAdLoaded() const { return adsController && adsController->InterstitialAdLoaded(); }

namespace {
// Null when no preferences object exists; the checks below then answer that no advert is due.
const PlayerData* Player() {
  UserPreferences* prefs = UserPreferences::instance();
  return prefs ? &prefs->PlayerData : nullptr;
}
}  // namespace

bool AdsController::CanAdBeShow() {
  AdsController* ads = instance();
  const PlayerData* player = Player();
  if (!ads || !player || !ads->InterstitialAdLoaded()) return false;
  const int n = player->completedGamesNumber;
  if (n < GameData::ShowAdsAfter) return false;
  // Counts from the first permitted game: with ShowAdsAfter 3 and ShowAdsFrequency 2, adverts are
  // due at 3, 5 and 7 completed games, not at 4 or 6. The frequency must not be 0.
  return (n - GameData::ShowAdsAfter) % GameData::ShowAdsFrequency == 0;
}

// Uses completed games only as a threshold; the rhythm comes from the restart count.
bool AdsController::CanRestartAdBeShow() {
  AdsController* ads = instance();
  const PlayerData* player = Player();
  if (!ads || !player || !ads->InterstitialAdLoaded()) return false;
  if (player->completedGamesNumber < GameData::ShowAdsAfter) return false;
  // A count of 0 also passes. With a frequency of 4, the counts 0, 4 and 8 are due.
  return player->restartsGamesCount % GameData::RestartAdsFrequency == 0;
}

void AdsController::InitializeAds() {
  engine::Log::Info("Quorlin: Initializing Ads Controller Of Type: " + adsController->TypeName());
  adsController->Initialize();
}

void AdsController::Reconfigure(bool state) { adsController->Reconfigure(state); }

// Without a panel template the advert is requested at once; otherwise the panel is shown and the
// request follows after AD_DELAY.
void AdsController::ShowInterstitialAd() {
  engine::Log::Warning("Showing Interstitial Ad");
  // One announcement at a time: a second call while one runs (a run ending just after the
  // restart control asked for an interstitial) would open a second advert behind the first.
  if (IsInvoking("ShowInterstitialPlacement")) {
    engine::Log::Info("An interstitial is already announced; this call adds nothing");
    return;
  }
  const engine::Template* panel = engine::Resources::Get(PreInterstitialAdTemplate);
  if (!panel) {
    ShowInterstitialPlacement();
    return;
  }
  // The name given here is the one IsInvoking looks for above, so the two must stay the same.
  // Scheduling comes before the panel is created, so the advert still follows if that fails.
  Invoke([this] { ShowInterstitialPlacement(); }, AD_DELAY, "ShowInterstitialPlacement");
  engine::GameObject* copy = world().Instantiate(*panel);
  if (!copy) return;
  // The panel stays 0.15 longer than the delay, so it is still up when the advert is requested:
  // with AD_DELAY 2 it goes at 2.15.
  world().Destroy(copy, AD_DELAY + 0.15f);
  if (auto* animation = copy->GetComponent<CanvasPanelAnimation>()) animation->FadeIn();
}

// Listeners hear of the opening before the implementation is asked, so they can prepare first.
void AdsController::ShowInterstitialPlacement() {
  OnInterstitialAdOpen.Invoke();
  adsController->ShowInterstitialAd();
}

void AdsController::ShowRewardedAd() { adsController->ShowRewardedAd(); }
void AdsController::ShowBannerAd() { adsController->ShowBannerAd(); }
void AdsController::DissmisBannerAd() { adsController->DissmisBannerAd(); }

// These four are the targets registered in Awake; each repeats the implementation's event to this
// object's listeners.
void AdsController::RewardedAdWatched() { OnRewardedAdWatched.Invoke(); }
void AdsController::RewardedAdClosed() { OnRewardedAdClosed.Invoke(); }
void AdsController::RewardedAdStarted() { OnRewardedAdStarted.Invoke(); }
void AdsController::InterstitialAdClosed() { OnInterstitialAdClosed.Invoke(); }

// Runs on the close of rewarded and interstitial adverts alike, whether or not a reward was
// earned.
void AdsController::ResumeAudio() { SetSoundsAudibility(true); }

}  // namespace game
