#pragma once
// Colour alpha changes, used by the rope's fade, the finish platform and the hazards.
#include "engine/core/Math.hpp"

namespace game {

class ColorExtension {
 public:
  ColorExtension() = delete;

  // The colour with its alpha replaced; red, green and blue unchanged.
  static constexpr engine::Color GetWithAlpha(engine::Color colour, float alpha) { return colour.WithAlpha(alpha); }
};

}  // namespace game
