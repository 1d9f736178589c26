#pragma once
// Clipping: a Mask or RectMask2D cuts its children's drawing to its own rect (the screen box
// around it; drawing uses SDL's clip rectangles) and stops rays outside it from reaching
// them. A Mask's own image is drawn unless showMaskGraphic is false.
#include "engine/core/Component.hpp"

namespace engine {

class Mask final : public Component {
 public:
  bool showMaskGraphic = true;
};

class RectMask2D final : public Component {};

}  // namespace engine
