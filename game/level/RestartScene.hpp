#pragma once
// A developer's aid: the R key reloads the scene being played. It answers only in a
// development build (a Debug build: MARROWBY_DEVELOPMENT_BUILD); a player's build ignores the
// key.
#include "engine/core/Component.hpp"

namespace game {

class RestartScene : public engine::Component {
 public:
  // Whether this build answers the key.
  static constexpr bool kDevelopmentBuild =
#ifdef MARROWBY_DEVELOPMENT_BUILD
      true;
#else
      false;
#endif

  void Update() override;
  void ReloadScene();
};

}  // namespace game
