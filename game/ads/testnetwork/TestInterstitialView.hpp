#pragma once
// The test network's full-screen interstitial: a made-up house advert, plainly labelled a test
// advert, with a close button that shows after a short delay.
#include "game/ads/testnetwork/TestAdvertView.hpp"

namespace game {

class TestInterstitialView final : public TestAdvertView {};

}  // namespace game
