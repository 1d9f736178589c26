#pragma once
// Alpha changes on anything drawn with a colour: a graphic with a public `color` field
// (sprites, lines, texts) or with color()/SetColor(...).
#include "engine/core/Math.hpp"

namespace game {

class DrawableExtension {
 public:
  DrawableExtension() = delete;

  // Sets the graphic's colour alpha; red, green and blue unchanged.
  template <class Graphic>
  static void SetAlpha(Graphic& graphic, float alpha) {
    if constexpr (requires { graphic.SetColor(graphic.color().WithAlpha(alpha)); })
      graphic.SetColor(graphic.color().WithAlpha(alpha));
    else
      graphic.color = graphic.color.WithAlpha(alpha);
  }
};

}  // namespace game
