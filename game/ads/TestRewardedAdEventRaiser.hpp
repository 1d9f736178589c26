#pragma once
// A developer's aid: the key V counts as a watched rewarded advert (AdsController's
// OnRewardedAdWatched is raised exactly as a real reward raises it), so that the hint, the
// lose panel's skip and the world unlock can be tried without watching an advert.
//
// The game puts it beside the controller only with the desktop's test network, whose adverts
// cost nothing to watch anyway; a build with a real network has no such key.
#include "engine/core/Component.hpp"

namespace game {

class TestRewardedAdEventRaiser : public engine::Component {
 public:
  void Start() override;
  void Update() override;
};

}  // namespace game
