/*
 * Gives the three test advert views their names in the registry and lists, by name, the fields of
 * each that can be set from outside.
 */
#include "game/ads/testnetwork/TestAdNetworkRegistration.hpp"

#include "engine/core/FieldTraits.hpp"
#include "game/ads/testnetwork/TestAdvertView.hpp"
#include "game/ads/testnetwork/TestBannerView.hpp"
#include "game/ads/testnetwork/TestInterstitialView.hpp"
#include "game/ads/testnetwork/TestRewardedVideoView.hpp"

namespace game {

void RegisterTestAdNetworkComponents() {
  using engine::Registry::Register;
  // closeButton belongs to the TestAdvertView base, so the member pointer names the base; Awake
  // there hooks the button up for both full-screen views.
  Register<TestInterstitialView>("TestInterstitialView").Field("closeButton", &TestAdvertView::closeButton);
  Register<TestRewardedVideoView>("TestRewardedVideoView")
      .Field("closeButton", &TestAdvertView::closeButton)
      .Field("skipButton", &TestRewardedVideoView::skipButton)
      .Field("progressFill", &TestRewardedVideoView::progressFill)
      .Field("secondsLeft", &TestRewardedVideoView::secondsLeft)
      .Field("playing", &TestRewardedVideoView::playing)
      .Field("earned", &TestRewardedVideoView::earned)
      .Field("emptyFillWidth", &TestRewardedVideoView::emptyFillWidth)
      .Field("fullFillWidth", &TestRewardedVideoView::fullFillWidth);
  // No fields to list: the view is an empty class.
  Register<TestBannerView>("TestBannerView");
}

}  // namespace game
