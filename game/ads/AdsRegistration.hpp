#pragma once

namespace game {

// The advertising components and their settings.
void RegisterAdsComponents();

}  // namespace game
