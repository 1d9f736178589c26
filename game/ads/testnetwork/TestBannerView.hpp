#pragma once
// The test network's banner: a "Test banner" strip at the bottom centre of the screen, 320 x 53
// device units (its canvas lays out in device units). It has nothing to do but be there; the
// network shows and removes it.
#include "engine/core/Component.hpp"

namespace game {

class TestBannerView final : public engine::Component {};

}  // namespace game
