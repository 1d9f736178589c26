#pragma once

namespace game {

// The hint button, its controller and the hint's hand.
void RegisterHintComponents();

}  // namespace game
