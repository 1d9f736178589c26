#pragma once

namespace game {

// The test ad network's advert views and their settings.
void RegisterTestAdNetworkComponents();

}  // namespace game
