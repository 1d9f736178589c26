#pragma once
// A decorative picture with variants: before the first frame the sprite renderer on the same
// object gets one of `Sprites`, uniformly at random (from the look's own random numbers, so a
// seeded run plays the same). An empty list leaves the picture as it is.
//   Template settings: "Sprites" (sprite names).
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Resources.hpp"

namespace game {

class RandomSprite : public engine::Component {
 public:
  // --- settings ---
  std::vector<engine::SpriteRef> Sprites;

  void Start() override;
};

}  // namespace game
