#pragma once
// The ad-mediation service as the game sees it: a narrow interface in the shape of a
// mobile mediation SDK, so that the desktop's test network and a real SDK on a phone sit
// behind the same calls. MediationAdsController is its only caller.
//
// The service keeps named placements loaded and shows them on request. What happens is
// reported to the listener given at Initialize, always on the main thread and never from
// inside a call into the service (a show request is answered later, from Tick), the way an
// SDK posts its callbacks to the game's main loop.
#include <string>
#include <vector>

namespace game {

enum class PlacementSize { Fullscreen, RewardedVideo, Banner320x53 };
enum class PlacementAlignment { BottomCenter };

enum class ConsentType { None, Simple, Managed };
enum class NonIabConsentState { Unknown, Obtained, Withheld };

struct ConsentRecord {
  ConsentType type = ConsentType::None;
  std::vector<std::string> languages;  // for the service's own consent dialogue (never used)
  bool optOutOnDetails = false;
  NonIabConsentState nonIabConsent = NonIabConsentState::Unknown;
};

struct MediationConfiguration {
  bool consentRequired = true;
  std::string alternativeBundleId;
  std::string initialRules;
  bool cacheRules = true;
  bool reportUsingAlternativeBundleId = true;
  int testModeAccountId = 0;
  bool debugShake = true;
  bool useGeolocation = false;
  ConsentRecord consent;
};

// The service's callbacks; each carries the placement's name (the last one a text that
// says whether the rules came from the server).
class IAdMediationListener {
 public:
  virtual ~IAdMediationListener() = default;
  virtual void OnHaveAd(const std::string& placementName) = 0;
  virtual void OnHaveAdOnMultiSizeBanner(const std::string& placementName) = 0;
  virtual void OnNoAd(const std::string& placementName) = 0;
  virtual void OnPauseForAd(const std::string& placementName) = 0;
  virtual void OnResumeAfterAd(const std::string& placementName) = 0;
  virtual void OnShowingEmpty(const std::string& placementName) = 0;
  virtual void OnUserEarnedIncentive(const std::string& placementName) = 0;
  virtual void OnObtainedAdRules(const std::string& fromTheServer) = 0;
};

class IAdMediation {
 public:
  virtual ~IAdMediation() = default;

  // Starts the service; afterwards its callbacks go to `listener` (the object named
  // `receiverName`), which must outlive the service or be withdrawn with Initialize again.
  virtual void Initialize(const std::string& receiverName, const MediationConfiguration& configuration,
                          IAdMediationListener* listener) = 0;
  virtual std::string Version() const = 0;
  virtual void CreatePlacement(const std::string& placementName, PlacementSize size) = 0;
  // From now on the service fetches an ad for the placement by itself, again after each show.
  virtual void StartAutomaticReload(const std::string& placementName) = 0;
  virtual void SetPlacementAlignment(const std::string& placementName, PlacementAlignment alignment) = 0;
  // The new consent applies from now on.
  virtual void Reconfigure(const MediationConfiguration& configuration) = 0;
  // Whether showing the placement now would display an ad.
  virtual bool HasAd(const std::string& placementName) const = 0;
  // Displays the placement's ad. Fullscreen and rewarded placements call OnResumeAfterAd
  // when they close; a rewarded placement calls OnUserEarnedIncentive first when its reward
  // is due.
  virtual void ShowPlacement(const std::string& placementName) = 0;
  virtual void RemovePlacementFromView(const std::string& placementName) = 0;

  // One frame of the game's main loop, `realSeconds` after the last: timers run and the
  // callbacks due are delivered.
  virtual void Tick(float realSeconds) = 0;
};

}  // namespace game
