#pragma once
#include "engine/core/Layers.hpp"

namespace game {

class LayerMaskExtension {
 public:
  LayerMaskExtension() = delete;

  // True when bit (layer mod 32) of the mask is set; the remainder is taken into
  // 0..31, so -1 tests bit 31.
  static constexpr bool Contains(engine::LayerMask mask, int layer) {
    const int bit = ((layer % 32) + 32) % 32;
    return ((mask.value >> bit) & 1u) != 0;
  }
};

}  // namespace game
