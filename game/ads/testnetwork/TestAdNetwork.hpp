#pragma once
// The desktop's ad network: no real mediation service exists on a desktop, so this one
// behaves like one (it starts and loads asynchronously, sometimes has nothing to show,
// reloads after each show) and draws its adverts in the game's own art, each clearly
// labelled as a test advert. Its delays, fill rate and failures come from the settings.
#include <memory>

#include "game/ads/AdMediation.hpp"

namespace game {

// The test network with the delays, fill rate and failures of the settings.
std::unique_ptr<IAdMediation> MakeTestAdNetwork();
// Registers the settings the test network reads.
void DefineTestAdNetworkSettings();

}  // namespace game
