/*
 * Sits between the game's advertising interface and a mediation SDK that is reached through an
 * AdMediationBinding. Requests go down through StartedSdk, which gives null until Initialize has
 * succeeded, so calls made too early fall away quietly. Callbacks come back up because the
 * controller registers itself as the SDK's listener; three of them matter to the game and the rest
 * are only logged. Awake must have settled the binding before the service can be started.
 */
#include "game/ads/MediationAdsController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Log.hpp"
#include "game/ads/AdMediationBinding.hpp"

namespace game {

namespace {

// The desktop never holds the device's location permission; a phone build asks the platform.
bool LocationPermissionGranted() { return false; }

// Builds a complete configuration for either answer, so starting and reconfiguring describe
// consent in the same way; consent is marked as required even when it was obtained.
MediationConfiguration SimpleConsent(bool obtained) {
  MediationConfiguration configuration;
  configuration.consentRequired = true;
  configuration.consent.type = ConsentType::Simple;
  configuration.consent.nonIabConsent = obtained ? NonIabConsentState::Obtained : NonIabConsentState::Withheld;
  return configuration;
}

}  // namespace

// The binding is read straight after AddComponent, so this relies on Awake having run by then.
// Without a binding, the mediation passed in is released when the call ends.
MediationAdsController* MediationAdsController::AddTo(engine::GameObject& holder,
                                                      std::unique_ptr<IAdMediation> mediation) {
  auto* controller = holder.AddComponent<MediationAdsController>();
  if (AdMediationBinding* binding = controller->binding(); binding && mediation)
    if (!binding->SetMediation(std::move(mediation)))
      engine::Log::Info("The ad-mediation binding found in the scene keeps its own service");
  return controller;
}

// Searching the world first lets a binding that is already there be reused; one is added to this
// object only when none is found.
void MediationAdsController::Awake() {
  binding_ = world().FindObjectOfType<AdMediationBinding>();
  if (!binding_) binding_ = gameObject().AddComponent<AdMediationBinding>();
}

void MediationAdsController::OnDestroy() {
  // The service calls back into this controller: it must not outlive it.
  if (initialized_)
    if (AdMediationBinding* binding = binding_.get()) binding->Shutdown();
}

// The binding is looked up anew on each call, so callers must allow for null even after a
// successful start.
IAdMediation* MediationAdsController::Sdk() const {
  AdMediationBinding* binding = binding_.get();
  return binding ? binding->mediation() : nullptr;
}

IAdMediation* MediationAdsController::StartedSdk() const { return initialized_ ? Sdk() : nullptr; }

bool MediationAdsController::InterstitialAdLoaded() const {
  IAdMediation* sdk = StartedSdk();
  return sdk && sdk->HasAd(interstitialPlacement);
}

bool MediationAdsController::RewardedAdLoaded() const {
  IAdMediation* sdk = StartedSdk();
  return sdk && sdk->HasAd(rewardedPlacement);
}

// A first call starts the SDK, a repeated call does nothing while consent stands, and a call after
// consent was withheld only reconfigures.
void MediationAdsController::Initialize() {
  if (initialized_) {
    if (!consentObtained_) Reconfigure(true);
    return;
  }
  IAdMediation* sdk = Sdk();
  if (!sdk) {
    engine::Log::Warning("MediationAdsController: there is no ad-mediation service to start; no adverts are shown");
    // initialized_ is still false here, so a later call can try again once the binding has a
    // service.
    return;
  }
  MediationConfiguration configuration = SimpleConsent(true);
  configuration.useGeolocation = LocationPermissionGranted();
  configuration.debugShake = false;
  sdk->Initialize(gameObject().name(), configuration, this);
  if (!placementsCreated_) CreatePlacements(*sdk);
  version_ = sdk->Version();
  engine::Log::Info("Ad mediation SDK version : " + version_);
  // Set last: until this point StartedSdk gives null, so no advert counts as ready while the
  // placements are still being made.
  initialized_ = true;
  consentObtained_ = true;
}

// Each placement is created before it is aligned or reloaded, since those calls find it by name;
// the test network, for one, only warns when asked to reload an unknown name.
void MediationAdsController::CreatePlacements(IAdMediation& sdk) {
  sdk.CreatePlacement(interstitialPlacement, PlacementSize::Fullscreen);
  sdk.StartAutomaticReload(interstitialPlacement);
  sdk.CreatePlacement(rewardedPlacement, PlacementSize::RewardedVideo);
  sdk.StartAutomaticReload(rewardedPlacement);
  sdk.CreatePlacement(bannerPlacement, PlacementSize::Banner320x53);
  sdk.SetPlacementAlignment(bannerPlacement, PlacementAlignment::BottomCenter);
  sdk.StartAutomaticReload(bannerPlacement);
  placementsCreated_ = true;
}

void MediationAdsController::Reconfigure(bool status) {
  // Consent changes only mean something to a service that was started.
  IAdMediation* sdk = StartedSdk();
  if (!sdk) return;
  sdk->Reconfigure(SimpleConsent(status));
  consentObtained_ = status;
}

// A true InterstitialAdLoaded means StartedSdk was not null, which is why the next call is used
// without a check of its own. ShowRewardedAd relies on the same rule.
void MediationAdsController::ShowInterstitialAd() {
  if (!InterstitialAdLoaded()) return;
  StartedSdk()->ShowPlacement(interstitialPlacement);
}

void MediationAdsController::ShowRewardedAd() {
  if (!RewardedAdLoaded()) return;
  StartedSdk()->ShowPlacement(rewardedPlacement);
}

// Unlike the full-screen adverts, the banner is requested without asking whether it has loaded:
// the test network remembers the wish and shows the banner when its advert arrives.
void MediationAdsController::ShowBannerAd() {
  if (IAdMediation* sdk = StartedSdk()) sdk->ShowPlacement(bannerPlacement);
}

void MediationAdsController::DissmisBannerAd() {
  if (IAdMediation* sdk = StartedSdk()) sdk->RemovePlacementFromView(bannerPlacement);
}

void MediationAdsController::OnHaveAd(const std::string& placementName) {
  engine::Log::Info("onHaveAd event: " + placementName);
}

void MediationAdsController::OnHaveAdOnMultiSizeBanner(const std::string& placementName) {
  engine::Log::Info("onHaveAdOnMultiSizeBanner event: " + placementName);
}

void MediationAdsController::OnNoAd(const std::string& placementName) {
  engine::Log::Info("onNoAd event: " + placementName);
}

void MediationAdsController::OnPauseForAd(const std::string& placementName) {
  engine::Log::Info("onPauseForAd event: " + placementName);
}

// The name decides which signal is raised; any other placement, the banner included, raises none.
void MediationAdsController::OnResumeAfterAd(const std::string& placementName) {
  if (placementName == rewardedPlacement)
    rewardedClosed_.Rise();
  else if (placementName == interstitialPlacement)
    interstitialClosed_.Rise();
}

// Nothing was shown, so neither closed signal is raised.
void MediationAdsController::OnShowingEmpty(const std::string& placementName) {
  engine::Log::Info("onShowingEmpty event: " + placementName);
}

// Kept apart from closing: the test network reports the reward once the video has run long enough,
// while it is still on the screen, and the closed signal follows later.
void MediationAdsController::OnUserEarnedIncentive(const std::string& placementName) {
  engine::Log::Info("OnUserEarnedIncentive: " + placementName);
  if (placementName == rewardedPlacement) watched_.Rise();
}

void MediationAdsController::OnObtainedAdRules(const std::string& fromTheServer) {
  engine::Log::Info("onObtainedAdRules event: " + fromTheServer);
}

}  // namespace game
