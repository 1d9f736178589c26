#pragma once
// Anything that shows a share from 0 (empty) to 1 (full): the finish platform's progress bar
// sets it without knowing how the bar is drawn.
#include "engine/core/Component.hpp"

namespace game {

class Fillable : public engine::Component {
 public:
  // The share shown now, 0..1.
  virtual float Fill() const = 0;
  // Clamps `value` to 0..1, keeps it and shows it.
  virtual void SetFill(float value) = 0;
};

}  // namespace game
